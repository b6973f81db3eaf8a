/*
 * Checks the key script parser with two tables: scripts that parse, compared through a compact
 * text form of their items, and scripts that fail, compared by their exact message. A failed parse
 * must give the place of the trouble and no items at all, so that nobody acts on half a script.
 */
#include "kit/console/key_script.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using Kind = KeyScriptItem::Kind;

std::string Describe(const std::vector<KeyScriptItem>& items) {
  std::string text;
  for (const KeyScriptItem& item : items) {
    if (!text.empty()) text += ' ';
    switch (item.kind) {
      case Kind::kDump: text += "dump"; break;
      case Kind::kIdle: text += "idle" + std::to_string(item.idleCalls); break;
      case Kind::kKey:
        // A zero character marks an extended key, which is told by its scan code: F10 becomes
        // "0+68", while Enter becomes "13".
        text += item.key.ch ? std::to_string(item.key.ch) : "0+" + std::to_string(item.key.scan);
    }
  }
  return text;
}

TEST(KeyScriptTest, Syntax) {
  struct Case { const char* script; const char* items; };
  // Line breaks in a script type nothing, so Enter has to be written by name. In "{{}" the doubled
  // brace types one "{", and the "}" left over stands for itself.
  constexpr Case kCases[] = {
      {"ab", "97 98"},
      {"a\r\nb\n", "97 98"},
      {"{Enter}{Esc}{Tab}{Backspace}", "13 27 9 8"},
      {"{F1}{F3}{F9}{F10}", "0+59 0+61 0+67 0+68"},
      {"{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}",
       "0+72 0+80 0+75 0+77 0+71 0+79 0+73 0+81 0+82 0+83"},
      {"{enter}{f10}{DUMP}", "13 0+68 dump"},
      {"{Idle 3}{F10}{Idle 0}", "idle3 0+68 idle0"},
      {"{{}", "123 125"},
      {"}", "125"},
      {"ü╔", "129 201"},  // UTF-8 in the script types code page 437 bytes
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    const ParsedKeyScript parsed = ParseKeyScript(c.script);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(Describe(parsed.items), c.items);
  }
}

// The error paths follow: each names what is wrong and where.
TEST(KeyScriptTest, ErrorsNameTheirPlace) {
  struct Case { const char* script; const char* error; };
  // Lines and columns count from 1, and a line break starts the columns again. An unclosed brace
  // is reported where it opens, and the end of the line closes the search for its partner.
  constexpr Case kCases[] = {
      {"ab{Foo}", "unknown key name \"{Foo}\" at line 1, column 3"},
      {"x\n{F11}", "unknown key name \"{F11}\" at line 2, column 1"},
      {"{Idle x}", "unknown key name \"{Idle x}\" at line 1, column 1"},
      {"{Idle -1}", "unknown key name \"{Idle -1}\" at line 1, column 1"},
      {"{Enter", "unclosed \"{\" at line 1, column 1"},
      {"{Ent\ner}", "unclosed \"{\" at line 1, column 1"},
      {"a\xFF", "malformed UTF-8 at line 1, column 2"},
      {"€", "a character that code page 437 cannot type at line 1, column 1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    const ParsedKeyScript parsed = ParseKeyScript(c.script);
    EXPECT_EQ(parsed.error, c.error);
    EXPECT_TRUE(parsed.items.empty());
  }
}

}  // namespace
}  // namespace kit
