/*
 * Ejects the page before EndProgram, which does not return, closes everything.
 */
#include "deprreport/finish_report.h"

#include "common/program_end.h"
#include "kit/console/screen.h"
#include "kit/print/printer.h"

namespace deprreport {

void FinishReport() {
  kit::EJECT();
  kit::ClearScreen();
  common::EndProgram();
}

}  // namespace deprreport
