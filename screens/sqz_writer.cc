/*
 * Packs the cells into a token stream first and builds the file around it afterwards, because the
 * kind-4 header records the stream's length. EncodeSQZ checks its input and lays out the header,
 * EncodeStream cuts the cells into stretches, and EncodeStretch turns each stretch into repeats,
 * single cells and literal runs. Bytes are appended in file order.
 */
#include "screens/sqz_writer.h"

#include <cassert>
#include <span>

#include "kit/base/bytes.h"
#include "screens/sqz_format.h"

namespace screens {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutWord(Bytes& out, std::uint16_t word) {
  out.push_back(static_cast<std::uint8_t>(word));
  out.push_back(static_cast<std::uint8_t>(word >> 8));
}

// count must not exceed 255, or it would spill into the kind byte; a repeat of 3 gives FF03h.
std::uint16_t TokenWord(std::uint8_t kind, std::size_t count) {
  return static_cast<std::uint16_t>((kind << 8) | count);
}

// Cells that only a repeat or a literal run can carry.
bool NeedsEscape(std::uint16_t cell) {
  // Written bare, the cell 0041h would be read back as the start of a literal run of 65 words.
  const std::uint8_t attr = static_cast<std::uint8_t>(cell >> 8);
  return attr == kSqzRepeat || attr == kSqzLiteralRun;
}

std::size_t RunLength(std::span<const std::uint16_t> cells, std::size_t at) {
  // Needs at < cells.size(). The cap splits long runs: 300 equal cells become repeats of 255 and
  // 45.
  std::size_t n = 1;
  while (at + n < cells.size() && n < kSqzMaxRun && cells[at + n] == cells[at]) ++n;
  return n;
}

bool RepeatPays(std::span<const std::uint16_t> cells, std::size_t at) {
  const std::size_t run = RunLength(cells, at);
  // A repeat costs two words, so three cells save one and a plain pair saves nothing. A pair that
  // needs escaping does gain, since a literal run adds a word of its own.
  return run >= 3 || (run == 2 && NeedsEscape(cells[at]));
}

// One stretch of cells that may share tokens: a window row, or a whole
// full screen.
void EncodeStretch(std::span<const std::uint16_t> cells, Bytes& out) {
  std::size_t at = 0;
  while (at < cells.size()) {
    if (RepeatPays(cells, at)) {
      const std::size_t run = RunLength(cells, at);
      PutWord(out, TokenWord(kSqzRepeat, run));
      PutWord(out, cells[at]);
      at += run;
    } else if (!NeedsEscape(cells[at])) {
      PutWord(out, cells[at++]);
    } else {
      // A literal run costs one word per cell, as singles do, so it takes
      // every cell up to the next repeat worth making.
      std::size_t count = 0;
      while (at + count < cells.size() && count < kSqzMaxRun && !RepeatPays(cells, at + count)) ++count;
      // count is at least 1, since the first branch ruled out a repeat at this cell, so the outer
      // loop always advances. The cells 0041h, 0742h and three of 0743h give 0002h 0041h 0742h,
      // then FF03h 0743h.
      PutWord(out, TokenWord(kSqzLiteralRun, count));
      for (std::size_t i = 0; i < count; ++i) PutWord(out, cells[at + i]);
      at += count;
    }
  }
}

Bytes EncodeStream(const SqzScreen& screen) {
  Bytes stream;
  const std::span<const std::uint16_t> cells(screen.cells);
  const auto rowCells = static_cast<std::size_t>(SqzRowCells(screen));
  if (IsFullScreen(screen)) {
    EncodeStretch(cells, stream);
  } else {
    // Two rows of ten equal cells make two repeats of 10; one repeat of 20 would be painted whole
    // from the first row. rowCells must be positive for the loop to advance, which EncodeSQZ
    // asserts through the cell count.
    for (std::size_t at = 0; at < cells.size(); at += rowCells) EncodeStretch(cells.subspan(at, rowCells), stream);
  }
  return stream;
}

std::uint8_t Byte(int value) {
  assert(value >= 0 && value <= 255);
  return static_cast<std::uint8_t>(value);
}

}  // namespace

bool IsFullScreen(const SqzScreen& screen) {
  if (screen.kind == kSqzKind3) {
    return IsSqz3FullScreen(screen.top, screen.left, screen.bottom, screen.right);
  }
  return screen.screenType != kSqzWindow;
}

int SqzScreenCellCount(const SqzScreen& screen) {
  if (!IsFullScreen(screen)) {
    const int rows = screen.bottom - screen.top + 1;
    const int width = screen.right - screen.left + 1;
    // Both factors are tested because two negative ones would multiply to a positive count.
    return rows > 0 && width > 0 ? rows * width : 0;
  }
  return screen.kind == kSqzKind3 ? kSqz3FullScreenCells : SqzScreenCells(screen.screenType);
}

int SqzRowCells(const SqzScreen& screen) {
  return IsFullScreen(screen) ? 80 : screen.right - screen.left + 1;
}

std::vector<std::uint8_t> EncodeSQZ(const SqzScreen& screen) {
  assert(screen.kind == kSqzKind3 || screen.kind == kSqzKind4);
  assert(SqzScreenCellCount(screen) > 0);
  assert(screen.cells.size() == static_cast<std::size_t>(SqzScreenCellCount(screen)));
  const Bytes stream = EncodeStream(screen);
  Bytes out;
  if (screen.kind == kSqzKind3) {
    out.assign(kSqz3HeaderBytes, 0);
    out[0] = kSqzSignature;
    out[1] = kSqzKind3;
    out[kSqz3Top] = Byte(screen.top);
    out[kSqz3Left] = Byte(screen.left);
    out[kSqz3Bottom] = Byte(screen.bottom);
    out[kSqz3Right] = Byte(screen.right);
    out[kSqz3Border] = screen.border;
    out[kSqz3MenuAttr] = screen.menuAttr;
    out[kSqz3ModeControl] = screen.brightBackgrounds ? kModeBrightBackgrounds : kModeBlink;
    out[kSqz3Flags] = screen.hasMenu ? kSqz3MenuFlagBit : 0;
    out.insert(out.end(), stream.begin(), stream.end());
    // Kind 3 stores no stream length, so the menu rectangle must directly follow the last token,
    // ahead of any padding.
    if (screen.hasMenu) {
      for (int value : {screen.menuTop, screen.menuLeft, screen.menuBottom, screen.menuRight}) {
        out.push_back(Byte(value));
      }
    }
    // The loader reads a 34-byte header buffer for every kind and refuses
    // shorter files; the display never reads the padding.
    if (out.size() < kSqzHeaderReadBytes) out.resize(kSqzHeaderReadBytes, 0);
    return out;
  }
  // Below 65502 bytes, the GET offset of 34 plus the stream size still fits in 16 bits.
  assert(stream.size() < 0x10000 - kSqz4HeaderBytes);
  out.assign(kSqz4HeaderBytes, 0);
  out[0] = kSqzSignature;
  out[1] = kSqzKind4;
  kit::PutU16Le(out, kSqz4StreamOffset, static_cast<std::uint16_t>(kSqz4HeaderBytes));
  kit::PutU16Le(out, kSqz4StreamLength, static_cast<std::uint16_t>(stream.size()));
  kit::PutU16Le(out, kSqz4GetOffset, static_cast<std::uint16_t>(kSqz4HeaderBytes + stream.size()));
  kit::PutU16Le(out, kSqz4GetLength, 0);
  out[kSqz4ScreenType] = screen.screenType;
  out[kSqz4Top] = Byte(screen.top);
  out[kSqz4Left] = Byte(screen.left);
  out[kSqz4Bottom] = Byte(screen.bottom);
  out[kSqz4Right] = Byte(screen.right);
  out[kSqz4Border] = screen.border;
  out[kSqz4BrightFlag] = screen.brightBackgrounds ? 1 : 0;
  out[kSqz4MenuTop] = Byte(screen.menuTop);
  out[kSqz4MenuLeft] = Byte(screen.menuLeft);
  out[kSqz4MenuBottom] = Byte(screen.menuBottom);
  out[kSqz4MenuRight] = Byte(screen.menuRight);
  out[kSqz4MenuFlag] = screen.hasMenu ? 1 : 0;
  out[kSqz4MenuAttr] = screen.menuAttr;
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

}  // namespace screens
