/*
 * Draws a packed screen image straight onto the text page and then runs its light-bar menu if it
 * has one. ShowSQZ picks the header layout by kind; the kind's function finds the word stream and
 * passes it to the full-screen or window decoder, which both take it token by token through
 * DecodeSQZToken. The word index and the cell position are passed by reference, so progress
 * carries from token to token. For kind 3, the final index also tells where the menu rectangle
 * begins.
 */
#include "screens/sqz_display.h"

#include <algorithm>
#include <array>

#include "kit/base/bytes.h"
#include "kit/console/screen.h"
#include "kit/error/window_error.h"
#include "kit/ui/light_bar_menu.h"
#include "screens/sqz_format.h"
#include "screens/sqz_loader.h"
#include "screens/sqz_video.h"

namespace screens {
namespace {

// Held as an int so that it compares with byte offsets that may be negative.
constexpr int kPageBytes = static_cast<int>(kit::kScreenBytes);

// Words of the stream are counted from 1.
std::size_t WordByte(int index) { return static_cast<std::size_t>(index - 1) * 2; }

// The index is tested first, because WordByte of 0 would wrap to a huge unsigned value. For index
// 3 and count 2 the words lie in bytes 4 to 7, so the stream must have at least 8 bytes.
bool HasWords(std::span<const std::uint8_t> stream, int index, int count) {
  return index >= 1 && WordByte(index) + static_cast<std::size_t>(count) * 2 <= stream.size();
}

// Call after HasWords has accepted the index; there is no bounds test here.
std::uint16_t Word(std::span<const std::uint8_t> stream, int index) {
  return kit::GetU16Le(stream, WordByte(index));
}

// Writes the cells from page byte offset on, dropping those that fall
// before or past the page (invariant 2).
void WriteCells(std::span<const std::uint16_t> cells, int byteOffset) {
  // Drops one cell for every two bytes before the page: five cells at offset -4 lose two, and the
  // other three start at 0. When all cells are dropped the offset may still be negative, so the
  // test for an empty span must come before the copy.
  if (byteOffset < 0) {
    const std::size_t skipped = std::min(cells.size(), static_cast<std::size_t>(-byteOffset) / 2);
    cells = cells.subspan(skipped);
    byteOffset += static_cast<int>(skipped) * 2;
  }
  if (cells.empty() || byteOffset >= kPageBytes) return;
  kit::CopyCellsToVideo(cells, static_cast<std::size_t>(byteOffset));
}

}  // namespace

// count must not exceed the buffer's size; it is not checked here.
void FillCellWords(std::span<std::uint16_t> buffer, std::size_t count, std::uint16_t cell) {
  std::fill_n(buffer.begin(), count, cell);
}

// Decodes one token and moves index and cellPos past it. The first word's high byte selects the
// form and its low byte is the count; a word of neither kind is itself one cell. A repeat of 80
// takes two words and gives 80 cells. When the stream is too short, nothing is written and both
// positions stay put. A count of 0 still moves index, so the callers' loops cannot stand still.
bool DecodeSQZToken(int& index, std::span<const std::uint8_t> stream, int& cellPos, int base) {
  if (!HasWords(stream, index, 1)) return false;
  const std::uint16_t first = Word(stream, index);
  const std::uint8_t kind = static_cast<std::uint8_t>(first >> 8);
  const int count = first & 0xFF;
  std::array<std::uint16_t, kSqzMaxRun> cells{};
  const int at = base + 2 * cellPos;
  if (kind == kSqzRepeat) {
    if (!HasWords(stream, index, 2)) return false;
    FillCellWords(cells, static_cast<std::size_t>(count), Word(stream, index + 1));
    WriteCells(std::span(cells).first(static_cast<std::size_t>(count)), at);
    index += 2;
    cellPos += count;
  } else if (kind == kSqzLiteralRun) {
    // A literal run takes its head word plus one word per cell, hence count + 1.
    if (!HasWords(stream, index, count + 1)) return false;
    for (int i = 0; i < count; ++i) cells[static_cast<std::size_t>(i)] = Word(stream, index + 1 + i);
    WriteCells(std::span(cells).first(static_cast<std::size_t>(count)), at);
    index += count + 1;
    cellPos += count;
  } else {
    WriteCells(std::span(&first, 1), at);
    index += 1;
    cellPos += 1;
  }
  return true;
}

bool DecodeSQZScreen(int& index, std::span<const std::uint8_t> stream, int screenType) {
  index = 1;
  int cellPos = 0;
  const int base = SqzStartOffset(screenType);
  const int cellCount = SqzScreenCells(screenType);
  if (cellCount == 0) {
    kit::RaiseWindowError(static_cast<std::int8_t>(screenType), "Unknown Screen Type in SQZ file.");
    return false;
  }
  // One run of cells across row ends; the last token is written
  // whole even when it passes the cell count.
  while (cellPos < cellCount) {
    if (!DecodeSQZToken(index, stream, cellPos, base)) return false;
  }
  return true;
}

bool DecodeSQZWindow(int& index, std::span<const std::uint8_t> stream, int left, int top, int right,
                     int bottom) {
  // Unlike a full screen, a window starts a new token on every row: cells that a run holds beyond
  // the width are not carried to the next row. Row 5 and left 10 give the base 4 * 160 + 9 * 2 =
  // 658.
  const int width = right - left + 1;
  index = 1;
  for (int row = top; row <= bottom; ++row) {
    int cellPos = 0;
    // Signed: a row or column of 0 starts before the page (clipped).
    const int base = (row - 1) * 160 + (left - 1) * 2;
    while (cellPos < width) {
      if (!DecodeSQZToken(index, stream, cellPos, base)) return false;
    }
  }
  return true;
}

void ShowSQZKind3(std::span<const std::uint8_t> image) {
  // All header bytes read below lie within this length.
  if (image.size() < kSqz3HeaderBytes) return;
  const bool hasMenu = (image[kSqz3Flags] & kSqz3MenuFlagBit) != 0;
  const std::uint8_t menuAttr = image[kSqz3MenuAttr];
  const int border = image[kSqz3Border];
  const int top = image[kSqz3Top];
  const int left = image[kSqz3Left];
  const int bottom = image[kSqz3Bottom];
  const int right = image[kSqz3Right];
  const std::span<const std::uint8_t> stream = image.subspan(kSqz3HeaderBytes);
  int index = 1;
  bool complete;
  if (IsSqz3FullScreen(top, left, bottom, right)) {
    complete = DecodeSQZScreen(index, stream, kSqzScreen24);
    PaintSQZBorder(border, kSqzScreen24);
  } else {
    complete = DecodeSQZWindow(index, stream, left, top, right, bottom);
  }
  // Set even when the stream ran out, so that the part already drawn shows its intended
  // backgrounds.
  SetBlinkMode(image[kSqz3ModeControl]);
  // The menu rectangle follows the last consumed token; a stream
  // that ran out has none (invariant 1).
  if (!hasMenu || !complete) return;
  const std::size_t at = WordByte(index);
  if (at + kSqz3MenuRectBytes > stream.size()) return;
  // The stream stores top, left, bottom, right, while the menu takes left, top, right, bottom,
  // hence the crossed indexes.
  kit::RunLightBarMenu(stream[at + 1], stream[at], stream[at + 3], stream[at + 2], menuAttr);
}

void ShowSQZKind4(std::span<const std::uint8_t> image) {
  if (image.size() < kSqz4HeaderBytes) return;
  const std::uint8_t menuAttr = image[kSqz4MenuAttr];
  const bool hasMenu = image[kSqz4MenuFlag] != 0;
  const int border = image[kSqz4Border];
  const int screenType = image[kSqz4ScreenType];
  // The stream lies where the header says, cut to the image.
  const std::size_t streamStart = std::min<std::size_t>(kit::GetU16Le(image, kSqz4StreamOffset), image.size());
  // The start is cut to the image first, so this subtraction cannot wrap below zero; a length
  // running past the end is shortened to what is there.
  const std::size_t streamBytes =
      std::min<std::size_t>(kit::GetU16Le(image, kSqz4StreamLength), image.size() - streamStart);
  const std::span<const std::uint8_t> stream = image.subspan(streamStart, streamBytes);
  int index = 1;
  if (screenType == kSqzWindow) {
    (void)DecodeSQZWindow(index, stream, image[kSqz4Left], image[kSqz4Top], image[kSqz4Right],
                          image[kSqz4Bottom]);
  } else {
    (void)DecodeSQZScreen(index, stream, screenType);
    PaintSQZBorder(border, screenType);
  }
  SetBlinkMode(image[kSqz4BrightFlag] != 0 ? kModeBrightBackgrounds : kModeBlink);
  // The rectangle comes from the header, not from the end of the stream, so the menu runs even
  // after incomplete decoding; this is why the decoders' results are dropped above.
  if (hasMenu) {
    kit::RunLightBarMenu(image[kSqz4MenuLeft], image[kSqz4MenuTop], image[kSqz4MenuRight],
                         image[kSqz4MenuBottom], menuAttr);
  }
}

// An image of another kind draws nothing and reports nothing.
void ShowSQZ(std::span<const std::uint8_t> image) {
  const std::uint8_t kind = GetSQZKind(image);
  if (kind == kSqzKind3) ShowSQZKind3(image);
  if (kind == kSqzKind4) ShowSQZKind4(image);
}

}  // namespace screens
