// The kit's settings, read from the environment each time they are asked
// for, so that tests can set them per test. Every setting but the DOS-style
// COUNTRY shares the prefix FA_:
//
//   FA_TODAY    YYYYMMDD      fixes today's date (kit/base/dates.h)
//   FA_HEAP     bytes         the largest free heap block the kit reports
//   FA_VIDEO    vga|ega|cga|mcga|mono   the video adapter class; mono also
//                              means a monochrome screen (kit/console/bios.h)
//   FA_KEYS     file          a key script: the console runs headless
//   FA_SCREEN   file          where headless mode writes screen dumps
//   FA_PRINTER  file or |cmd  where printed pages go (default PRINTER.TXT)
//   COUNTRY     number        DOS country code: date order, separators
#ifndef KIT_BASE_SETTINGS_H_
#define KIT_BASE_SETTINGS_H_

#include <cstdint>
#include <optional>
#include <string>

namespace kit {

// The value of an environment variable, or nullopt when it is not set.
std::optional<std::string> Setting(const char* name);

inline constexpr std::int64_t kDefaultLargestFreeBlock = 655360;

// The size in bytes of the largest free heap block, as the run time would
// report it: FA_HEAP when it holds a whole number of 0 or more, else
// kDefaultLargestFreeBlock. The kit models the DOS heap by this one figure;
// allocations do not lower it.
std::int64_t LargestFreeBlock();

}  // namespace kit

#endif  // KIT_BASE_SETTINGS_H_
