// The printer: sends the page image (kit/print/page_image.h) to the printer
// destination (kit/print/printer_port.h).
//
// When the destination cannot take a page (a full disk, a file that cannot
// be opened, a printer command that failed or stopped reading), the kit
// waits in a message box that says so: Esc ends the program through the
// kit's error window, any other key tries again with what did not arrive
// (a command is started anew and gets the whole page). When a form feed
// cannot be sent, the kit asks "Printer is not available. Abort, Retry, or
// Ignore? " at the cursor instead and takes A, R or I (either case): Abort
// ends the program through the error window, Retry tries again, Ignore goes
// on without the form feed. Nothing printed is dropped without the user
// being told.
//
// The error that ends the program is kPrinterNotAvailable with "Printer not
// available: " and the reason, then the operation in brackets ([PrintPage],
// [EJECT], or [ClosePrinter] when the destination fails as it is closed at
// the end of the program).
#ifndef KIT_PRINT_PRINTER_H_
#define KIT_PRINT_PRINTER_H_

namespace kit {

// Chains the printer's exit procedure (which closes the destination and
// reports a failure found then) into ExitProcedureChain. The first page
// chains it too when this was not called.
void InitPrinterUnit();

// With an image: sends it, the image stays. Without one: sends nothing.
void PrintPage();

// With an image: sends it and drops it. Without one: sends a form feed.
void EJECT();

// Ends the print job now, as the exit procedure would at the end of the
// program: the destination is closed (a command's end awaited), and a
// failure found then ends the program through the kit's error window
// ([ClosePrinter]). A later page starts a new job.
void ClosePrinter();

// Tests: closes the destination without reporting, drops the image,
// unchains the exit procedure when it heads the chain.
void ResetPrinter();

}  // namespace kit

#endif  // KIT_PRINT_PRINTER_H_
