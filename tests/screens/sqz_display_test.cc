/*
 * Feeds hand-built byte streams and images to the screen decoder and checks the text, attributes,
 * border and blink state left on an in-memory page. The cases climb from single tokens to windows,
 * full screens and complete images of two kinds, so a failure low down usually explains those
 * above it. A token advances two values held by its caller: a stream index counting 16-bit words
 * from 1, and a cell position added to a byte offset into the page. The page, error state and
 * scripted keys are shared, so adapter, halting and keys must be set before the call that reads
 * them. An unchanged screen version serves as proof that nothing was painted.
 */
#include "screens/sqz_display.h"

#include <gtest/gtest.h>

#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "screens/sqz_format.h"
#include "screens/sqz_video.h"
#include "screens/support/screen_fixture.h"
#include "screens/support/sqz_bytes.h"
#include "support/scoped_env.h"

namespace screens {
namespace {

using kit::testing::ScopedEnv;
using namespace screens::testing;

class SqzDisplayTest : public ScreenFileTest {};

// --- Tokens ---------------------------------------------------------------

TEST_F(SqzDisplayTest, EachTokenKindWritesItsCellsAndAdvances) {
  // One token and the state expected after it. Indexes count words, so index n means byte (n - 1)
  // * 2 of the stream.
  struct Case {
    const char* name;
    Bytes stream;
    int index;          // where the token starts
    int indexAfter;
    int cellPosAfter;   // from 2
    std::string text;   // row 1, columns 3-6, afterwards
    std::string attrs;
  };
  // A token's first word tells its kind by its high byte: FFh repeats the cell in the next word,
  // 00h is followed by that many literal cells, and other values make the word itself a cell. A
  // repeat therefore takes two words whatever its count (3 cells: index 1 to 3, position 2 to 5),
  // while a run of n takes n + 1 (2 cells: index 1 to 4, position 2 to 4).
  const Case kCases[] = {
      {"single cell", Single('A', 0x1E), 1, 2, 3, "A   ", "1E070707"},
      {"repeat of 3", Repeat(3, 'B', 0x2F), 1, 3, 5, "BBB ", "2F2F2F07"},
      {"repeat of 0", Repeat(0, 'B', 0x2F), 1, 3, 2, "    ", "07070707"},
      {"literal run with attributes 00h and FFh", Literal({{'C', 0x00}, {'D', 0xFF}}), 1, 4, 4, "CD  ",
       "00FF0707"},
      {"literal run of 0", Literal({}), 1, 2, 2, "    ", "07070707"},
      {"token at word 2", Join({Single('A', 0x1E), Single('Z', 0x4F)}), 2, 3, 3, "Z   ", "4F070707"},
      {"repeat count in the low byte", Bytes{0x02, 0xFF, 'E', 0x00}, 1, 3, 4, "EE  ", "00000707"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Clears the cells of the previous case, since the columns behind a token are expected to be
    // blank with attribute 07h.
    kit::ResetScreen();
    int index = c.index;
    // With base 0, position 2 is byte 4 of the page, which is row 1, column 3.
    int cellPos = 2;
    EXPECT_TRUE(DecodeSQZToken(index, c.stream, cellPos, 0));
    EXPECT_EQ(index, c.indexAfter);
    EXPECT_EQ(cellPos, c.cellPosAfter);
    EXPECT_EQ(RowText(1, 3, 6), c.text);
    EXPECT_EQ(RowAttrs(1, 3, 6), c.attrs);
  }
}

TEST_F(SqzDisplayTest, TokenCountingNoCellsWritesNothingAtAll) {
  // Both tokens are well formed, so they succeed and are consumed; only their cell count is zero.
  for (const Bytes& stream : {Repeat(0, 'X', 0x4F), Literal({})}) {
    const std::uint64_t before = kit::ScreenVersion();
    int index = 1;
    int cellPos = 7;
    ASSERT_TRUE(DecodeSQZToken(index, stream, cellPos, 0));
    EXPECT_EQ(cellPos, 7);
    EXPECT_EQ(kit::ScreenVersion(), before);
  }
}

TEST_F(SqzDisplayTest, TokenWritesAtBasePlusTwiceTheCellPosition) {
  int index = 1;
  int cellPos = 3;
  // The base is the byte offset of row 5, column 10: 4 * 160 + 9 * 2 = 658. Position 3 adds 6
  // bytes, so the two cells land at 664 and 666, columns 13 and 14.
  ASSERT_TRUE(DecodeSQZToken(index, Repeat(2, 'q', 0x31), cellPos, static_cast<int>(kit::CellOffset(5, 10))));
  EXPECT_EQ(RowText(5, 12, 15), " qq ");
  EXPECT_EQ(RowAttrs(5, 13, 14), "3131");
}

// The error paths follow: tokens that do not lie whole in the stream.
TEST_F(SqzDisplayTest, TokenCutShortByTheStreamEndIsNotWritten) {
  struct Case {
    const char* name;
    Bytes stream;
    int index;
  };
  // Each stream lacks part of what its first word promises, or the index names no word. The
  // literal run of 3, for example, needs 4 words or 8 bytes and has 6. Index 0 is refused because
  // words count from 1.
  const Case kCases[] = {
      {"empty stream", {}, 1},
      {"half a word", {'A'}, 1},
      {"repeat without its cell", {3, 0xFF}, 1},
      {"repeat with half its cell", {3, 0xFF, 'x'}, 1},
      {"literal run of 3 with 2 words", {3, 0x00, 'a', 0x07, 'b', 0x07}, 1},
      {"index past the end", Single('A', 0x1E), 2},
      {"index 0", Single('A', 0x1E), 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = kit::ScreenVersion();
    int index = c.index;
    int cellPos = 0;
    EXPECT_FALSE(DecodeSQZToken(index, c.stream, cellPos, 0));
    // A refused token moves neither index nor position, and no part of it is painted, not even the
    // two cells of the literal run that are present.
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(cellPos, 0);
    EXPECT_EQ(kit::ScreenVersion(), before);
  }
}

TEST_F(SqzDisplayTest, CellsOffThePageAreClippedAndTheRestWritten) {
  int index = 1;
  int cellPos = 0;
  // The cells fall at bytes -4, -2, 0 and 2. The first two lie before the page, so only columns 1
  // and 2 of row 1 are written.
  ASSERT_TRUE(DecodeSQZToken(index, Repeat(4, 'L', 0x1F), cellPos, -4));
  EXPECT_EQ(RowText(1, 1, 3), "LL ");

  index = 1;
  cellPos = 0;
  // The page is 80 * 25 * 2 = 4000 bytes, so 3998 is its last cell. One cell is written and two
  // are dropped, yet the position still advances by 3.
  ASSERT_TRUE(DecodeSQZToken(index, Repeat(3, 'R', 0x1F), cellPos, 3998));
  EXPECT_EQ(RowText(25, 79, 80), " R");
  EXPECT_EQ(cellPos, 3);

  const std::uint64_t before = kit::ScreenVersion();
  // Both runs miss the page completely: one starts just past its end, the other covers bytes -600
  // to -92. The token still succeeds and its two words are consumed.
  for (int base : {4000, -600}) {
    index = 1;
    cellPos = 0;
    ASSERT_TRUE(DecodeSQZToken(index, Repeat(255, 'O', 0x1F), cellPos, base));
    EXPECT_EQ(index, 3);
  }
  EXPECT_EQ(kit::ScreenVersion(), before);
}

// --- Windows --------------------------------------------------------------

TEST_F(SqzDisplayTest, WindowRowsStartAfreshAndRunsPastTheRowEndAreWrittenWhole) {
  // Window rows 2-3, columns 5-7. Row 2: a repeat and a single; row 3 a
  // literal run and a repeat of 5 that runs on to column 10.
  const Bytes stream = Join({Repeat(2, 'a', 0x1E), Single('b', 0x2E), Literal({{'c', 0x3E}}),
                             Repeat(0, 'z', 0x4E), Repeat(5, 'd', 0x5E), Single('!', 0x6E)});
  // The starting value does not matter, because the window decoder sets the index to 1 itself.
  int index = 0;
  // A row takes tokens until its 3 cells are reached. Row 2 ends after 2 + 1 cells; row 3 has 1
  // cell, gains none from the repeat of 0, and ends at 6 after the repeat of 5.
  EXPECT_TRUE(DecodeSQZWindow(index, stream, 5, 2, 7, 3));
  EXPECT_EQ(index, 10);  // 2 + 1 + 2 + 2 + 2 words consumed; the last single is not
  EXPECT_EQ(RowText(2, 4, 8), " aab ");
  EXPECT_EQ(RowText(3, 4, 11), " cddddd ");
  EXPECT_EQ(RowAttrs(3, 5, 10), "3E5E5E5E5E5E");
}

TEST_F(SqzDisplayTest, WindowRunPassingColumn80ContinuesOnTheNextScreenRow) {
  const Bytes stream = Join({Repeat(4, 'x', 0x1E), Single('y', 0x1E), Single('y', 0x1E)});
  int index = 0;
  // The window is two columns wide, so the run of 4 fills its first row and goes on through the
  // page's linear memory: bytes 156 and 158 end row 1, 160 and 162 begin row 2. The second window
  // row still starts at column 79, not where the run stopped.
  EXPECT_TRUE(DecodeSQZWindow(index, stream, 79, 1, 80, 2));
  EXPECT_EQ(RowText(1, 79, 80), "xx");
  EXPECT_EQ(RowText(2, 1, 2), "xx");
  EXPECT_EQ(RowText(2, 79, 80), "yy");
}

TEST_F(SqzDisplayTest, EmptyWindowsConsumeNoTokens) {
  struct Case {
    const char* name;
    int left, top, right, bottom;
  };
  // The first window has a width of 9 - 10 + 1 = 0 cells, the second has no rows.
  const Case kCases[] = {
      {"right left of left", 10, 2, 9, 5},
      {"top below bottom", 1, 6, 80, 5},
  };
  const Bytes stream = Repeats(100, '#', 0x4F);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = kit::ScreenVersion();
    // Starts away from 1 to show that the index is reset even when no token is read. A menu
    // rectangle stored behind an empty window is found through this.
    int index = 9;
    EXPECT_TRUE(DecodeSQZWindow(index, stream, c.left, c.top, c.right, c.bottom));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(kit::ScreenVersion(), before);
  }
}

TEST_F(SqzDisplayTest, WindowOutsideThePageIsDecodedButNotWritten) {
  const Bytes tenEach = Join({Repeat(10, '#', 0x4F), Repeat(10, '#', 0x4F), Repeat(10, '#', 0x4F)});
  const std::uint64_t before = kit::ScreenVersion();
  int index = 0;
  EXPECT_TRUE(DecodeSQZWindow(index, tenEach, 1, 26, 10, 28));
  // Three rows below the page each consume a repeat of two words: 1 + 3 * 2 = 7. Clipping must not
  // stop the decoding, or the index would no longer point behind the window's tokens.
  EXPECT_EQ(index, 7);
  index = 0;
  EXPECT_TRUE(DecodeSQZWindow(index, tenEach, 81, 3, 90, 3));  // row 3 from column 81 is row 4
  EXPECT_EQ(RowText(4, 1, 11), "########## ");
  EXPECT_GT(kit::ScreenVersion(), before);
}

TEST_F(SqzDisplayTest, RowAndColumnZeroFallBeforeTheirCellsAndAreClipped) {
  // Row 0 lies before the page: dropped. Column 0 of row 2 is the cell
  // before column 1, the last cell of row 1, as on the PC's text page.
  const Bytes stream = Join({Repeat(2, 'a', 0x1E), Repeat(2, 'b', 0x2E), Repeat(2, 'c', 0x3E)});
  int index = 0;
  // Rows are two cells wide and start at byte ((row - 1) * 80 + column - 1) * 2. That gives -162
  // for row 0, -2 for row 1 and 158 for row 2, so one cell of row 1 is clipped and row 2 begins at
  // the end of the screen row above.
  EXPECT_TRUE(DecodeSQZWindow(index, stream, 0, 0, 1, 2));
  EXPECT_EQ(RowText(1, 1, 2), "b ");    // row 1 from column 0: its first cell dropped
  EXPECT_EQ(RowText(1, 79, 80), " c");  // row 2 from column 0
  EXPECT_EQ(RowText(2, 1, 2), "c ");
}

TEST_F(SqzDisplayTest, WindowWhoseStreamEndsKeepsTheCellsDecodedSoFar) {
  int index = 0;
  // The first row is complete after the repeat; the second gets one of its three cells before the
  // words run out. The index stops at 1 + 2 + 1 = 4, just past the last whole token.
  EXPECT_FALSE(DecodeSQZWindow(index, Join({Repeat(3, 'k', 0x1E), Single('m', 0x1E)}), 1, 1, 3, 2));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(RowText(1, 1, 4), "kkk ");
  EXPECT_EQ(RowText(2, 1, 2), "m ");
}

// --- Full screens ---------------------------------------------------------

TEST_F(SqzDisplayTest, FullScreenTypesStartWhereTheyShouldAndRunAcrossRowEnds) {
  struct Case {
    int type;
    int cells;
    int firstRow;
  };
  // The cell counts are whole rows of 80: 24, 25, 43, 50 and 66. Type 1 starts on row 2 and so
  // ends exactly at row 25; the longer types are decoded to their full count while cells beyond
  // the page's 2000 are clipped.
  const Case kCases[] = {{1, 1920, 2}, {2, 2000, 1}, {3, 3440, 1}, {4, 4000, 1}, {6, 5280, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    kit::ResetScreen();
    // One marker cell, then repeats of 'a'..'z' blocks of 100 cells, to show
    // where each cell went.
    Bytes stream = Single('<', 0x1F);
    int written = 1;
    for (int block = 0; written < c.cells; ++block) {
      // The last block is cut to the cells still owed, so the stream holds exactly the screen's
      // count and a decoder wanting more would report failure.
      const int n = std::min(100, c.cells - written);
      const Bytes token = Repeat(n, static_cast<char>('a' + block % 26), 0x17);
      stream.insert(stream.end(), token.begin(), token.end());
      written += n;
    }
    // One marker plus the remaining cells divided by 100, rounded up. For 1920 cells that is 1 +
    // (1919 + 99) / 100 = 21 tokens.
    const int tokens = 1 + (c.cells - 1 + 99) / 100;
    int index = 0;
    EXPECT_TRUE(DecodeSQZScreen(index, stream, c.type));
    // Starts at 1, adds one word for the marker and two for each repeat: 42 for the 21 tokens of
    // type 1.
    EXPECT_EQ(index, 1 + 1 + 2 * (tokens - 1));
    EXPECT_EQ(RowText(c.firstRow, 1, 3), "<aa");
    // Cell 101 (0-based) is the first of block 'b': row firstRow + 1, column 22.
    EXPECT_EQ(RowText(c.firstRow + 1, 21, 22), "ab");
    // Only type 1 leaves the first line out, and the decoder itself does not touch it; blanking it
    // with the border colour is a separate step.
    if (c.firstRow == 2) {
      EXPECT_TRUE(RowIsBlank(1, 1, 80, 0x07));
    }
    EXPECT_NE(RowText(25, 80, 80), " ");
  }
}

TEST_F(SqzDisplayTest, LastTokenPassingTheCellCountIsWrittenWhole) {
  // 1919 cells of a screen of type 1, then a repeat of 255 from its last
  // cell (row 25, column 80) on: the run is consumed whole and clipped.
  const Bytes stream = Join({Repeats(1919, '.', 0x17), Repeat(255, '#', 0x4F), Single('X', 0x4F)});
  int index = 0;
  EXPECT_TRUE(DecodeSQZScreen(index, stream, 1));
  // The consumed bytes are the whole stream but its last word, so the single after the long run
  // was left unread.
  EXPECT_EQ(static_cast<std::size_t>(index - 1) * 2, stream.size() - 2);
  EXPECT_EQ(RowText(25, 79, 80), ".#");
  // The clipped part of the run does not wrap round to the top of the page.
  EXPECT_TRUE(RowIsBlank(1, 1, 80, 0x07));
}

TEST_F(SqzDisplayTest, ScreenWhoseStreamEndsKeepsTheCellsDecodedSoFar) {
  int index = 0;
  EXPECT_FALSE(DecodeSQZScreen(index, Repeats(90, '~', 0x17), 2));
  // Ninety cells fill row 1 and ten columns of row 2.
  EXPECT_EQ(RowText(2, 10, 11), "~ ");
}

// The error path: unknown screen types.
TEST_F(SqzDisplayTest, UnknownScreenTypeIsRefusedWithTheSignedTypeByte) {
  struct Case {
    int type;
    std::uint16_t code;
  };
  // The type byte is sign-extended into the 16-bit error code: 127 stays 127, but 128 is -128 and
  // becomes FF80h, and 255 is -1 and becomes FFFFh.
  const Case kCases[] = {{5, 5}, {7, 7}, {0, 0}, {127, 127}, {128, 0xFF80}, {255, 0xFFFF}};
  // With halting on, the error would throw instead of returning false, and the code and text could
  // not be checked after the call.
  kit::ErrorHaltOff();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    kit::ResetScreen();
    const std::uint64_t before = kit::ScreenVersion();
    int index = 0;
    // The stream is long enough for the largest known type, so the refusal can only come from the
    // type.
    EXPECT_FALSE(DecodeSQZScreen(index, Repeats(5280, '#', 0x4F), c.type));
    EXPECT_EQ(kit::ErrorCode, c.code);
    EXPECT_EQ(kit::ErrorText, "Unknown Screen Type in SQZ file.");
    EXPECT_EQ(kit::ScreenVersion(), before);
  }
}

TEST_F(SqzDisplayTest, UnknownScreenTypeWithHaltingOnEndsWithTheTypeByte) {
  // Type 200 is -56 as a signed byte, or FFC8h as a word. The exit code is the low byte of that,
  // C8h, which is 200 again.
  for (int type : {5, 200}) {
    try {
      int index = 0;
      (void)DecodeSQZScreen(index, {}, type);
      ADD_FAILURE() << "returned with halting on";
    } catch (const kit::ProgramHalt& halt) {
      // The stream is empty, so reaching this halt also shows that the type is judged before any
      // token is read.
      EXPECT_EQ(halt.exitCode, type);
    }
  }
}

// --- Border and blink -----------------------------------------------------

TEST_F(SqzDisplayTest, BorderByAdapterAndScreenType) {
  struct Case {
    const char* adapter;
    int type;
    int border;           // BorderColor afterwards (starts at 0)
    bool rowOneBlanked;
    std::uint8_t blankAttr;
  };
  // The colour 1Ch keeps its low four bits, 0Ch, which become the border and, shifted into the
  // background half of the attribute, C0h for the blanked line. The EGA and mono cases set no
  // border and blank with 07h. Only type 1 blanks row 1, since the other types paint it
  // themselves.
  const Case kCases[] = {
      {"cga", 1, 0x0C, true, 0xC0}, {"vga", 1, 0x0C, true, 0xC0}, {"mcga", 1, 0x0C, true, 0xC0},
      {"ega", 1, 0, true, 0x07},    {"mono", 1, 0, true, 0x07},   {"cga", 2, 0x0C, false, 0},
      {"vga", 2, 0x0C, false, 0},   {"mcga", 6, 0x0C, false, 0},  {"ega", 2, 0, false, 0},
      {"mono", 3, 0, false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.adapter) + " type " + std::to_string(c.type));
    ScopedEnv video("FA_VIDEO", c.adapter);
    kit::ResetScreen();
    // Fills row 1 with visible cells, so that a blanked line can be told from one left alone.
    for (int column = 1; column <= 80; ++column) kit::PutScreenCell(column, 1, {'#', 0x4E});
    PaintSQZBorder(0x1C, c.type);  // colour above 15: its low four bits count
    EXPECT_EQ(kit::BorderColor(), c.border);
    if (c.rowOneBlanked) {
      EXPECT_TRUE(RowIsBlank(1, 1, 80, c.blankAttr));
    } else {
      EXPECT_EQ(RowText(1, 1, 80), std::string(80, '#'));
    }
  }
}

TEST_F(SqzDisplayTest, BlinkModeByAdapterAndModeByte) {
  struct Case {
    const char* adapter;
    std::uint8_t modeByte;
    bool brightFromBlink;  // outcome when blinking was on before
    bool brightFromBright;  // outcome when bright backgrounds were on before
  };
  // Trying both starting states separates a mode that is set from one that is kept: equal outcomes
  // mean the mode byte decided, false then true means nothing changed. 09h and 29h differ only in
  // bit 5 (20h), which turns bright backgrounds off on the CGA and EGA. 08h divides those two:
  // bright on a CGA, blinking on an EGA.
  const Case kCases[] = {
      {"cga", 0x09, true, true},    {"cga", 0x29, false, false},  {"cga", 0x08, true, true},
      {"ega", 0x09, true, true},    {"ega", 0x29, false, false},  {"ega", 0x08, false, false},
      {"mcga", 0x09, true, true},   {"mcga", 0x00, false, false}, {"vga", 0x09, false, true},
      {"vga", 0x29, false, true},   {"mono", 0x09, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.adapter) + " " + std::to_string(c.modeByte));
    ScopedEnv video("FA_VIDEO", c.adapter);
    kit::SetBrightBackgrounds(false);
    SetBlinkMode(c.modeByte);
    EXPECT_EQ(kit::BrightBackgrounds(), c.brightFromBlink);
    kit::SetBrightBackgrounds(true);
    SetBlinkMode(c.modeByte);
    EXPECT_EQ(kit::BrightBackgrounds(), c.brightFromBright);
  }
}

TEST_F(SqzDisplayTest, FillCellWordsFillsTheCountAndNoMore) {
  std::array<std::uint16_t, 5> buffer{};
  // Two words stay outside the count, so an overrun would show as a nonzero value.
  FillCellWords(buffer, 3, 0x1E41);
  EXPECT_EQ(buffer, (std::array<std::uint16_t, 5>{0x1E41, 0x1E41, 0x1E41, 0, 0}));
}

// --- Kind 3 ---------------------------------------------------------------

TEST_F(SqzDisplayTest, Kind3RowsOneTo24IsAFullScreenFromRow2WithABlankFirstLine) {
  // Rows 1 to 24 by 80 columns make 1920 cells, the size of a type 1 screen. It is painted as one,
  // starting on row 2 although the header says top 1.
  const Bytes image = Kind3({.top = 1, .left = 1, .bottom = 24, .right = 80, .border = 3, .mode = 0x09},
                            Join({Single('F', 0x1E), Repeats(1919, 'f', 0x1E)}));
  for (const char* adapter : {"vga", "ega"}) {
    SCOPED_TRACE(adapter);
    ScopedEnv video("FA_VIDEO", adapter);
    // Also returns the border to 0, which the EGA pass relies on after the VGA pass has set it to
    // 3.
    kit::ResetScreen();
    ShowSQZ(image);
    EXPECT_EQ(RowText(2, 1, 2), "Ff");
    EXPECT_EQ(RowText(25, 80, 80), "f");
    const bool vga = std::string(adapter) == "vga";
    EXPECT_TRUE(RowIsBlank(1, 1, 80, vga ? 0x30 : 0x07));
    EXPECT_EQ(kit::BorderColor(), vga ? 3 : 0);
    EXPECT_EQ(kit::BrightBackgrounds(), !vga);  // 09h on an EGA; a VGA stays as it was
  }
}

TEST_F(SqzDisplayTest, Kind3RectangleOf40By48IsAFullScreenTooEightyToARow) {
  // 40 * 48 is 1920 cells as well, and the rectangle's own width is then ignored: the cells run 80
  // to a row from row 2.
  ShowSQZ(Kind3({.top = 1, .left = 1, .bottom = 48, .right = 40}, Repeats(1920, 'w', 0x2F)));
  EXPECT_EQ(RowText(2, 1, 80), std::string(80, 'w'));
  EXPECT_EQ(RowText(25, 1, 80), std::string(80, 'w'));
}

TEST_F(SqzDisplayTest, Kind3WindowWithAVerticalMenuAfterItsLastToken) {
  // Window rows 10-12, columns 30-33; the menu rectangle follows the third
  // row's token.
  const Bytes stream = Join({Literal({{'O', 0x1F}, {'n', 0x1F}, {'e', 0x1F}, {' ', 0x1F}}),
                             Literal({{'T', 0x1F}, {'w', 0x1F}, {'o', 0x1F}, {' ', 0x1F}}),
                             Repeat(4, '-', 0x1F), Bytes{10, 30, 11, 33}, Single('?', 0x1F)});
  // Must come before the image is shown, because the menu waits for its keys inside that call. A
  // page is recorded at each wait: the first before Down is read, the second before Enter.
  ScriptKeys({kit::ExtendedKey(kit::kScanDown), kit::CharKey(kit::kKeyEnter)});
  // The four bytes behind the third row's token are the menu's top, left, bottom and right. They
  // are found through the index the window decoder leaves, so that index must stop exactly after
  // the last token.
  ShowSQZ(Kind3({.top = 10, .left = 30, .bottom = 12, .right = 33, .menuAttr = 0x4E, .flags = 0x01}, stream));
  EXPECT_EQ(RowText(10, 29, 34), " One  ");
  EXPECT_EQ(RowText(12, 30, 34), "---- ");
  const auto& pages = PagesAtKeyWaits();
  ASSERT_EQ(pages.size(), 2u);
  // Pages are stored row by row from 0, while columns and rows count from 1: column 30 of row 10
  // is cell 9 * 80 + 29 = 749.
  auto attrAt = [](const Page& page, int column, int row) {
    return page[static_cast<std::size_t>((row - 1) * 80 + column - 1)].attr;
  };
  EXPECT_EQ(attrAt(pages[0], 30, 10), 0x4E);
  // Column 33 holds the blank after the word, so the bar spans the rectangle's width and not just
  // the text.
  EXPECT_EQ(attrAt(pages[0], 33, 10), 0x4E);
  EXPECT_EQ(attrAt(pages[0], 30, 11), 0x1F);
  EXPECT_EQ(attrAt(pages[1], 30, 11), 0x4E);
  EXPECT_EQ(attrAt(pages[1], 30, 10), 0x1F);
  EXPECT_EQ(RowAttrs(10, 30, 33), "1F1F1F1F");  // the menu gives the cells back
}

TEST_F(SqzDisplayTest, Kind3EmptyWindowHasItsMenuRightAfterTheHeader) {
  // The window paints nothing, so the row the menu covers is given its text beforehand.
  for (int column = 1; column <= 80; ++column) kit::PutScreenCell(column, 5, {'m', 0x07});
  ShowSQZ(Kind3({.top = 1, .left = 9, .bottom = 1, .right = 8, .menuAttr = 0x70, .flags = 0x01},
                Bytes{5, 1, 5, 80}));
  ASSERT_EQ(PagesAtKeyWaits().size(), 1u);
  // Cell 4 * 80 is row 5, column 1, so the rectangle was read from the first word of the stream.
  EXPECT_EQ(PagesAtKeyWaits()[0][4 * 80].attr, 0x70);
}

TEST_F(SqzDisplayTest, Kind3MenuOnlyOnFlagBit0AndOnlyWhenTheStreamHeldTheScreen) {
  for (int column = 1; column <= 80; ++column) kit::PutScreenCell(column, 1, {'m', 0x07});
  // A complete rectangle over a row with text: if it were used, the menu would run and a key wait
  // would be recorded.
  const Bytes rect{1, 1, 1, 80};
  // Other flag bits are not read.
  ShowSQZ(Kind3({.top = 3, .left = 1, .bottom = 3, .right = 2, .flags = 0xFE},
                Join({Repeat(2, '.', 0x17), rect})));
  EXPECT_TRUE(PagesAtKeyWaits().empty());
  // The stream ends inside the window: no menu rectangle to read.
  ShowSQZ(Kind3({.top = 3, .left = 1, .bottom = 4, .right = 2, .flags = 0x01}, Join({Repeat(2, '.', 0x17)})));
  EXPECT_TRUE(PagesAtKeyWaits().empty());
  // Menu rectangle cut short by the end of the data.
  ShowSQZ(Kind3({.top = 3, .left = 1, .bottom = 3, .right = 2, .flags = 0x01},
                Join({Repeat(2, '.', 0x17), Bytes{1, 1, 1}})));
  EXPECT_TRUE(PagesAtKeyWaits().empty());
}

// --- Kind 4 ---------------------------------------------------------------

TEST_F(SqzDisplayTest, Kind4WindowReadsTheStreamWhereTheHeaderSays) {
  ScopedEnv video("FA_VIDEO", "vga");
  // The stream starts at byte 50 instead of directly behind the 34-byte header. Screen type 0
  // selects the window given by the header's rectangle, here 3 columns by 2 rows.
  ShowSQZ(Kind4({.streamOffset = 50, .screenType = 0, .top = 4, .left = 70, .bottom = 5, .right = 72,
                 .border = 5},
                Join({Repeat(3, 'a', 0x5F), Literal({{'b', 0x00}, {'c', 0xFF}, {'d', 0x5F}})})));
  EXPECT_EQ(RowText(4, 69, 73), " aaa ");
  EXPECT_EQ(RowText(5, 69, 73), " bcd ");
  // Inside a literal run 00h and FFh are plain attributes; they mark a token's kind only in its
  // first word.
  EXPECT_EQ(RowAttrs(5, 70, 72), "00FF5F");
  EXPECT_EQ(kit::BorderColor(), 0);  // windows leave the border alone
  EXPECT_TRUE(RowIsBlank(1, 1, 80, 0x07));
}

TEST_F(SqzDisplayTest, Kind4Type1BlanksRow1AndType2StartsThere) {
  ScopedEnv video("FA_VIDEO", "mcga");
  ShowSQZ(Kind4({.screenType = 1, .border = 2}, Repeats(1920, '1', 0x1F)));
  // Border colour 2 becomes the background of the blanked line, 20h.
  EXPECT_TRUE(RowIsBlank(1, 1, 80, 0x20));
  EXPECT_EQ(RowText(2, 1, 1), "1");
  EXPECT_EQ(kit::BorderColor(), 2);

  kit::ResetScreen();
  ShowSQZ(Kind4({.screenType = 2, .border = 6}, Join({Single('2', 0x1F), Repeats(1999, '.', 0x1F)})));
  EXPECT_EQ(RowText(1, 1, 2), "2.");
  EXPECT_EQ(kit::BorderColor(), 6);
}

TEST_F(SqzDisplayTest, Kind4BrightFlagAnyNonZeroMeansBrightBackgrounds) {
  ScopedEnv video("FA_VIDEO", "ega");
  for (std::uint8_t flag : {0, 1, 5, 255}) {
    SCOPED_TRACE(flag);
    // Starts from the opposite of the expected state, so the check passes only if showing the
    // image really set it.
    kit::SetBrightBackgrounds(flag == 0);
    ShowSQZ(Kind4({.screenType = 0, .top = 1, .left = 1, .bottom = 1, .right = 1, .bright = flag},
                  Single('x', 0x9F)));
    EXPECT_EQ(kit::BrightBackgrounds(), flag != 0);
  }
}

TEST_F(SqzDisplayTest, Kind4HorizontalMenuFromTheHeader) {
  const Bytes stream = Join({Literal({{'Y', 0x1F}, {'e', 0x1F}, {'s', 0x1F}, {' ', 0x1F}, {'N', 0x1F},
                                      {'o', 0x1F}})});
  // Right moves the bar from the first word to the second, Enter ends the menu; this gives two key
  // waits and two recorded pages.
  ScriptKeys({kit::ExtendedKey(kit::kScanRight), kit::CharKey(kit::kKeyEnter)});
  ShowSQZ(Kind4({.screenType = 0, .top = 20, .left = 10, .bottom = 20, .right = 15, .menuTop = 20,
                 .menuLeft = 10, .menuBottom = 20, .menuRight = 15, .menuFlag = 9, .menuAttr = 0x6F},
                stream));
  const auto& pages = PagesAtKeyWaits();
  ASSERT_EQ(pages.size(), 2u);
  // Row 20 starts at cell 19 * 80, so + 9 is column 10. The blank at column 13 separates the
  // choices, which puts "No" at + 13 and + 14.
  EXPECT_EQ(pages[0][19 * 80 + 9].attr, 0x6F);   // "Yes"
  EXPECT_EQ(pages[0][19 * 80 + 13].attr, 0x1F);
  EXPECT_EQ(pages[1][19 * 80 + 13].attr, 0x6F);  // "No"
  EXPECT_EQ(pages[1][19 * 80 + 14].attr, 0x6F);
}

TEST_F(SqzDisplayTest, Kind4StreamEndsAtItsLengthNotAtTheEndOfTheData) {
  // The stream says 4 bytes; what follows (a GET area, say) is no cell.
  ShowSQZ(Kind4({.streamLength = 4, .screenType = 0, .top = 1, .left = 1, .bottom = 1, .right = 4},
                Join({Repeat(2, 's', 0x1F), Repeat(2, 'g', 0x1F)})));
  // Four bytes are two words, just the first repeat. The window wants two more cells, but the
  // stream counts as ended and columns 3 and 4 stay blank.
  EXPECT_EQ(RowText(1, 1, 4), "ss  ");
}

TEST_F(SqzDisplayTest, Kind4UnknownTypePaintsNothingButBorderBlinkAndMenuStillRun) {
  ScopedEnv video("FA_VIDEO", "cga");
  // Without this the unknown type would end the program, and the border, blink and menu steps
  // after it would not be reached.
  kit::ErrorHaltOff();
  // Gives the menu its text, because the refused screen paints none.
  for (int column = 1; column <= 80; ++column) kit::PutScreenCell(column, 3, {'m', 0x07});
  ShowSQZ(Kind4({.screenType = 5, .border = 4, .bright = 1, .menuTop = 3, .menuLeft = 1, .menuBottom = 3,
                 .menuRight = 80, .menuFlag = 1},
                Repeats(2000, '#', 0x4F)));
  EXPECT_EQ(kit::ErrorCode, 5);
  EXPECT_EQ(kit::ErrorText, "Unknown Screen Type in SQZ file.");
  EXPECT_EQ(RowText(2, 1, 3), "   ");
  EXPECT_TRUE(RowIsBlank(1, 1, 80, 0x07));  // type 5 is no 24-row screen
  EXPECT_EQ(kit::BorderColor(), 4);
  EXPECT_TRUE(kit::BrightBackgrounds());
  EXPECT_EQ(PagesAtKeyWaits().size(), 1u);
}

TEST_F(SqzDisplayTest, ImagesShorterThanTheirHeaderOrNotSqzShowNothing) {
  const Bytes full4 = Kind4({.screenType = 2}, Repeats(2000, '#', 0x4F));
  const Bytes full3 = Kind3({.top = 1, .left = 1, .bottom = 24, .right = 80}, Repeats(1920, '#', 0x4F));
  // Two valid images cut off inside their headers, one of a single byte, an empty one, one with a
  // lower-case signature and one of kind 5. The first two are valid before the cut, so their
  // length alone is what gets them turned away.
  const Bytes cases[] = {
      Bytes(full4.begin(), full4.begin() + 33), Bytes(full3.begin(), full3.begin() + 11),
      Bytes{'S'}, Bytes{}, Bytes{'s', 3, 1, 1, 24, 80, 0, 0, 0, 0, 0, 0, 1, 0x20}, Bytes{'S', 5, 0, 0},
  };
  const std::uint64_t before = kit::ScreenVersion();
  for (const Bytes& image : cases) ShowSQZ(image);
  EXPECT_EQ(kit::ScreenVersion(), before);
}

}  // namespace
}  // namespace screens
