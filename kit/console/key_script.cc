/*
 * Turns the text of a key script into a list of items in one pass from left to right.
 * ParseKeyScript handles plain characters and line ends itself and passes what stands between
 * braces to BraceItem, which tries the key names, then F keys, Dump and Idle. The first error ends
 * the pass: the items are dropped and the error text says what was wrong and where, so a caller
 * gets no half-read script.
 */
#include "kit/console/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "kit/base/cp437.h"

namespace kit {
namespace {

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", CharKey(kKeyEnter)},     {"Esc", CharKey(kKeyEsc)},
    {"Tab", CharKey(kKeyTab)},         {"Backspace", CharKey(kKeyBackspace)},
    {"Del", ExtendedKey(kScanDel)},    {"Ins", ExtendedKey(kScanIns)},
    {"Home", ExtendedKey(kScanHome)},  {"End", ExtendedKey(kScanEnd)},
    {"PgUp", ExtendedKey(kScanPgUp)},  {"PgDn", ExtendedKey(kScanPgDn)},
    {"Up", ExtendedKey(kScanUp)},      {"Down", ExtendedKey(kScanDown)},
    {"Left", ExtendedKey(kScanLeft)},  {"Right", ExtendedKey(kScanRight)},
};

constexpr int kMaxIdleCalls = 1000000;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The casts matter because std::tolower is undefined for negative values, which a char from a
  // UTF-8 byte can have.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits, so "12x" fails because end stops at the x. from_chars accepts a
  // leading minus, which is why callers check the range themselves.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The item that the braces' contents name, or nullopt.
std::optional<KeyScriptItem> BraceItem(std::string_view inside) {
  for (const NamedKey& named : kNamedKeys) {
    if (SameIgnoringCase(inside, named.name)) return KeyScriptItem{KeyScriptItem::Kind::kKey, named.key};
  }
  if (inside.size() >= 2 && (inside[0] == 'F' || inside[0] == 'f')) {
    if (const std::optional<int> n = Number(inside.substr(1)); n && *n >= 1 && *n <= 10) {
      // F1 to F10 have consecutive scan codes, so F10 gives 59 + 10 - 1 = 68. F11 fails the range
      // check and ends as an unknown name.
      return KeyScriptItem{KeyScriptItem::Kind::kKey, ExtendedKey(static_cast<std::uint8_t>(kScanF1 + *n - 1))};
    }
  }
  if (SameIgnoringCase(inside, "Dump")) return KeyScriptItem{KeyScriptItem::Kind::kDump};
  if (inside.size() > 5 && SameIgnoringCase(inside.substr(0, 5), "Idle ")) {
    if (const std::optional<int> n = Number(inside.substr(5)); n && *n >= 0 && *n <= kMaxIdleCalls) {
      return KeyScriptItem{KeyScriptItem::Kind::kIdle, {0, 0}, *n};
    }
  }
  return std::nullopt;
}

}  // namespace

ParsedKeyScript ParseKeyScript(std::string_view text) {
  ParsedKeyScript parsed;
  int line = 1;
  std::size_t lineStart = 0;
  // Columns count bytes, not characters: after a two-byte character at the start of a line, the
  // next one is at column 3.
  auto fail = [&](std::size_t at, std::string what) {
    parsed.items.clear();
    parsed.error = what + " at line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
    return parsed;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const char ch = text[at];
    if (ch == '\n' || ch == '\r') {
      // In a CR LF pair the CR only moves lineStart and the LF adds the line, so the pair counts
      // once.
      if (ch == '\n') ++line;
      lineStart = ++at;
      continue;
    }
    if (ch == '{') {
      if (at + 1 < text.size() && text[at + 1] == '{') {
        parsed.items.push_back({KeyScriptItem::Kind::kKey, CharKey('{')});
        at += 2;
        continue;
      }
      // Stopping at a line end too reports a missing "}" at its own "{", instead of pairing it
      // with a brace on a later line.
      const std::size_t close = text.find_first_of("}\r\n", at + 1);
      if (close == std::string_view::npos || text[close] != '}') return fail(at, "unclosed \"{\"");
      const std::optional<KeyScriptItem> item = BraceItem(text.substr(at + 1, close - at - 1));
      if (!item) return fail(at, "unknown key name \"" + std::string(text.substr(at, close - at + 1)) + "\"");
      parsed.items.push_back(*item);
      at = close + 1;
      continue;
    }
    const std::optional<DecodedUtf8> decoded = DecodeUtf8(text, at);
    if (!decoded) return fail(at, "malformed UTF-8");
    const std::optional<std::uint8_t> byte = UnicodeToCp437(decoded->code);
    // Code 0 is refused because a key with character 0 means an extended key.
    if (!byte || decoded->code == 0) return fail(at, "a character that code page 437 cannot type");
    parsed.items.push_back({KeyScriptItem::Kind::kKey, CharKey(*byte)});
    at += decoded->length;
  }
  return parsed;
}

}  // namespace kit
