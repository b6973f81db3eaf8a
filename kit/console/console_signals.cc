/*
 * Records termination signals in pendingSignal and leaves it to CheckConsoleSignals, called from
 * ordinary code, to throw. InstallConsoleSignals fills one table with each signal and the handling
 * it replaced; OnCrashSignal and RemoveConsoleSignals read that table to put the handling back.
 */
#include "kit/console/console_signals.h"

#include <csignal>

#include "kit/console/keyboard.h"
#include "kit/error/error_codes.h"
#include "kit/error/program.h"

namespace kit {
namespace {

constexpr int kTerminationSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Must cover both lists: 4 termination and 5 crash signals.
constexpr int kMaxHandled = 9;

// Read by the handlers: plain data, set up before they are installed.
struct Handlers {
  int signals[kMaxHandled] = {};
  struct sigaction previous[kMaxHandled] = {};
  void (*emergencyRestore)() = nullptr;
};

Handlers handlers;
volatile std::sig_atomic_t pendingSignal = 0;

int HandlerIndex(int sig) {
  for (int i = 0; i < kMaxHandled; ++i) {
    if (handlers.signals[i] == sig) return i;
  }
  return -1;
}

void EmergencyRestore() {
  if (handlers.emergencyRestore != nullptr) handlers.emergencyRestore();
}

void OnTerminationSignal(int sig) {
  // Returns before noting anything, so an ignored Ctrl-C does not count as the first signal.
  if (sig == SIGINT && !CtrlBreakCheck) return;
  if (pendingSignal == 0) {
    pendingSignal = sig;
    return;
  }
  // The program did not end after the first signal: end it now.
  EmergencyRestore();
  std::signal(sig, SIG_DFL);
  // The signal is blocked while its handler runs, so the default action strikes once this returns.
  std::raise(sig);
}

void OnCrashSignal(int sig) {
  EmergencyRestore();
  const int index = HandlerIndex(sig);
  if (index >= 0) {
    ::sigaction(sig, &handlers.previous[index], nullptr);
  } else {
    std::signal(sig, SIG_DFL);
  }
  // A fault repeats when the handler returns and reaches the previous
  // handler; the others are sent again.
  if (sig != SIGSEGV && sig != SIGBUS && sig != SIGFPE && sig != SIGILL) std::raise(sig);
}

}  // namespace

void InstallConsoleSignals(void (*emergencyRestore)()) {
  // Without this, a second install would save the kit's own handlers as the previous ones and lose
  // the real ones.
  RemoveConsoleSignals();
  handlers.emergencyRestore = emergencyRestore;
  int i = 0;
  auto install = [&](int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Entered before sigaction so that the handler can find its slot from its first run.
    handlers.signals[i] = sig;
    ::sigaction(sig, &action, &handlers.previous[i]);
    ++i;
  };
  for (const int sig : kTerminationSignals) install(sig, OnTerminationSignal);
  if (emergencyRestore != nullptr) {
    for (const int sig : kCrashSignals) install(sig, OnCrashSignal);
  }
}

void RemoveConsoleSignals() {
  for (int i = 0; i < kMaxHandled; ++i) {
    if (handlers.signals[i] != 0) ::sigaction(handlers.signals[i], &handlers.previous[i], nullptr);
    // 0 marks a free slot, so a second removal leaves the handlers alone.
    handlers.signals[i] = 0;
  }
  handlers.emergencyRestore = nullptr;
  pendingSignal = 0;
}

void CheckConsoleSignals() {
  const int sig = pendingSignal;
  if (sig != 0) throw ProgramHalt{kExitSignalBase + sig, {}};
}

}  // namespace kit
