/*
 * Checks the entry field editor from the outside: a key script is parsed into key presses, each
 * press goes to the field's Edit, and the text, the cursor and the verdict of Finish are compared
 * with expected values. One table drives text, date and real fields through the same steps, with
 * small builders supplying their rules. The remaining tests cover masking, the insert flag that
 * the caller owns, the conversion between text and numbers, and the date separator that follows
 * the COUNTRY environment variable.
 */
#include "kit/ui/entry_field.h"

#include <gtest/gtest.h>

#include "kit/console/key_script.h"
#include "support/scoped_env.h"

namespace kit {
namespace {

// Applies the keys of a key script to the field, from Begin on.
void Type(EntryField& field, std::string_view keys, bool& insertMode) {
  // A script that does not parse fails the test and leaves this helper before Begin, so a typing
  // error in a table row shows as a parse message and not as a puzzling field content.
  const ParsedKeyScript parsed = ParseKeyScript(keys);
  ASSERT_EQ(parsed.error, "");
  field.Begin();
  // The result of Edit is dropped on purpose: refused keys are part of many rows and show up as
  // unchanged text and cursor. The flag goes in by reference, so an {Ins} lasts for the keys
  // behind it.
  for (const KeyScriptItem& item : parsed.items) field.Edit(item.key, insertMode);
}

// The user set has digits and letters but no punctuation, which is why "ab-c" loses its dash under
// a picture of "|" places. Without a picture the set does not restrict typing: the masking test
// enters a blank.
FieldRules Text(int width, std::string picture = "") {
  FieldRules rules;
  rules.width = width;
  rules.picture = std::move(picture);
  rules.userChar = '|';
  rules.userSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return rules;
}

FieldRules Date(bool required = false) {
  FieldRules rules;
  rules.required = required;
  return rules;
}

// The width covers the whole shown number, sign, point and decimals included: 12345 with two
// decimals needs eight characters and is refused in a field of five.
FieldRules Real(int width, int decimals, bool required = false) {
  FieldRules rules;
  rules.width = width;
  rules.decimals = decimals;
  rules.required = required;
  return rules;
}

// One row of the table: the starting value, the keys, and what must hold before and after Finish.
// Real rows leave initial null, which is fine because only the text and date builders read it.
struct EditCase {
  const char* name;
  FieldKind kind;
  FieldRules rules;
  const char* initial;  // text and date fields
  double initialReal;   // real fields
  const char* keys;
  const char* text;     // what the field holds afterwards
  // Counts from 0 and may equal the width, when the cursor stands behind the last character:
  // "abcd" typed into three columns ends at 3.
  int cursor;
  bool acceptable;      // Finish
  const char* finished;  // the text after Finish (real fields are shown anew); nullptr: unchanged
};

class EntryFieldTest : public ::testing::Test {
 protected:
  // Keeps a COUNTRY set on the machine from choosing the date format; the table expects month, day
  // and year with slashes.
  testing::ScopedEnv country_{"COUNTRY", nullptr};
};

TEST_F(EntryFieldTest, EditorTable) {
  FieldRules allChars = Text(4);
  allChars.allowAllChars = true;
  FieldRules requiredText = Text(4);
  requiredText.required = true;
  // Expected texts have the field's full width, so trailing blanks count. In the date backspace
  // row three presses take the 8, the 0 and, across the slash, the 0 of the day, which leaves
  // "06/3 /  " and the cursor at 4. In the last picture row Del would pull the 1 onto the place
  // that needs a letter, so "A1" stays. In "real blank is zero" the blank empties the 7 shown, and
  // Finish then takes the field as 0.
  const EditCase kCases[] = {
      // Text: typing, overtyping, insert mode, deleting, the field's end.
      {"typing", FieldKind::kText, Text(5), "", 0, "abc", "abc  ", 3, true, nullptr},
      {"overtyping", FieldKind::kText, Text(5), "hello", 0, "{Home}J", "Jello", 1, true, nullptr},
      {"insert mode pushes right", FieldKind::kText, Text(5), "hllo", 0, "{Right}{Ins}e", "hello", 2, true, nullptr},
      {"insert into a full field is refused", FieldKind::kText, Text(5), "hello", 0, "{Ins}x", "hello", 0, true, nullptr},
      {"backspace", FieldKind::kText, Text(5), "", 0, "abc{Backspace}", "ab   ", 2, true, nullptr},
      {"backspace inside", FieldKind::kText, Text(5), "abcde", 0, "{End}{Left}{Left}{Backspace}", "abde ", 2, true, nullptr},
      {"backspace at the start is refused", FieldKind::kText, Text(3), "abc", 0, "{Backspace}", "abc", 0, true, nullptr},
      {"del", FieldKind::kText, Text(5), "abcde", 0, "{Del}", "bcde ", 0, true, nullptr},
      {"typing past the end is refused", FieldKind::kText, Text(3), "", 0, "abcd", "abc", 3, true, nullptr},
      {"a longer value is cut to the width", FieldKind::kText, Text(3), "abcdef", 0, "", "abc", 0, true, nullptr},
      {"high characters need AllowAllChars", FieldKind::kText, Text(4), "", 0, "aü", "a   ", 1, true, nullptr},
      {"AllowAllChars", FieldKind::kText, allChars, "", 0, "aü", "a\x81  ", 2, true, nullptr},
      {"required text left blank", FieldKind::kText, requiredText, "", 0, "", "    ", 0, false, nullptr},
      {"required text typed", FieldKind::kText, requiredText, "", 0, "x", "x   ", 1, true, nullptr},
      // Pictures: "A" takes a letter as a capital, "|" a character of the user set.
      {"picture capitalises its letter", FieldKind::kText, Text(8, "A|||||||"), "", 0, "abc1", "Abc1    ", 4, true, nullptr},
      {"picture refuses a digit first", FieldKind::kText, Text(8, "A|||||||"), "", 0, "1a2", "A2      ", 2, true, nullptr},
      {"picture refuses punctuation", FieldKind::kText, Text(8, "A|||||||"), "", 0, "ab-c", "Abc     ", 3, true, nullptr},
      {"picture refuses a shift that breaks it", FieldKind::kText, Text(8, "A|||||||"), "", 0, "a1{Home}{Del}", "A1      ", 0, true, nullptr},
      // Dates: fixed separators, digits fill, a typed separator steps over its own.
      {"date digits only", FieldKind::kDate, Date(), "", 0, "063008", "06/30/08", 8, true, nullptr},
      {"date with separators", FieldKind::kDate, Date(), "", 0, "06/30/08", "06/30/08", 8, true, nullptr},
      {"date untouched is blank", FieldKind::kDate, Date(), "", 0, "", "  /  /  ", 0, true, nullptr},
      {"date shows its value", FieldKind::kDate, Date(), "12/31/99", 0, "", "12/31/99", 0, true, nullptr},
      {"date refused: no such day", FieldKind::kDate, Date(), "", 0, "063108", "06/31/08", 8, false, nullptr},
      {"date refused: incomplete", FieldKind::kDate, Date(), "", 0, "0630", "06/30/  ", 5, false, nullptr},
      {"date refused: required and blank", FieldKind::kDate, Date(true), "", 0, "", "  /  /  ", 0, false, nullptr},
      {"date refuses a letter", FieldKind::kDate, Date(), "", 0, "06x30", "06/30/  ", 5, false, nullptr},
      {"date refuses a separator on a digit", FieldKind::kDate, Date(), "", 0, "6/", "6 /  /  ", 1, false, nullptr},
      {"date backspace skips separators", FieldKind::kDate, Date(), "", 0, "063008{Backspace}{Backspace}{Backspace}", "06/3 /  ", 4, false, nullptr},
      {"date overtyped", FieldKind::kDate, Date(), "06/30/08", 0, "07", "07/30/08", 2, true, nullptr},
      // Reals: the first character empties the field; signed, with the given decimals.
      {"real typed", FieldKind::kReal, Real(12, 2), nullptr, 0, "1234.5", "1234.5      ", 6, true, "     1234.50"},
      {"real shows its value", FieldKind::kReal, Real(12, 2), nullptr, 12.5, "", "       12.50", 0, true, "       12.50"},
      {"real first key empties", FieldKind::kReal, Real(12, 2), nullptr, 12.5, "-3", "-3          ", 2, true, "       -3.00"},
      {"real refuses a letter", FieldKind::kReal, Real(12, 2), nullptr, 0, "12a", "12          ", 2, true, "       12.00"},
      {"real refused: too many decimals", FieldKind::kReal, Real(12, 2), nullptr, 0, "1.234", "1.234       ", 5, false, nullptr},
      {"real refused: sign inside", FieldKind::kReal, Real(12, 2), nullptr, 0, "1-2", "1-2         ", 3, false, nullptr},
      {"real refused: does not fit", FieldKind::kReal, Real(5, 2), nullptr, 0, "12345", "12345", 5, false, nullptr},
      {"real blank is zero", FieldKind::kReal, Real(6, 2), nullptr, 7, " ", "      ", 1, true, "  0.00"},
      {"real required and blank", FieldKind::kReal, Real(6, 2, true), nullptr, 7, " ", "      ", 1, false, nullptr},
  };
  for (const EditCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EntryField field = c.kind == FieldKind::kText   ? EntryField::ForText(c.rules, c.initial)
                       : c.kind == FieldKind::kDate ? EntryField::ForDate(c.rules, c.initial)
                                                    : EntryField::ForReal(c.rules, c.initialReal);
    // Starts anew for each row, so that an {Ins} in one row cannot change how the next one types.
    bool insertMode = false;
    Type(field, c.keys, insertMode);
    EXPECT_EQ(field.Text(), c.text);
    EXPECT_EQ(field.Cursor(), c.cursor);
    // Text and cursor are compared before this call because Finish rewrites an accepted real
    // field: "1234.5" at the left becomes "1234.50" at the right.
    EXPECT_EQ(field.Finish(), c.acceptable);
    // A null finished text also serves the refused rows: a failed Finish must leave the typed
    // characters as they were, ready for correction.
    EXPECT_EQ(field.Text(), c.finished ? c.finished : c.text);
  }
}

TEST_F(EntryFieldTest, MaskedFieldShowsStarsButHoldsTheText) {
  FieldRules rules = Text(10);
  rules.masked = true;
  EntryField field = EntryField::ForText(rules, "");
  bool insertMode = false;
  Type(field, "se cret", insertMode);
  EXPECT_EQ(field.Text(), "se cret   ");
  // Seven typed characters give seven stars, the blank inside included, while the three unused
  // places stay blank.
  EXPECT_EQ(field.Shown(), "*******   ");
}

TEST_F(EntryFieldTest, InsertModeIsSharedAndEditorIgnoresFormKeys) {
  EntryField field = EntryField::ForText(Text(4), "");
  bool insertMode = false;
  // Ins counts as edited although no character changes; its effect is the flag, which belongs to
  // the caller and so can outlive this field.
  EXPECT_EQ(field.Edit(ExtendedKey(kScanIns), insertMode), EditResult::kEdited);
  EXPECT_TRUE(insertMode);
  for (const KeyPress key : {CharKey(kKeyEnter), CharKey(kKeyEsc), CharKey(kKeyTab), ExtendedKey(kScanUp),
                             ExtendedKey(kScanDown), ExtendedKey(kScanF9)}) {
    // These keys must come back as not the field's own, even with insert mode on, so that the
    // caller can act on them.
    EXPECT_EQ(field.Edit(key, insertMode), EditResult::kNotMine);
  }
}

TEST_F(EntryFieldTest, RealValuesAreExactDecimalConversions) {
  EXPECT_EQ(ParseReal("  1234.50", 2), 1234.5);
  EXPECT_EQ(ParseReal("-0.10", 2), -0.1);
  EXPECT_EQ(ParseReal("+7", 2), 7.0);
  EXPECT_EQ(ParseReal(".5", 2), 0.5);
  EXPECT_EQ(ParseReal("", 2), 0.0);
  EXPECT_EQ(ParseReal("1.", 0), 1.0);
  // The second argument limits the digits behind the point, not the point itself: with 0 allowed,
  // "1." passes and "1.5" does not.
  EXPECT_EQ(ParseReal("1.5", 0), std::nullopt);
  EXPECT_EQ(ParseReal("-", 2), std::nullopt);
  EXPECT_EQ(ParseReal("1 2", 2), std::nullopt);
  EXPECT_EQ(FormatReal(-0.0, 6, 2), "  0.00");
  // 1234567.00 needs ten characters. A number wider than its six columns becomes all stars, so no
  // cut-off digits can pass for a value.
  EXPECT_EQ(FormatReal(1234567.0, 6, 2), "******");
}

TEST_F(EntryFieldTest, DateFieldFollowsTheCountrysSeparator) {
  // Set before the field is built and kept through Finish, so the whole life of the field sees the
  // same country.
  testing::ScopedEnv german{"COUNTRY", "49"};
  EntryField field = EntryField::ForDate(Date(), "");
  bool insertMode = false;
  Type(field, "30.06.08", insertMode);
  EXPECT_EQ(field.Text(), "30.06.08");
  // Acceptance also proves the order of the parts: read month first, 30 would be no month and
  // Finish would refuse.
  EXPECT_TRUE(field.Finish());
}

}  // namespace
}  // namespace kit
