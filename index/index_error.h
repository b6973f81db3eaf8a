// Index engine errors and catch boundaries.
//
// RaiseIndexError is the engine's one error routine. It records the error in
// the kit's error state through the kit's SetError; with HaltOnError on, the
// kit's FatalError ends the program; otherwise it unwinds to the innermost
// catch boundary. Every
// public operation and every hook that can fail runs its work through
// CatchBoundary, so an error ends exactly the innermost running operation,
// which returns to its caller with ErrorCode and ErrorText set. Boundaries
// nest naturally: one that has returned is no longer on the stack.
//
// State that an operation changes and must put back (working order, mode
// switches, transform flags) is changed through scoped guards, so it is
// restored on the error path as on the normal one.
#ifndef INDEX_INDEX_ERROR_H_
#define INDEX_INDEX_ERROR_H_

#include <cstdint>
#include <string_view>
#include <utility>

namespace idx {

// Thrown by RaiseIndexError once the error state is set; caught only by
// CatchBoundary.
struct IndexUnwind {};

// Requires: code is not 0 (SetError would take code 0 as no error).
[[noreturn]] void RaiseIndexError(std::uint16_t code, std::string_view text);

// Runs body; returns true when it completed, false when an index error
// ended it (the error state holds that error).
template <typename Body>
bool CatchBoundary(Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (const IndexUnwind&) {
    return false;
  }
}

}  // namespace idx

#endif  // INDEX_INDEX_ERROR_H_
