#include "index/index_keys.h"

#include <algorithm>
#include <cassert>

#include "index/index_error.h"
#include "index/index_state.h"
#include "kit/error/error_codes.h"

namespace idx {

namespace {

// One code digit per capital letter A to Z.
constexpr std::string_view kSoundexCodes = "01230120022455012623010202";

// The letter indexes the table directly, so callers must test it with InAlphaSet first; 'C' gives
// index 2 and code '2'.
char SoundexCode(char letter) { return kSoundexCodes[static_cast<std::size_t>(letter - 'A')]; }

}  // namespace

std::string MakeKey(int area, int order) {
  IndexDescriptor* index = SlotOf(area, order);
  assert(index != nullptr && index->KeyMaker != nullptr);
  return TransformKey(index->KeyMaker(), index->SoundexKeys, index->DescendingKeys);
}

std::string MakeCheckedKey(int area, int order, std::string_view tag) {
  std::string key = MakeKey(area, order);
  const IndexDescriptor& index = *SlotOf(area, order);
  // The length is tested after the transform, so a Soundex index passes only with a KeyLen of 4,
  // however long the key maker's text is.
  if (key.size() != index.KeyLen) RaiseIndexError(kit::kSizeMismatch, KeyLengthText(index.KeyLen, key, index.IndexFile.Name(), tag));
  return key;
}

std::string TransformKey(std::string_view key, bool soundex, bool descending) {
  if (soundex) return SoundexKey(key);
  if (descending) return InvertKey(key);
  return std::string(key);
}

std::string SoundexKey(std::string_view s) {
  const std::string upper = AsciiUpper(s);
  std::string result(SoundexLength, '0');
  if (upper.empty()) return result;
  result[0] = upper[0];
  char last = InAlphaSet(upper[0]) ? SoundexCode(upper[0]) : '0';
  std::size_t j = 1;
  for (std::size_t i = 1; i < upper.size() && j < result.size(); ++i) {
    if (!InAlphaSet(upper[i])) continue;  // passed over; keeps last
    const char code = SoundexCode(upper[i]);
    // A repeated code is dropped until a different one intervenes, and a '0' letter counts as
    // different although it is not stored: "TYMCZAK" gives T522, where CZ yields one 2 and the A
    // lets K add another.
    if (code != last) {
      if (code != '0') result[j++] = code;
      last = code;
    }
  }
  return result;
}

std::string InvertKey(std::string_view s) {
  std::string result(s);
  for (char& c : result) c = static_cast<char>(255 - static_cast<unsigned char>(c));
  return result;
}

std::string AsciiUpper(std::string_view s) {
  std::string result(s);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string CharString(char ch, int n) { return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), ch); }

bool InAlphaSet(char ch) { return ch >= 'A' && ch <= 'Z'; }

std::string NumToStr(std::int32_t value, int width) {
  std::string digits = std::to_string(value);
  if (width > 0 && digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return digits;
}

int CompareKeys(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  if (const int order = CompareKeyBytes(reinterpret_cast<const std::uint8_t*>(a.data()),
                                        reinterpret_cast<const std::uint8_t*>(b.data()), common);
      order != 0) {
    return order;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string KeyLengthText(int keyLen, std::string_view key, std::string_view indexName, std::string_view tag) {
  std::string text = "Incorrect key length returned by user defined key maker.\r\nExpected Length= ";
  text += NumToStr(keyLen, 3);
  text += "\r\nKey= [";
  text += key;
  text += "] ";
  text += indexName;
  text += tag;
  return text;
}

}  // namespace idx
