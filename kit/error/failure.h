// Failure: how a kit operation abandons its work.
//
// Inside the kit a failure is raised with ThrowFailure at the point where it
// is detected. Every public kit operation is a catch boundary: it runs its
// body through KitOperation, which turns a Failure into the error state with
// SetError (and so, with halting on, into the error window and the end of
// the program). Nothing else catches Failure, and no Failure leaves a public
// operation.
#ifndef KIT_ERROR_FAILURE_H_
#define KIT_ERROR_FAILURE_H_

#include <cstdint>
#include <source_location>
#include <string>
#include <utility>

#include "kit/error/error_state.h"

namespace kit {

struct Failure {
  std::uint16_t code;
  std::string text;
  std::source_location where;  // for tests and the debugger; never shown
};

[[noreturn]] inline void ThrowFailure(
    std::uint16_t code, std::string text,
    std::source_location where = std::source_location::current()) {
  throw Failure{code, std::move(text), where};
}

// Runs the body of a public kit operation. Returns true when the body ran to
// its end, false when it failed (the error state then holds the failure;
// with halting on the program has ended instead).
template <typename Body>
bool KitOperation(Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (const Failure& failure) {
    SetError(failure.code, failure.text);
    return false;
  }
}

}  // namespace kit

#endif  // KIT_ERROR_FAILURE_H_
