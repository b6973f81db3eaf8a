/*
 * Ends a run either after a message or after closing the files and resetting the screen.
 */
#include "common/program_end.h"

#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/error/program.h"
#include "kit/ui/message_box.h"

namespace common {

void EndWithMessage(std::string_view text, int exitCode) {
  // The key returned is not looked at.
  kit::MessageBox(text, kit::kEscOnly);
  kit::HaltProgram(exitCode);
}

void EndProgram() {
  kit::CloseDatabases();
  kit::SetTextBackground(0);
  kit::SetTextColor(7);
  kit::ClearScreen();
  kit::HaltProgram(0);
}

}  // namespace common
