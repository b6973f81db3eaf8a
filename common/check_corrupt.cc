#include "common/check_corrupt.h"

#include "kit/console/keyboard.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/ui/message_box.h"

namespace common {

std::string CorruptMessage(std::string_view kind, std::string_view label) {
  std::string message(label);
  if (kind == "dbf") {
    message += " file is corrupt.  Please restore from backup...Press Esc";
  } else {
    message += " index is corrupt.  Please delete and rerun program...Press Esc";
  }
  return message;
}

void CheckCorrupt(std::string_view kind, std::string_view label) {
  if (kit::ErrorCode != kit::kCorruptIndex) return;
  // The box wraps a line longer than it takes (the change report's
  // 14-character labels make a 77-character message), so the whole text
  // reaches the screen.
  if (kit::MessageBox(CorruptMessage(kind, label), kit::kEscOnly) == kit::kKeyEsc) kit::HaltProgram(0);
}

}  // namespace common
