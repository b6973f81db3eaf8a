// Code page 437, the character set of the text page, and Unicode.
//
// Every byte 01h-FFh has the glyph the PC's character generator draws for
// it, including the control range 01h-1Fh (smileys, card suits, arrows) and
// 7Fh (a house). Byte 00h is drawn blank and maps to a space. The mapping is
// one to one over 01h-FFh, so text typed on a Unicode terminal comes back to
// the same bytes.
#ifndef KIT_BASE_CP437_H_
#define KIT_BASE_CP437_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The Unicode character a cell's byte shows.
char32_t Cp437ToUnicode(std::uint8_t ch);

// The byte that shows code; nullopt when code page 437 has no such glyph.
// U+0000 and U+0020 both give 20h.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code);

// Appends code as UTF-8. Requires: code is a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t code);

// Code page 437 text as UTF-8, byte by byte through Cp437ToUnicode.
std::string Cp437ToUtf8(std::string_view text);

// Decodes the UTF-8 sequence at text[at]; the code and its length in
// bytes, or nullopt for a malformed or truncated sequence.
struct DecodedUtf8 {
  char32_t code;
  std::size_t length;
};
std::optional<DecodedUtf8> DecodeUtf8(std::string_view text, std::size_t at);

}  // namespace kit

#endif  // KIT_BASE_CP437_H_
