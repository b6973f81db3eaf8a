/*
 * Looks settings up in the process environment on each call and caches nothing.
 */
#include "kit/base/settings.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace kit {

std::optional<std::string> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::int64_t LargestFreeBlock() {
  const std::optional<std::string> text = Setting("FA_HEAP");
  if (!text) return kDefaultLargestFreeBlock;
  std::int64_t bytes = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, bytes);
  // An empty FA_HEAP, trailing text as in "640K", a negative number and an overflowing one all
  // fall back to the default.
  if (ec != std::errc() || ptr != end || bytes < 0) return kDefaultLargestFreeBlock;
  return bytes;
}

}  // namespace kit
