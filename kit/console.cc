#include "kit/console.h"

namespace kit {

// Placeholder until the terminal and headless backends exist.
void StartConsole() {}
void StopConsole() {}
void RequestScreenRefresh() {}

}  // namespace kit
