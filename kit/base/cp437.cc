/*
 * Converts between code page 437 bytes, Unicode and UTF-8. Glyph is the single source of the
 * mapping: the forward direction calls it directly, and the reverse table is computed from it, so
 * the two cannot drift apart. Cp437ToUtf8 chains the forward lookup with AppendUtf8; DecodeUtf8
 * takes one character at a time and gives its length, which tells a caller where the next one
 * starts.
 */
#include "kit/base/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kit {
namespace {

// The glyphs of 00h-1Fh and 7Fh-FFh; 20h-7Eh are ASCII.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00-07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08-0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10-17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18-1F
};

// Indexed by byte minus 7Fh: 7Fh is entry 0 and FFh entry 128, hence 129 entries.
constexpr std::array<char32_t, 129> kHigh = {
    0x2302,                                                          // 7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};

constexpr char32_t Glyph(std::uint8_t ch) {
  if (ch < 0x20) return kLow[ch];
  if (ch < 0x7F) return ch;
  return kHigh[ch - 0x7F];
}

// Unicode -> byte for every byte but 00h, sorted by code for lookup.
using ReverseTable = std::array<std::pair<char32_t, std::uint8_t>, 255>;

// Byte b fills entry b - 1 before sorting. Byte 00h is left out because it shows the same blank as
// 20h; with both present, a search for a space would find 00h first.
constexpr ReverseTable MakeReverse() {
  ReverseTable table{};
  for (int byte = 1; byte <= 0xFF; ++byte) table[static_cast<std::size_t>(byte - 1)] = {Glyph(static_cast<std::uint8_t>(byte)), static_cast<std::uint8_t>(byte)};
  std::sort(table.begin(), table.end());
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) { return Glyph(ch); }

std::optional<std::uint8_t> UnicodeToCp437(char32_t code) {
  static constexpr ReverseTable kReverse = MakeReverse();
  // Code 0 is not in the table and becomes a space, matching the blank glyph of byte 00h.
  if (code == 0) return 0x20;
  // The search pair carries byte 0, which no entry has, so it sorts just before an entry with the
  // same code and lower_bound lands on that entry. Control codes are not found: 0Ah as a byte is
  // the glyph 25D9h, so U+000A gives nullopt.
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), std::pair<char32_t, std::uint8_t>{code, 0});
  if (it == kReverse.end() || it->first != code) return std::nullopt;
  return it->second;
}

// The caller must pass a valid code point, as surrogates and values above 10FFFFh are not checked
// here. Example: 2591h takes the three-byte branch and gives E2 96 91.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // A minimum only: a byte outside ASCII can grow to three bytes, and the string then extends
  // itself.
  out.reserve(text.size());
  for (const char ch : text) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}

// The result is nullopt both at the end of the text and for a malformed sequence; a caller that
// must tell them apart compares at with the size.
std::optional<DecodedUtf8> DecodeUtf8(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(text[at]);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if (lead < 0x80) return DecodedUtf8{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte (80h to BFh) or F8h and above cannot start a character.
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes would be read.
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // The lower bound refuses overlong forms: C0 80 decodes to 0, below the 80h that two bytes
  // require. ED A0 80 decodes to D800h and is refused as a surrogate.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return DecodedUtf8{code, length};
}

}  // namespace kit
