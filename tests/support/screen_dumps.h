// The headless console's screen dumps (kit/console/headless_console.h) as the
// tests read them back: each dump 25 rows of 80 characters in UTF-8.
#ifndef TESTS_SUPPORT_SCREEN_DUMPS_H_
#define TESTS_SUPPORT_SCREEN_DUMPS_H_

#include <string>
#include <vector>

namespace kit::testing {

using ScreenDump = std::vector<std::string>;

// Every dump of the file, in order; a dump of another size than 25 rows is
// a test failure.
std::vector<ScreenDump> ReadScreenDumps(const std::string& path);

// Row (1-based) of a dump, trailing blanks removed.
std::string DumpRow(const ScreenDump& dump, int row);
// The count characters of a dump row from column on (1-based; the dump
// holds UTF-8, a character is one screen cell).
std::string DumpText(const ScreenDump& dump, int column, int row, int count);
// True when text stands somewhere in the dump.
bool DumpShows(const ScreenDump& dump, const std::string& text);

}  // namespace kit::testing

#endif  // TESTS_SUPPORT_SCREEN_DUMPS_H_
