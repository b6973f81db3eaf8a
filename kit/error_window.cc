#include "kit/error_window.h"

#include <iostream>

namespace kit {

// Plain-text form until the windowed one exists.
void ShowErrorWindow(std::uint16_t code, std::string_view text) {
  std::cerr << "Program halted.\nError # " << static_cast<std::int16_t>(code) << ' ' << text << '\n';
}

}  // namespace kit
