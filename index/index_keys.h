// Index keys: what a program's key maker delivers, how the engine turns it
// into the stored key, and the small text routines used for keys, file names
// and messages.
//
// A key maker (kit::KeyMaker) returns the key of the record in its buffer.
// Every key of one index has the same length KeyLen (1 to 100), counted
// after the transform; a key of another length is error 216 wherever the
// engine meets it. Stored keys (index_format.h) are the key maker's result
// passed through the index's transform:
//   " SOUNDEX"     the SoundexLength-character Soundex code;
//   " DESCENDING"  every byte complemented (255 - b), which reverses the order;
//   neither        the result unchanged.
// With both options the Soundex code applies and is not complemented.
//
// Keys compare as counted byte strings: unsigned bytes over the common
// length, then the shorter first (CompareKeys).
#ifndef INDEX_INDEX_KEYS_H_
#define INDEX_INDEX_KEYS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace idx {

inline constexpr int SoundexLength = 4;

// The stored form of the current record's key for the index at active
// position order of area: its key maker's result, transformed.
// Requires: that position is open.
std::string MakeKey(int area, int order);

// MakeKey, refusing a key whose length is not the index's KeyLen: error 216
// with KeyLengthText(KeyLen, key, the index's full name, tag).
std::string MakeCheckedKey(int area, int order, std::string_view tag);

// The transform of a key maker result (soundex wins over descending).
std::string TransformKey(std::string_view key, bool soundex, bool descending);

// The SoundexLength-character Soundex code of s: its first character as it
// is (upper-cased when a letter), then up to three code digits, "0"-filled.
// The code of the empty text is "0000".
std::string SoundexKey(std::string_view s);

// s with every byte complemented; same length.
std::string InvertKey(std::string_view s);

// s with a to z turned into A to Z; every other byte unchanged.
std::string AsciiUpper(std::string_view s);

// n copies of ch (n <= 0 gives the empty text).
std::string CharString(char ch, int n);

// True for the capital letters A to Z.
bool InAlphaSet(char ch);

// The decimal text of value right-aligned with blanks in width characters;
// width 0, or a number wider than width, gives the digits alone.
std::string NumToStr(std::int32_t value, int width);

// <0, 0, >0 as a is less than, equal to or greater than b (counted unsigned
// byte strings).
int CompareKeys(std::string_view a, std::string_view b);

// The same order on n bytes at a and b (keys of one length): below 0, 0 or
// above 0. Compares eight bytes at a time, as big-endian words.
inline int CompareKeyBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  for (; n >= sizeof(std::uint64_t); n -= sizeof(std::uint64_t), a += sizeof(std::uint64_t), b += sizeof(std::uint64_t)) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x == y) continue;
    if constexpr (std::endian::native == std::endian::little) {
      x = __builtin_bswap64(x);
      y = __builtin_bswap64(y);
    }
    return x < y ? -1 : 1;
  }
  for (; n > 0; --n, ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
  }
  return 0;
}

// The text of error 216: "Incorrect key length returned by user defined key
// maker." CR LF "Expected Length= " + keyLen in 3 columns, CR LF, "Key= [" +
// key + "] " + indexName + tag.
std::string KeyLengthText(int keyLen, std::string_view key, std::string_view indexName, std::string_view tag);

}  // namespace idx

#endif  // INDEX_INDEX_KEYS_H_
