/*
 * Holds the one installed backend and forwards refreshes and key waits through its function
 * pointers, with a fallback for each null pointer.
 */
#include "kit/console/console.h"

#include "kit/console/console_signals.h"
#include "kit/console/keyboard.h"

namespace kit {
namespace {

ConsoleBackend backend;

}  // namespace

void SetConsoleBackend(ConsoleBackend installed) { backend = installed; }

ConsoleKind CurrentConsole() { return backend.kind; }

void RequestScreenRefresh() {
  // Comes before the null test, so a noted signal ends the program even with nothing to redraw.
  CheckConsoleSignals();
  if (backend.refresh != nullptr) backend.refresh();
}

bool WaitForKeyReady(int milliseconds) {
  if (backend.waitForKey != nullptr) return backend.waitForKey(milliseconds);
  return KeyReady();
}

}  // namespace kit
