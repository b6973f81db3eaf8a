// Shared set-up of the screen-file tests: each test runs in a fresh
// temporary directory as the current one (the loader opens names relative
// to it; files go there with kit::testing::WriteFileBytes) with a blank
// text page, a clean error state, no armed I/O faults and a scripted key
// source, all reset again afterwards.
#ifndef TESTS_SCREENS_SUPPORT_SCREEN_FIXTURE_H_
#define TESTS_SCREENS_SUPPORT_SCREEN_FIXTURE_H_

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "support/test_dir.h"

namespace screens::testing {

using Page = std::array<kit::Cell, kit::kScreenColumns * kit::kScreenRows>;

// The whole text page as it stands.
Page CurrentPage();

// Keys for the light-bar menu: the scripted keys in order, then Enter for
// ever. Every wait for a key records the page as it stood.
void ScriptKeys(std::vector<kit::KeyPress> keys);
const std::vector<Page>& PagesAtKeyWaits();

class ScreenFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  kit::testing::DbfTestDir dir_;  // the current directory for the test's life
};

// The contents of a file of the source tree, by its path from the top.
std::string ReadSourceFile(const std::string& path);

// Characters of a page row, columns first..last (1-based, inclusive).
std::string RowText(int row, int first, int last);
// Attributes of a page row, columns first..last, as two hex digits each.
std::string RowAttrs(int row, int first, int last);
// True when every cell of the row, columns first..last, is a blank in attr.
bool RowIsBlank(int row, int first, int last, std::uint8_t attr);

}  // namespace screens::testing

#endif  // TESTS_SCREENS_SUPPORT_SCREEN_FIXTURE_H_
