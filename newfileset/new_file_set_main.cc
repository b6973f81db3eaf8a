#include "newfileset/new_file_set_main.h"

#include "common/program_start.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/program.h"
#include "newfileset/entry_form.h"
#include "newfileset/file_set_start.h"
#include "screens/sqz_loader.h"

namespace newfileset {

void NewFileSetMain() {
  common::StartProgramUnits();
  kit::ClearScreen();
  SetupNewFileSet();
  FileSetDone = false;
  // Loaded once: every pass draws its form over the same background.
  screens::LoadSQZ("QB731");
  do {
    EnterNewFileSet();
  } while (!FileSetDone);
  QuitNewFileSet();
}

void QuitNewFileSet() {
  kit::ClearScreen();
  kit::CloseDatabases();
  kit::SetTextBackground(0);
  kit::SetTextColor(7);
  kit::ClearScreen();
  kit::HaltProgram(0);
}

}  // namespace newfileset
