#include "index/index_error.h"

#include "kit/error/error_state.h"

namespace idx {

void RaiseIndexError(std::uint16_t code, std::string_view text) {
  kit::ErrorCode = code;
  kit::ErrorText.assign(text.substr(0, kit::kMaxErrorText));
  if (kit::HaltOnError) kit::FatalError();
  throw IndexUnwind{};
}

}  // namespace idx
