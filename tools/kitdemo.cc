// kitdemo: a tiny program of the kit, for trying the console backends by
// hand and for the tests that drive it in a real terminal or headless.
//
//   kitdemo          a coloured screen with a framed box; every key is
//                    named on row 22, F10 as "F10 pressed"; Esc ends
//   kitdemo nobreak  the same with CtrlBreakCheck off
//   kitdemo bright   the same with bright backgrounds instead of blinking
//   kitdemo form     a date and a text field; Enter past the last shows
//                    what was entered, then waits for Esc
//   kitdemo fatal    ends through the kit's error window (error 222)
//   kitdemo print    prints one page (FA_PRINTER) and ends
#include <string>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/print/page_image.h"
#include "kit/print/printer.h"
#include "kit/terminal/console_start.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"

namespace {

void WaitForEsc() {
  for (;;) {
    const kit::KeyPress key = kit::ReadKeyPress();
    if (key.ch == kit::kKeyEsc) kit::HaltProgram(0);
    const std::string name = key.ch == 0 && key.scan == kit::kScanF10 ? "F10 pressed"
                             : key.ch == 0                           ? "extended key " + std::to_string(key.scan)
                                                                     : "key " + std::to_string(key.ch);
    kit::Say(2, 22, name + std::string(30 - name.size(), ' '));
  }
}

void ShowDemoScreen() {
  kit::SetTextBackground(1);
  kit::SetTextColor(15);
  kit::ClearScreen();
  kit::SetBorderColor(4);
  kit::MoveCursor(30, 3);
  kit::WriteStandardOutput("K I T   D E M O");
  kit::SetMessageBoxColors(14, 6, 14, 6);
  kit::SetMessageBoxFrame(8, 2, "");
  kit::MessageBox("Box characters and colours;F10 shows a key, Esc ends", kit::kNoWait);
  kit::SetColors(14, 9, 0, 7);  // background 9: attribute bit 7
  kit::Say(2, 18, "Bit 7");
  kit::SetColors(15, 4, 0, 7);
  kit::Say(2, 20, "Press a key:");
}

void Form() {
  std::string date;
  std::string text;
  kit::SayGet(5, 5, "Date: ", date, kit::kFieldDate, 8, 0);
  kit::RequireLastGet();
  kit::SayGet(5, 6, "Text: ", text, kit::kFieldText, 10, 0);
  kit::ReadGets();
  kit::Say(5, 8, "Entered [" + date + "] [" + text + "]");
  WaitForEsc();
}

void Print() {
  kit::InitPrinterUnit();
  kit::SetPageSize(132, 66);
  kit::AtPrint(1, 1, "Kit demo page");
  kit::EJECT();
}

void DemoMain() {
  const std::string mode = kit::CommandLineParameter(1);
  if (mode == "fatal") kit::SetError(kit::kCorruptIndex, "Corrupted index file\r\nDelete DEMO.IND and run again");
  if (mode == "print") return Print();
  if (mode == "form") return Form();
  if (mode == "nobreak") kit::CtrlBreakCheck = false;
  if (mode == "bright") kit::SetBrightBackgrounds(true);
  ShowDemoScreen();
  WaitForEsc();
}

}  // namespace

int main(int argc, char** argv) { return kit::RunConsoleProgram(argc, argv, DemoMain); }
