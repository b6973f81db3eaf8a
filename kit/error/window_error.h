// The windows unit's error procedure: passes code and text to SetError.
// The code may be negative (a screen-type byte read as a signed number); it
// is kept as its 16-bit pattern, so the exit code is its low 8 bits.
#ifndef KIT_ERROR_WINDOW_ERROR_H_
#define KIT_ERROR_WINDOW_ERROR_H_

#include <cstdint>
#include <string_view>

#include "kit/error/error_state.h"

namespace kit {

inline void RaiseWindowError(int code, std::string_view text) {
  SetError(static_cast<std::uint16_t>(code), text);
}

}  // namespace kit

#endif  // KIT_ERROR_WINDOW_ERROR_H_
