/*
 * Keeps one list of armed faults for the whole process, which TakeIoFault scans in the order they
 * were added, counting down matches and removing the one that fires.
 */
#include "kit/files/io_faults.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace kit {
namespace {

struct Fault {
  IoOperation operation;
  std::string nameSuffix;
  int passingCalls;
  int ioResult;
};

std::vector<Fault> armedFaults;

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (suffix.size() > text.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                std::toupper(static_cast<unsigned char>(b)); });
}

}  // namespace

void InjectIoFault(IoOperation operation, std::string_view nameSuffix, int passingCalls, int ioResult) {
  armedFaults.push_back({operation, std::string(nameSuffix), passingCalls, ioResult});
}

void ClearIoFaults() { armedFaults.clear(); }

bool IoFaultArmed() { return !armedFaults.empty(); }

// A match with passes left is counted down and the scan goes on, so one call can count against
// several faults. With passingCalls 2, the third matching call fires. Faults listed after the one
// that fires are not counted for that call.
int TakeIoFault(IoOperation operation, std::string_view fullName) {
  for (auto it = armedFaults.begin(); it != armedFaults.end(); ++it) {
    if (it->operation != operation || !EndsWithIgnoringCase(fullName, it->nameSuffix)) continue;
    if (it->passingCalls > 0) {
      --it->passingCalls;
      continue;
    }
    const int result = it->ioResult;
    armedFaults.erase(it);
    return result;
  }
  return 0;
}

}  // namespace kit
