#include "deprreport/finish_report.h"

#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/program.h"
#include "kit/print/printer.h"

namespace deprreport {

void FinishReport() {
  kit::EJECT();
  kit::ClearScreen();
  kit::CloseDatabases();
  kit::SetTextBackground(0);
  kit::SetTextColor(7);
  kit::ClearScreen();
  kit::HaltProgram(0);
}

}  // namespace deprreport
