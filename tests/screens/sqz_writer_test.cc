/*
 * Compares the output of EncodeSQZ with bytes worked out by hand, and checks the cell counts that
 * a screen's shape gives. The cells are filled in row by row. The cases cover the choice of token,
 * the limit of 255 cells to a token and whether a run may cross a row end.
 */
#include "screens/sqz_writer.h"

#include <gtest/gtest.h>

#include "screens/support/screen_fixture.h"
#include "screens/support/sqz_bytes.h"

namespace screens {
namespace {

using namespace screens::testing;

// Packs the attribute into the high byte: C('A', 0x1E) is 0x1E41. The inner cast keeps a negative
// char from setting the attribute bits.
std::uint16_t C(char ch, std::uint8_t attr) { return static_cast<std::uint16_t>(static_cast<std::uint8_t>(ch) | attr << 8); }

TEST(SqzWriterTest, EachTokenKindWhereItPays) {
  SqzScreen screen{.kind = 3, .top = 2, .left = 5, .bottom = 2, .right = 12, .border = 9, .brightBackgrounds = true};
  screen.cells = {C('A', 0x1E), C('B', 0x1E), C('B', 0x1E), C('B', 0x1E),
                  C('C', 0x00), C('C', 0x00), C('D', 0xFF), C('E', 0x1E)};
  // The second byte of a token tells its kind: 0xFF a repeat, 0x00 a literal run, anything else a
  // single cell's attribute. Cells with either of those attributes therefore cannot be singles.
  const Bytes expected = {'S', 3, 2, 5, 2, 12, 9, 0, 0x09, 0, 0, 0,
                          'A', 0x1E,                          // single
                          3, 0xFF, 'B', 0x1E,                 // repeat of 3
                          2, 0xFF, 'C', 0x00,                 // repeat of 2 that needs escaping
                          2, 0x00, 'D', 0xFF, 'E', 0x1E,      // literal run takes the next cell too
                          0, 0, 0, 0, 0, 0};                  // padding to the 34-byte header read
  EXPECT_EQ(EncodeSQZ(screen), expected);
}

TEST(SqzWriterTest, WindowRowsNeverShareAToken) {
  SqzScreen screen{.kind = 4, .screenType = 0, .top = 10, .left = 1, .bottom = 11, .right = 3};
  screen.cells.assign(6, C('x', 0x2F));
  // Six equal cells would fit one repeat, but the two rows give two tokens of 4 bytes, hence
  // stream length 8 and GET offset 34 + 8 = 42.
  Bytes expected(34, 0);
  expected[0] = 'S';
  expected[1] = 4;
  expected[2] = 34;   // stream offset
  expected[4] = 8;    // stream length
  expected[6] = 42;   // GET area offset; length 0
  expected[21] = 0;   // window
  expected[22] = 10;
  expected[23] = 1;
  expected[24] = 11;
  expected[25] = 3;
  expected = Join({expected, Repeat(3, 'x', 0x2F), Repeat(3, 'x', 0x2F)});
  EXPECT_EQ(EncodeSQZ(screen), expected);
}

TEST(SqzWriterTest, FullScreenRunsCrossRowEndsInRepeatsOf255) {
  SqzScreen screen{.kind = 3, .top = 1, .left = 1, .bottom = 24, .right = 80, .hasMenu = true, .menuTop = 5,
                   .menuLeft = 6, .menuBottom = 7, .menuRight = 8, .menuAttr = 0x4F};
  // 1920 cells are 7 * 255 + 135; the four menu bounds follow the stream.
  screen.cells.assign(1920, C(' ', 0x17));
  Bytes expected = {'S', 3, 1, 1, 24, 80, 0, 0x4F, 0x29, 0, 0, 1};
  for (int i = 0; i < 7; ++i) expected = Join({expected, Bytes{255, 0xFF, ' ', 0x17}});
  expected = Join({expected, Bytes{135, 0xFF, ' ', 0x17}, Bytes{5, 6, 7, 8}});
  EXPECT_EQ(EncodeSQZ(screen), expected);
}

TEST(SqzWriterTest, LiteralRunsHoldAtMost255Cells) {
  SqzScreen screen{.kind = 4, .screenType = 2};
  // Neighbours differ, so there is nothing to repeat, and attribute 0x00 rules out singles:
  // literal runs remain.
  for (int i = 0; i < 2000; ++i) screen.cells.push_back(C(static_cast<char>('a' + i % 2), 0x00));
  const Bytes bytes = EncodeSQZ(screen);
  ASSERT_EQ(bytes.size(), 34u + 2 * (2000 + 8));  // 7 runs of 255 and one of 215
  EXPECT_EQ(bytes[34], 255);
  EXPECT_EQ(bytes[35], 0x00);
  // A full run takes 2 + 2 * 255 = 512 bytes, so the eighth starts at 34 + 7 * 512 = 3618.
  const std::size_t last = 34 + 7 * 2 * 256;
  EXPECT_EQ(bytes[last], 215);
  EXPECT_EQ(bytes[last + 1], 0x00);
  EXPECT_EQ(bytes[27], 0);  // blink
}

TEST(SqzWriterTest, CellCountsByShape) {
  // 48 * 40 = 1920 cells count as a full screen although the bounds are not 24 by 80, and a row is
  // then 80 cells whatever right says.
  SqzScreen screen{.kind = 3, .top = 1, .left = 1, .bottom = 48, .right = 40};
  EXPECT_TRUE(IsFullScreen(screen));
  EXPECT_EQ(SqzScreenCellCount(screen), 1920);
  EXPECT_EQ(SqzRowCells(screen), 80);
  screen.bottom = 47;
  EXPECT_FALSE(IsFullScreen(screen));
  EXPECT_EQ(SqzScreenCellCount(screen), 47 * 40);
  EXPECT_EQ(SqzRowCells(screen), 40);
  screen.kind = 4;
  screen.screenType = 6;
  EXPECT_EQ(SqzScreenCellCount(screen), 5280);
}

}  // namespace
}  // namespace screens
