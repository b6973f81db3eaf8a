/*
 * Fills the error state before throwing, so CatchBoundary's caller finds it set.
 */
#include "index/index_error.h"

#include "kit/error/error_state.h"

namespace idx {

void RaiseIndexError(std::uint16_t code, std::string_view text) {
  kit::SetError(code, text);
  throw IndexUnwind{};
}

}  // namespace idx
