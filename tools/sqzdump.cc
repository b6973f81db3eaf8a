// sqzdump: shows what an SQZ screen file paints.
//
//   sqzdump FILE
//   sqzdump --show FILE
//
// Loads the file with the system's own loader onto a blank text page (the
// adapter is FA_VIDEO's; a light-bar menu is left with Enter at once) and
// prints the page: a line with the border colour and the background mode,
// the 25 rows of characters framed by "|" in UTF-8, then the 25 rows of
// attributes in hex. A
// loader error is printed instead, with exit code 1.
//
// With --show the file is loaded as a program loads it, halting on, on the
// kit's console (the terminal, or headless under FA_KEYS), and stays there
// until a key is pressed; a light-bar menu runs as it would in a program.
#include <cstdio>
#include <iostream>
#include <string>

#include "kit/base/cp437.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/terminal/console_start.h"
#include "screens/sqz_loader.h"

namespace {

bool AlwaysReady() { return true; }
kit::KeyPress Enter() { return kit::CharKey(kit::kKeyEnter); }

void ShowOnConsole() {
  screens::LoadSQZ(kit::CommandLineParameter(2));
  (void)kit::GetKey();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--show") return kit::RunConsoleProgram(argc, argv, ShowOnConsole);
  if (argc != 2) {
    std::cerr << "usage: sqzdump [--show] FILE\n";
    return 2;
  }
  kit::ResetScreen();
  kit::SetKeySource({AlwaysReady, Enter});
  kit::ErrorHaltOff();
  try {
    screens::LoadSQZ(argv[1]);
  } catch (const kit::ProgramHalt& halt) {
    std::cerr << argv[1] << ": " << halt.message << '\n';
    return 1;
  }
  if (kit::ErrorCode != 0 || !kit::ErrorText.empty()) {
    std::cerr << argv[1] << ": error " << static_cast<std::int16_t>(kit::ErrorCode) << ": " << kit::ErrorText << '\n';
    return 1;
  }
  std::cout << "border " << kit::BorderColor() << ", "
            << (kit::BrightBackgrounds() ? "bright backgrounds" : "blinking") << '\n';
  for (int row = 1; row <= kit::kScreenRows; ++row) {
    std::cout << '|' << kit::Cp437ToUtf8(kit::ScreenRowText(row)) << "|\n";
  }
  for (int row = 1; row <= kit::kScreenRows; ++row) {
    std::string line = "|";
    for (int column = 1; column <= kit::kScreenColumns; ++column) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", kit::ScreenAttr(column, row));
      line += hex;
    }
    std::cout << line << "|\n";
  }
  return 0;
}
