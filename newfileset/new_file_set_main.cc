#include "newfileset/new_file_set_main.h"

#include "common/program_end.h"
#include "common/program_start.h"
#include "kit/console/screen.h"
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
  common::EndProgram();
}

}  // namespace newfileset
