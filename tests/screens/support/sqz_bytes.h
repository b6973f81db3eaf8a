// Hand-made SQZ bytes for the tests, written from the format table and
// independent of the encoder: tokens, and the two headers.
#ifndef TESTS_SCREENS_SUPPORT_SQZ_BYTES_H_
#define TESTS_SCREENS_SUPPORT_SQZ_BYTES_H_

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace screens::testing {

using Bytes = std::vector<std::uint8_t>;

// attr must be neither 0x00 nor 0xFF: in second place those values mark a literal run and a
// repeat.
inline Bytes Single(char ch, std::uint8_t attr) { return {static_cast<std::uint8_t>(ch), attr}; }

// n may be at most 255, as it is stored in one byte: 256 would become 0.
inline Bytes Repeat(int n, char ch, std::uint8_t attr) {
  return {static_cast<std::uint8_t>(n), 0xFF, static_cast<std::uint8_t>(ch), attr};
}

// The cells follow the count and 0x00 in pairs, so here the attributes 0x00 and 0xFF can stand as
// they are. The count byte holds at most 255 cells.
inline Bytes Literal(std::initializer_list<std::pair<char, std::uint8_t>> cells) {
  Bytes bytes{static_cast<std::uint8_t>(cells.size()), 0x00};
  for (const auto& [ch, attr] : cells) {
    bytes.push_back(static_cast<std::uint8_t>(ch));
    bytes.push_back(attr);
  }
  return bytes;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes bytes;
  for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// Tokens that stand for count cells of ch in attr, in repeats of at most 255.
inline Bytes Repeats(int count, char ch, std::uint8_t attr) {
  // 2000 cells make seven tokens of 255 and one of 215, 32 bytes in all; a count of 0 gives no
  // bytes.
  Bytes bytes;
  for (; count > 0; count -= 255) {
    const Bytes token = Repeat(count < 255 ? count : 255, ch, attr);
    bytes.insert(bytes.end(), token.begin(), token.end());
  }
  return bytes;
}

struct Kind3Header {
  std::uint8_t top = 1, left = 1, bottom = 1, right = 1;
  std::uint8_t border = 0, menuAttr = 0x70, mode = 0x29, flags = 0;
};

// Adds no padding: a file that has to reach the 34 bytes of the loader's first read needs filler
// at the end of stream.
inline Bytes Kind3(const Kind3Header& h, const Bytes& stream) {
  Bytes bytes{'S', 3, h.top, h.left, h.bottom, h.right, h.border, h.menuAttr, h.mode, 0xEE, 0xEE, h.flags};
  bytes.insert(bytes.end(), stream.begin(), stream.end());
  return bytes;
}

struct Kind4Header {
  // 34 is where the header ends: 21 bytes up to screenType, then 13 fields of one byte.
  std::uint16_t streamOffset = 34;
  int streamLength = -1;  // -1: the stream's own length
  std::uint8_t screenType = 2;
  std::uint8_t top = 1, left = 1, bottom = 25, right = 80;
  std::uint8_t border = 0, bright = 0;
  std::uint8_t menuTop = 0, menuLeft = 0, menuBottom = 0, menuRight = 0, menuFlag = 0, menuAttr = 0x70;
};

// Header, then filler up to the stream offset, then the stream.
inline Bytes Kind4(const Kind4Header& h, const Bytes& stream) {
  const auto length = static_cast<std::uint16_t>(h.streamLength < 0 ? stream.size() : h.streamLength);
  // Taken from the real size of the stream, so a false streamLength does not move the GET area.
  const auto getOffset = static_cast<std::uint16_t>(h.streamOffset + stream.size());
  // Words are stored low byte first: 34 becomes 0x22, 0x00.
  Bytes bytes{'S', 4,
              static_cast<std::uint8_t>(h.streamOffset), static_cast<std::uint8_t>(h.streamOffset >> 8),
              static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
              static_cast<std::uint8_t>(getOffset), static_cast<std::uint8_t>(getOffset >> 8),
              0, 0};
  bytes.resize(21, 0xEE);  // bytes 10-20 are not read
  // The order of this list is the file layout: screenType is byte 21, bright byte 27 and menuAttr
  // byte 33.
  for (std::uint8_t b : {h.screenType, h.top, h.left, h.bottom, h.right, h.border, h.bright, h.menuTop,
                         h.menuLeft, h.menuBottom, h.menuRight, h.menuFlag, h.menuAttr}) {
    bytes.push_back(b);
  }
  // This only ever grows the header: with an offset under 34 the stream still begins at byte 34.
  if (bytes.size() < h.streamOffset) bytes.resize(h.streamOffset, 0xEE);
  bytes.insert(bytes.end(), stream.begin(), stream.end());
  return bytes;
}

}  // namespace screens::testing

#endif  // TESTS_SCREENS_SUPPORT_SQZ_BYTES_H_
