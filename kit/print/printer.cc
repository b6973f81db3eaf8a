/*
 * Sends page images and form feeds to a printer port made on first use, and turns a failed write
 * into a question to the user. Pages go through SendPage and its message box, bare form feeds
 * through SendFormFeed and its typed prompt. Both reach the destination through Port, which also
 * chains the exit procedure. That procedure ends in ClosePrinter, where a failure that shows only
 * at closing is reported.
 */
#include "kit/print/printer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "kit/base/settings.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/print/page_image.h"
#include "kit/print/printer_port.h"
#include "kit/ui/message_box.h"

namespace kit {
namespace {

constexpr std::string_view kFormFeed = "\f";
constexpr std::string_view kNotAvailablePrompt = "Printer is not available. Abort, Retry, or Ignore? ";

struct Printer {
  std::unique_ptr<PrinterPort> port;
  bool chained = false;
  ExitProcedure nextExit = nullptr;
};

Printer printer;

[[noreturn]] void Abort(const std::string& reason, std::string_view operation) {
  HaltOnError = true;  // the user chose to stop: the program ends whatever the switch says
  SetError(kPrinterNotAvailable, "Printer not available: " + reason + " [" + std::string(operation) + "]");
  FatalError();
}

// Puts the saved successor back before closing, because ClosePrinter may leave through Abort and
// the procedures behind this one must still get their turn.
void PrinterExitProcedure() {
  ExitProcedureChain = printer.nextExit;
  printer.chained = false;
  ClosePrinter();
}

PrinterPort& Port() {
  InitPrinterUnit();
  if (!printer.port) printer.port = std::make_unique<PrinterPort>(Setting("FA_PRINTER").value_or(""));
  return *printer.port;
}

void WaitWhileNotReady(std::string reason, std::string_view operation) {
  // The box text puts ';' between its two parts, so a ';' inside the reason would look like one
  // more break.
  std::replace(reason.begin(), reason.end(), ';', ',');
  const std::uint8_t key = MessageBox("Printer not ready: " + reason + ";Press Esc to stop, or any other key to try again", "");
  if (key == kKeyEsc) Abort(reason, operation);
}

void SendPage(std::string_view bytes, std::string_view operation) {
  while (!bytes.empty()) {
    const PrinterPort::WriteResult result = Port().Write(bytes);
    if (result.ok) return;
    // Keeps what has still to arrive: 3000 bytes with 1000 written leave 2000. A command reports 0
    // written, so its next run gets the whole page.
    bytes.remove_prefix(std::min(result.written, bytes.size()));
    WaitWhileNotReady(result.reason, operation);
  }
}

char AskAbortRetryIgnore() {
  WriteStandardOutput(kNotAvailablePrompt);
  for (;;) {
    const KeyPress key = ReadKeyPress();
    const char answer = static_cast<char>(key.ch >= 'a' && key.ch <= 'z' ? key.ch - 'a' + 'A' : key.ch);
    if (answer == 'A' || answer == 'R' || answer == 'I') {
      WriteStandardOutputLine(std::string(1, answer));
      return answer;
    }
  }
}

void SendFormFeed() {
  for (;;) {
    const PrinterPort::WriteResult result = Port().Write(kFormFeed);
    if (result.ok) return;
    switch (AskAbortRetryIgnore()) {
      case 'A': Abort(result.reason, "EJECT");
      case 'I': return;
      // R leaves the switch only, and the loop sends the form feed again.
      default: break;
    }
  }
}

}  // namespace

void InitPrinterUnit() {
  if (printer.chained) return;
  printer.nextExit = ExitProcedureChain;
  ExitProcedureChain = PrinterExitProcedure;
  printer.chained = true;
}

void PrintPage() {
  if (PageImageExists()) SendPage(PageImageBytes(), "PrintPage");
}

void EJECT() {
  if (!PageImageExists()) {
    SendFormFeed();
    return;
  }
  SendPage(PageImageBytes(), "EJECT");
  ClearPage();
}

void ClosePrinter() {
  if (!printer.port) return;
  const std::string reason = printer.port->Close();
  // The port goes before Abort, so that a ClosePrinter run later by the exit procedure finds
  // nothing left to close.
  printer.port.reset();
  if (!reason.empty()) Abort(reason, "ClosePrinter");
}

void ResetPrinter() {
  printer.port.reset();
  if (printer.chained && ExitProcedureChain == PrinterExitProcedure) ExitProcedureChain = printer.nextExit;
  printer = Printer{};
  ResetPageImage();
}

}  // namespace kit
