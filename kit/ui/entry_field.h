// The editor of one entry field: what it holds, where its cursor stands,
// and what each key does to it. No screen here: data entry (kit/
// data_entry.h) draws the field and runs the editor over its fields.
//
// Kinds:
//   text  width characters, kept with trailing blanks;
//   date  the 8-character date field of the kit's date format, its
//         separators fixed (kit/base/dates.h);
//   real  width characters of a signed number with up to decimals
//         decimals, shown right-aligned with exactly decimals decimals.
//
// Editor keys (the cursor stands on a position 0 .. width, width being the
// place just behind the field):
//   a character  text: written at the cursor, which moves on (overtyping,
//                or in insert mode pushing the rest right; refused when
//                the field is full or the cursor is behind it);
//                date: a digit or blank fills the digit position at the
//                cursor (on a separator: the one after it); the separator
//                typed where one stands steps over it;
//                real: digits, sign, "." and blank as in text, and the
//                first character typed after entering the field empties it
//   Backspace    the character before the cursor goes (text and real: the
//                rest moves left; date: that digit becomes blank)
//   Del          the character at the cursor goes, likewise
//   Left, Right  one position; Home: the first; End: behind the last
//                non-blank character
//   Ins          switches insert mode (for every field of the entry)
// A key that would break the field's picture or kind is refused and
// changes nothing. Characters are those of 20h-7Eh, or 20h-FFh with
// AllowAllChars; a picture narrows them per position:
//   "A"                a letter, turned into a capital;
//   the user character a character of the user set, as typed;
//   anything else, or past the picture's end: no narrowing.
#ifndef KIT_UI_ENTRY_FIELD_H_
#define KIT_UI_ENTRY_FIELD_H_

#include <optional>
#include <string>
#include <string_view>

#include "kit/console/keyboard.h"

namespace kit {

enum class FieldKind { kText, kDate, kReal };

struct FieldRules {
  FieldKind kind = FieldKind::kText;
  int width = 1;       // text and real (1 to 80); a date field is 8 wide
  int decimals = 0;    // real
  std::string picture;  // text
  char userChar = '\0';  // the picture character that stands for userSet; '\0' for none
  std::string userSet;
  bool required = false;  // cannot be left blank, nor (date) incomplete
  bool masked = false;    // shown as "*" up to its last non-blank character
  bool allowAllChars = false;
};

enum class EditResult {
  kEdited,   // the key changed the field or moved its cursor
  kRefused,  // an editor key that the field does not take here
  kNotMine,  // not an editor key (Enter, Tab, Esc, Up, Down, F1 ...)
};

class EntryField {
 public:
  static EntryField ForText(FieldRules rules, std::string_view value);
  static EntryField ForDate(FieldRules rules, std::string_view value);
  static EntryField ForReal(FieldRules rules, double value);

  // Cursor to the first position; a real field empties at the next
  // character typed.
  void Begin();

  EditResult Edit(KeyPress key, bool& insertMode);

  // True when the field may be left: required fields are not blank, a date
  // is blank or valid, a real is a number that fits. Then a real is shown
  // anew in its standard form. False leaves the field as it is.
  bool Finish();

  const std::string& Text() const { return text_; }  // width characters
  std::string Shown() const;                         // what the screen shows
  int Cursor() const { return cursor_; }
  int Width() const { return static_cast<int>(text_.size()); }
  const FieldRules& Rules() const { return rules_; }

  // The number a real field shows; nullopt when it shows no number.
  std::optional<double> RealValue() const;

 private:
  EntryField(FieldRules rules, std::string text) : rules_(std::move(rules)), text_(std::move(text)) {}

  EditResult Type(std::uint8_t ch, bool insertMode);
  EditResult TypeDate(std::uint8_t ch);
  EditResult Remove(int at);
  bool Takes(std::uint8_t ch, int at) const;
  bool FitsPicture(const std::string& text) const;
  bool IsSeparator(int at) const;

  FieldRules rules_;
  std::string text_;
  int cursor_ = 0;
  bool fresh_ = false;  // a real field empties at the next character typed
};

// A real as a field of width with decimals shows it: right-aligned, or
// width asterisks when it does not fit.
std::string FormatReal(double value, int width, int decimals);

// The number a real field's text holds: blanks, an optional sign, digits,
// and a "." with up to decimals digits; all blank gives 0. nullopt for
// anything else.
std::optional<double> ParseReal(std::string_view text, int decimals);

}  // namespace kit

#endif  // KIT_UI_ENTRY_FIELD_H_
