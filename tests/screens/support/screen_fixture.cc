/*
 * Supplies the scripted keys and the page readers that the screen-file tests share. The wait
 * function of the key source first records the page and then hands out the next key, so
 * PagesAtKeyWaits shows what stood on the screen at each wait. Keys, position and recorded pages
 * live in one file-wide object, which each ScriptKeys call replaces whole.
 */
#include "screens/support/screen_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/program_state.h"

namespace screens::testing {
namespace {

struct KeyScript {
  std::vector<kit::KeyPress> keys;
  std::size_t next = 0;
  std::vector<Page> pages;
};
KeyScript script;

bool ScriptPoll() { return true; }

kit::KeyPress ScriptWait() {
  script.pages.push_back(CurrentPage());
  if (script.next < script.keys.size()) return script.keys[script.next++];
  return kit::CharKey(kit::kKeyEnter);
}

}  // namespace

Page CurrentPage() {
  Page page{};
  for (int row = 1; row <= kit::kScreenRows; ++row) {
    for (int column = 1; column <= kit::kScreenColumns; ++column) {
      // Screen positions count from 1 and the array from 0: row 2, column 1 is at index
      // kScreenColumns.
      page[static_cast<std::size_t>((row - 1) * kit::kScreenColumns + column - 1)] = kit::ScreenCell(column, row);
    }
  }
  return page;
}

void ScriptKeys(std::vector<kit::KeyPress> keys) {
  script = KeyScript{std::move(keys), 0, {}};
  kit::SetKeySource({ScriptPoll, ScriptWait});
}

const std::vector<Page>& PagesAtKeyWaits() { return script.pages; }

void ScreenFileTest::SetUp() {
  // The script is installed after the reset, so the reset cannot displace it.
  kit::testing::ResetProgramState();
  ScriptKeys({});
}

// GoogleTest calls this before it destroys dir_, so the reset runs while the test's directory
// still exists.
void ScreenFileTest::TearDown() { kit::testing::ResetProgramState(); }

std::string ReadSourceFile(const std::string& path) {
  // Binary mode keeps line ends as stored. A file that does not open fails the test and gives an
  // empty string.
  std::ifstream in(std::filesystem::path(FA_SOURCE_DIR) / path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RowText(int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += static_cast<char>(kit::ScreenCell(column, row).ch);
  return text;
}

std::string RowAttrs(int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    // Room for two digits and the terminating null.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", kit::ScreenAttr(column, row));
    text += hex;
  }
  return text;
}

bool RowIsBlank(int row, int first, int last, std::uint8_t attr) {
  for (int column = first; column <= last; ++column) {
    if (kit::ScreenCell(column, row) != kit::Cell{' ', attr}) return false;
  }
  return true;
}

}  // namespace screens::testing
