/*
 * Splits a dump file into screens and finds rows, cells and text in them. Rows stay in UTF-8, so
 * DumpText has to turn cell positions into byte positions.
 */
#include "support/screen_dumps.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/test_dir.h"

namespace kit::testing {

std::vector<ScreenDump> ReadScreenDumps(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  // One dump is kept open: an empty line closes it and opens the next, so a well-formed file ends
  // with an empty dump, which is dropped below.
  std::vector<ScreenDump> dumps(1);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      EXPECT_EQ(dumps.back().size(), 25u) << path;
      dumps.emplace_back();
    } else {
      dumps.back().push_back(line);
    }
  }
  EXPECT_TRUE(dumps.back().empty()) << path << ": the last dump has no separator line";
  dumps.pop_back();
  return dumps;
}

std::string DumpRow(const ScreenDump& dump, int row) {
  // A row the dump does not have makes at() throw std::out_of_range.
  std::string text = dump.at(static_cast<std::size_t>(row - 1));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string DumpText(const ScreenDump& dump, int column, int row, int count) {
  const std::string& text = dump.at(static_cast<std::size_t>(row - 1));
  std::string cells;
  int cell = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    // The lead byte gives the length of the character: 0xE2, for example, starts one of three
    // bytes, which still counts as one cell.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    ++cell;
    if (cell >= column && cell < column + count) cells += text.substr(at, length);
    at += length;
  }
  return cells;
}

bool DumpShows(const ScreenDump& dump, const std::string& text) {
  for (const std::string& row : dump) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kit::testing
