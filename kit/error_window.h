// The kit's error window, shown by FatalError before the program ends:
// "Program halted." and "Error # " with the number and the error text.
#ifndef KIT_ERROR_WINDOW_H_
#define KIT_ERROR_WINDOW_H_

#include <cstdint>
#include <string_view>

namespace kit {

void ShowErrorWindow(std::uint16_t code, std::string_view text);

}  // namespace kit

#endif  // KIT_ERROR_WINDOW_H_
