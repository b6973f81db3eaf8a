/*
 * Checks the path of a screen from its text design to the console page. ParseScreenDesign yields
 * either a design or an error naming the place at fault; the first tests compare its cells,
 * placement and messages directly. The round-trip tests go on from there: EncodeSQZ packs the
 * parsed screen, LoadSQZ reads it back from a file, and the page is compared cell by cell with the
 * design. That page and the error state are global to the kit, so each round trip resets them
 * before loading.
 */
#include "screens/screen_design.h"

#include <gtest/gtest.h>

#include <random>

#include "kit/base/cp437.h"
#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "screens/sqz_loader.h"
#include "screens/support/screen_fixture.h"
#include "support/scoped_env.h"

namespace screens {
namespace {

using kit::testing::ScopedEnv;
using namespace screens::testing;

constexpr const char* kSmallWindow =
    "# a window\n"
    "kind 4\n"
    "type 0   # window\n"
    "rect 3 10 4 13\n"
    "border 2\n"
    "backgrounds bright\n"
    "menu 3 10 4 13 4F\n"
    "colour a 1E\n"
    "colour Z FF\n"
    "text\n"
    "|╔═╗x|\n"
    "|a  ░|\n"
    "\n"
    "colours\n"
    "|aaaZ|\n"
    "|ZZaa|\n";

TEST(ScreenDesignTest, ParsesDirectivesCharactersAndColours) {
  const DesignResult result = ParseScreenDesign(kSmallWindow);
  ASSERT_TRUE(result.design) << result.error;
  const ScreenDesign& d = *result.design;
  EXPECT_EQ(d.screen.kind, 4);
  EXPECT_EQ(d.screen.screenType, 0);
  EXPECT_EQ(d.pageTop, 3);
  EXPECT_EQ(d.pageLeft, 10);
  EXPECT_EQ(d.width, 4);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.screen.border, 2);
  EXPECT_TRUE(d.screen.brightBackgrounds);
  EXPECT_TRUE(d.screen.hasMenu);
  EXPECT_EQ(d.screen.menuAttr, 0x4F);
  // Each word holds the attribute in its high byte and the code page 437 character in its low
  // byte, row after row. The first cell is the corner C9h under key a (1Eh), giving 1EC9h; the
  // fourth is "x" (78h) under key Z (FFh), giving FF78h.
  const std::vector<std::uint16_t> cells = {0x1EC9, 0x1ECD, 0x1EBB, 0xFF78, 0xFF61, 0xFF20, 0x1E20, 0x1EB0};
  EXPECT_EQ(d.screen.cells, cells);
}

// The rectangle alone does not settle the size or place. The 48 x 40 rectangle holds 1920 cells,
// the same as 24 x 80, and is laid out as 24 rows of 80; type 6 takes 66 rows although its
// rectangle says 25. The 24-row screens start on page row 2, the others here on row 1.
TEST(ScreenDesignTest, FullScreenPlacement) {
  struct Case {
    const char* head;
    int height;
    int pageTop;
  };
  const Case kCases[] = {
      {"kind 3\nrect 1 1 24 80\n", 24, 2},
      {"kind 3\nrect 1 1 48 40\n", 24, 2},
      {"kind 4\ntype 1\nrect 1 1 24 80\n", 24, 2},
      {"kind 4\ntype 2\nrect 1 1 25 80\n", 25, 1},
      {"kind 4\ntype 6\nrect 1 1 25 80\n", 66, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.head);
    // The full stop is an ordinary colour key here. Both blocks get exactly the expected number of
    // rows, since a missing row or one too many is itself refused.
    std::string text = std::string(c.head) + "colour . 07\ntext\n";
    for (int i = 0; i < c.height; ++i) text += "|" + std::string(80, ' ') + "|\n";
    text += "colours\n";
    for (int i = 0; i < c.height; ++i) text += "|" + std::string(80, '.') + "|\n";
    const DesignResult result = ParseScreenDesign(text);
    ASSERT_TRUE(result.design) << result.error;
    EXPECT_EQ(result.design->height, c.height);
    EXPECT_EQ(result.design->width, 80);
    EXPECT_EQ(result.design->pageTop, c.pageTop);
  }
}

// The error paths follow.
TEST(ScreenDesignTest, RefusesUnsoundDesignsNamingTheLine) {
  struct Case {
    const char* name;
    std::string from;  // replaced in kSmallWindow
    std::string to;
    const char* error;
  };
  const Case kCases[] = {
      {"unknown directive", "border 2", "boarder 2", "line 5: unknown directive \"boarder\""},
      {"kind 5", "kind 4", "kind 5", "line 2: kind must be 3 or 4"},
      {"screen type 5", "type 0   # window", "type 5", "line 3: screen type must be 0, 1, 2, 3, 4 or 6"},
      {"border 16", "border 2", "border 16", "line 5: border must be 0-15"},
      {"backgrounds", "backgrounds bright", "backgrounds dim", "line 6: backgrounds must be bright or blink"},
      {"window off the page", "rect 3 10 4 13", "rect 25 10 26 13", "line 10: the window must lie on the 80 x 25 page"},
      {"empty window", "rect 3 10 4 13", "rect 3 10 4 9", "line 10: the window must lie on the 80 x 25 page"},
      {"rect out of range", "rect 3 10 4 13", "rect 3 10 4 256", "line 4: rect takes top, left, bottom and right (0-255)"},
      {"menu off the page", "menu 3 10 4 13 4F", "menu 3 10 4 81 4F", "line 7: the menu rectangle must lie on the 80 x 25 page"},
      {"menu attribute", "menu 3 10 4 13 4F", "menu 3 10 4 13 4", "line 7: menu takes top, left, bottom, right and a two-digit hex attribute"},
      {"colour key twice", "colour Z FF", "colour a FF", "line 9: colour key a declared twice"},
      {"colour attribute", "colour Z FF", "colour Z G1", "line 9: colour takes a key character and a two-digit hex attribute"},
      {"row too wide", "|a  ░|", "|a  ░ |", "line 12: the row holds 5 cells, not 4"},
      {"row without frame", "|a  ░|", "a  ░|", "line 12: a block row is framed by \"|\""},
      {"character outside code page 437", "|╔═╗x|", "|╔═╗€|", "line 11: character U+20AC is not in code page 437"},
      {"undeclared key", "|ZZaa|", "|ZZab|", "line 16: undeclared colour key in column 4"},
      {"no colour block", "colours\n|aaaZ|\n|ZZaa|\n", "", "end of design: no \"colours\" block"},
      {"short colour block", "|ZZaa|\n", "", "end of design: the colour block is short"},
      {"text after the end", "|ZZaa|\n", "|ZZaa|\nkind 3\n", "line 17: nothing may follow the colour block"},
      {"type on kind 3", "kind 4", "kind 3", "line 10: kind 3 has no screen type"},
      {"no type on kind 4", "type 0   # window\n", "", "line 9: kind 4 needs a screen type"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string text = kSmallWindow;
    // Only the first match is replaced. The assertion catches a case whose search text no longer
    // occurs in the window, which would otherwise make replace throw.
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    const DesignResult result = ParseScreenDesign(text);
    EXPECT_FALSE(result.design);
    EXPECT_EQ(result.error, c.error);
  }
}

// The row has four cells between its framing bars, and the fourth is itself a bar (7Ch). Only the
// outermost bars are the frame, so the parser must not end the row at the first bar it meets.
TEST(ScreenDesignTest, EveryCodePage437GlyphIsACharacter) {
  const std::string text = "kind 4\ntype 0\nrect 1 1 1 4\ncolour a 07\ntext\n|☺é▒||\ncolours\n|aaaa|\n";
  const DesignResult result = ParseScreenDesign(text);
  ASSERT_TRUE(result.design) << result.error;
  EXPECT_EQ(result.design->screen.cells, (std::vector<std::uint16_t>{0x0701, 0x0782, 0x07B1, 0x077C}));
}

// --- Round trip: design -> encoder -> file -> LoadSQZ -> page ---------------

class DesignRoundTripTest : public ScreenFileTest {
 protected:
  // Compiles the design, loads it from a file and checks that every design
  // cell that falls on the page shows there, and that nothing else changed
  // (but row 1 of the 24-row screens, which becomes the blank line).
  void RoundTrip(const std::string& text) {
    const DesignResult result = ParseScreenDesign(text);
    ASSERT_TRUE(result.design) << result.error;
    const ScreenDesign& d = *result.design;
    kit::testing::WriteFileBytes("trip.SQZ", EncodeSQZ(d.screen));
    // Both resets come before the snapshot, so that neither cells nor an error from an earlier
    // round trip can pass for the result of this load.
    kit::ResetScreen();
    kit::ResetErrorState();
    const Page before = CurrentPage();
    LoadSQZ("trip");
    EXPECT_EQ(kit::ErrorCode, 0);
    EXPECT_EQ(kit::ErrorText, "");
    // In a full-width design starting on row 2, row 1 lies outside the design and yet changes, so
    // it needs an expectation of its own.
    const bool blankLine = d.pageTop == 2 && d.width == 80;
    for (int row = 1; row <= kit::kScreenRows; ++row) {
      for (int column = 1; column <= kit::kScreenColumns; ++column) {
        // Offsets into the design from its top left corner; a negative one means the page cell
        // lies above or left of it. The loops run over the page, so design rows below its end,
        // such as the last 41 of a 66-row screen, are not compared.
        const int dr = row - d.pageTop;
        const int dc = column - d.pageLeft;
        // A cell outside the design is expected to be as it was before the load; the branches
        // below override this.
        kit::Cell want = before[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
        if (dr >= 0 && dr < d.height && dc >= 0 && dc < d.width) {
          want = kit::WordCell(d.screen.cells[static_cast<std::size_t>(dr * d.width + dc)]);
        } else if (blankLine && row == 1) {
          // The border colour becomes the background of the blank line, so border 1 gives
          // attribute 10h.
          want = kit::Cell{' ', static_cast<std::uint8_t>(d.screen.border << 4)};
        }
        ASSERT_EQ(kit::ScreenCell(column, row), want) << "row " << row << " column " << column;
      }
    }
  }
};

// Random designs of every shape: characters from the whole set, runs of
// equal cells, attributes 00h and FFh among the others.
TEST_F(DesignRoundTripTest, RandomDesignsOfEveryShape) {
  // Width and height are those of the blocks to be written, which for a window follow from its
  // rectangle: 5 7 9 20 gives 14 columns and 5 rows.
  struct Shape {
    const char* head;
    int width;
    int height;
  };
  const Shape kShapes[] = {
      {"kind 3\nrect 1 1 24 80\n", 80, 24},          {"kind 3\nrect 1 1 48 40\n", 80, 24},
      {"kind 3\nrect 5 7 9 20\n", 14, 5},            {"kind 3\nrect 25 1 25 80\n", 80, 1},
      {"kind 4\ntype 0\nrect 2 70 20 80\n", 11, 19}, {"kind 4\ntype 1\nrect 1 1 24 80\n", 80, 24},
      {"kind 4\ntype 2\nrect 1 1 25 80\n", 80, 25},  {"kind 4\ntype 3\nrect 1 1 25 80\n", 80, 43},
      {"kind 4\ntype 6\nrect 1 1 25 80\n", 80, 66},
  };
  std::vector<std::string> glyphs;
  // Byte 0 is left out; the other 255 codes are drawn from, the framing bar and the blanks among
  // them.
  for (int b = 0x01; b <= 0xFF; ++b) glyphs.push_back(kit::Cp437ToUtf8(std::string(1, static_cast<char>(b))));
  const std::string keys = "abcdefgh";
  const char* attrs[] = {"00", "FF", "1E", "07", "70", "9F", "4E", "01"};
  // Eighteen seeds take each of the nine shapes twice and, through seed % 16, reach every border
  // value from 0 to 15. The seed in the trace is enough to build a failing design again.
  for (unsigned seed = 1; seed <= 18; ++seed) {
    const Shape& shape = kShapes[seed % std::size(kShapes)];
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + shape.head);
    std::mt19937 random(seed);
    std::string text = std::string(shape.head) + "border " + std::to_string(seed % 16) + "\n";
    for (std::size_t k = 0; k < keys.size(); ++k) text += "colour " + std::string(1, keys[k]) + " " + attrs[k] + "\n";
    std::string chars = "text\n", colours = "colours\n";
    for (int r = 0; r < shape.height; ++r) {
      chars += "|";
      colours += "|";
      for (int c = 0; c < shape.width;) {
        // About one draw in four may be up to 300 cells long, which often fills the rest of the
        // row; the others stay at 1 to 3 cells. This mixes long runs with short ones for the
        // encoder.
        const int longest = random() % 4 == 0 ? 300 : 3;
        const int run = std::uniform_int_distribution<int>(1, longest)(random);
        const std::string& glyph = glyphs[random() % glyphs.size()];
        const char key = keys[random() % keys.size()];
        // This loop alone advances c. It cuts a run at the right edge, so each row has exactly the
        // shape's width, and adds one glyph and one key per cell to keep the two blocks aligned.
        for (int i = 0; i < run && c < shape.width; ++i, ++c) {
          chars += glyph;
          colours += key;
        }
      }
      chars += "|\n";
      colours += "|\n";
    }
    RoundTrip(text + chars + colours);
  }
}

TEST_F(DesignRoundTripTest, ShippedDesigns) {
  for (const char* name : {"selection", "QB731"}) {
    SCOPED_TRACE(name);
    for (const char* adapter : {"vga", "cga", "mcga"}) {
      // The setting lasts for one pass of the loop. The expected cells do not depend on the
      // adapter, so all three must show the design alike.
      ScopedEnv video("FA_VIDEO", adapter);
      RoundTrip(ReadSourceFile(std::string("designs/") + name + ".design"));
    }
  }
}

}  // namespace
}  // namespace screens
