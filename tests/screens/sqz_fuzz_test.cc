// Random, mutated and truncated screen files: any outcome but a crash, a
// write outside the page or a read outside the data is acceptable. The
// address sanitizer build catches stray reads and writes outright; the plain
// build checks that bytes beyond the data change nothing and that the state
// kept beside the page stays as it was. Each case names its seed.
#include <gtest/gtest.h>

#include <random>

#include "kit/console/screen.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "screens/sqz_display.h"
#include "screens/sqz_loader.h"
#include "screens/support/screen_fixture.h"
#include "screens/support/sqz_bytes.h"
#include "support/scoped_env.h"

namespace screens {
namespace {

using kit::testing::ScopedEnv;
using namespace screens::testing;

constexpr unsigned kBaseSeed = 20240611;

// A random token stream: mostly well-formed tokens of every kind, now and
// then a stray byte so that tokens come apart.
Bytes RandomStream(std::mt19937& random) {
  Bytes stream;
  const int tokens = static_cast<int>(random() % 400);
  for (int i = 0; i < tokens; ++i) {
    const auto ch = static_cast<std::uint8_t>(random());
    const auto attr = static_cast<std::uint8_t>(random());
    switch (random() % 5) {
      case 0: stream = Join({stream, Bytes{static_cast<std::uint8_t>(random()), 0xFF, ch, attr}}); break;
      case 1: {
        const int n = static_cast<int>(random() % 40);
        stream = Join({stream, Bytes{static_cast<std::uint8_t>(n), 0x00}});
        for (int k = 0; k < n; ++k) stream = Join({stream, Bytes{ch, static_cast<std::uint8_t>(random())}});
        break;
      }
      case 2: stream.push_back(static_cast<std::uint8_t>(random())); break;
      default: stream = Join({stream, Bytes{ch, static_cast<std::uint8_t>(attr | 1)}}); break;
    }
  }
  return stream;
}

std::uint8_t Coordinate(std::mt19937& random) {
  return static_cast<std::uint8_t>(random() % 3 == 0 ? random() : random() % 27);
}

Bytes RandomImage(std::mt19937& random) {
  const Bytes stream = RandomStream(random);
  if (random() % 2 == 0) {
    Kind3Header h{Coordinate(random), Coordinate(random), Coordinate(random), Coordinate(random),
                  static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                  static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
    if (random() % 4 == 0) h = {1, 1, 24, 80, h.border, h.menuAttr, h.mode, h.flags};
    return Kind3(h, stream);
  }
  constexpr std::uint8_t kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 0x80, 0xFF};
  Kind4Header h;
  h.streamOffset = static_cast<std::uint16_t>(34 + random() % 8);
  h.streamLength = random() % 3 == 0 ? static_cast<int>(random() % 0x10000) : -1;
  h.screenType = kTypes[random() % std::size(kTypes)];
  h.top = Coordinate(random);
  h.left = Coordinate(random);
  h.bottom = Coordinate(random);
  h.right = Coordinate(random);
  h.border = static_cast<std::uint8_t>(random());
  h.bright = static_cast<std::uint8_t>(random());
  h.menuTop = Coordinate(random);
  h.menuLeft = Coordinate(random);
  h.menuBottom = Coordinate(random);
  h.menuRight = Coordinate(random);
  h.menuFlag = static_cast<std::uint8_t>(random() % 2);
  h.menuAttr = static_cast<std::uint8_t>(random());
  Bytes image = Kind4(h, stream);
  if (random() % 5 == 0) image[2] = static_cast<std::uint8_t>(random());  // offset anywhere
  return image;
}

class SqzFuzzTest : public ScreenFileTest {
 protected:
  void SetUp() override {
    ScreenFileTest::SetUp();
    kit::ErrorHaltOff();
    kit::SetTextAttr(0x5A);
    kit::MoveCursor(33, 11);
  }

  // Shows the image from a buffer of exactly its size, then from a longer
  // buffer whose bytes past the image differ: the pages must agree.
  void ShowAndCheck(const Bytes& image) {
    kit::ResetScreen();
    const std::uint64_t before = kit::ScreenVersion();
    kit::SetTextAttr(0x5A);
    kit::MoveCursor(33, 11);
    ScriptKeys({});
    {
      const Bytes exact = image;  // a heap block of exactly the image's size
      ShowSQZ(exact);
    }
    const Page page = CurrentPage();
    painted_ += kit::ScreenVersion() != before;
    menus_ += !PagesAtKeyWaits().empty();
    EXPECT_EQ(kit::TextAttr(), 0x5A);
    EXPECT_EQ(kit::CursorColumn(), 33);
    EXPECT_EQ(kit::CursorRow(), 11);
    for (std::uint8_t poison : {0x00, 0xFF}) {
      kit::ResetScreen();
      Bytes longer = image;
      longer.insert(longer.end(), 600, poison);
      ShowSQZ(std::span<const std::uint8_t>(longer).first(image.size()));
      ASSERT_TRUE(CurrentPage() == page) << "bytes past the image changed the screen";
    }
  }

  int painted_ = 0;  // images that changed the page or its state
  int menus_ = 0;    // images that ran their menu
};

TEST_F(SqzFuzzTest, RandomImages) {
  for (unsigned i = 0; i < 1500; ++i) {
    const unsigned seed = kBaseSeed + i;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    ShowAndCheck(RandomImage(random));
    if (HasFatalFailure()) return;
  }
  // The images reach the painting and the menu, not only the refusals.
  EXPECT_GT(painted_, 1000);
  EXPECT_GT(menus_, 100);
}

TEST_F(SqzFuzzTest, RandomBytesBehindAValidSignature) {
  for (unsigned i = 0; i < 1500; ++i) {
    const unsigned seed = kBaseSeed + 100000 + i;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Bytes image(random() % 300, 0);
    for (std::uint8_t& b : image) b = static_cast<std::uint8_t>(random());
    if (image.size() >= 2) {
      image[0] = 'S';
      image[1] = static_cast<std::uint8_t>(3 + random() % 2);
    }
    ShowAndCheck(image);
    if (HasFatalFailure()) return;
  }
}

// Valid files of each kind and shape, with menus, cut at every length and
// mutated byte by byte, through the loader.
std::vector<Bytes> ValidFiles() {
  const Bytes fill = Join({Literal({{'a', 0x00}, {'b', 0xFF}}), Repeats(2100, '-', 0x1E)});
  return {
      Kind3({.top = 5, .left = 70, .bottom = 8, .right = 80, .flags = 1},
            Join({Repeats(44, 'w', 0x2F), Bytes{5, 70, 8, 80}})),
      Kind3({.top = 1, .left = 1, .bottom = 24, .right = 80, .border = 4, .mode = 0x09}, fill),
      Kind4({.screenType = 0, .top = 20, .left = 1, .bottom = 25, .right = 80, .menuTop = 20, .menuLeft = 1,
             .menuBottom = 20, .menuRight = 80, .menuFlag = 1},
            Repeats(480, 'x', 0x4E)),
      Kind4({.screenType = 1, .border = 2}, fill),
      Kind4({.screenType = 6, .bright = 1}, Join({fill, Repeats(3200, '6', 0x17)})),
  };
}

TEST_F(SqzFuzzTest, TruncatedFiles) {
  int shown = 0;
  for (const Bytes& file : ValidFiles()) {
    for (std::size_t length = 0; length <= file.size(); length += (length < 64 ? 1 : 7)) {
      SCOPED_TRACE("file of " + std::to_string(file.size()) + " bytes cut to " + std::to_string(length));
      kit::ResetScreen();
      kit::ResetErrorState();
      kit::ErrorHaltOff();
      kit::testing::WriteFileBytes("cut.SQZ", Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
      const std::uint64_t before = kit::ScreenVersion();
      LoadSQZ("cut");
      EXPECT_EQ(kit::ErrorCode, 0);
      if (length < 34) {
        EXPECT_EQ(kit::ScreenVersion(), before);
        EXPECT_EQ(kit::ErrorText, "ERROR reading SQZ file data from cut.SQZ");
      }
      if (kit::ScreenVersion() != before) ++shown;
    }
  }
  EXPECT_GT(shown, 0);
}

TEST_F(SqzFuzzTest, MutatedFiles) {
  const std::vector<Bytes> files = ValidFiles();
  for (unsigned i = 0; i < 600; ++i) {
    const unsigned seed = kBaseSeed + 200000 + i;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Bytes file = files[random() % files.size()];
    for (int flips = 1 + static_cast<int>(random() % 6); flips > 0; --flips) {
      const std::size_t at = random() % 2 == 0 ? random() % 40 : random() % file.size();
      file[at % file.size()] = static_cast<std::uint8_t>(random());
    }
    kit::ResetScreen();
    kit::ResetErrorState();
    kit::ErrorHaltOff();
    kit::testing::WriteFileBytes("mut.SQZ", file);
    try {
      LoadSQZ("mut");
    } catch (const kit::ProgramHalt& halt) {
      ADD_FAILURE() << "ended the program with " << halt.exitCode;
    }
    ShowAndCheck(file);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace screens
