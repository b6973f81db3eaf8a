/*
 * Edits one field as text of fixed width. A factory sets the text to its width and each edit keeps
 * that length, so Width() is read from the text itself. Edit sends a key to typing, removal or
 * cursor movement; text and real edits are made on a copy that replaces the text only if it fits
 * the picture. The user of a field calls Begin on entering it and Finish before leaving it, and
 * reads the value afterwards.
 */
#include "kit/ui/entry_field.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "kit/base/dates.h"
#include "kit/base/text.h"

namespace kit {
namespace {

constexpr int kDateWidth = 8;
constexpr int kMaxWidth = 80;

bool IsDigit(std::uint8_t ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(std::uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsRealChar(std::uint8_t ch) { return IsDigit(ch) || ch == '-' || ch == '+' || ch == '.' || ch == ' '; }

int ClampWidth(int width) { return std::clamp(width, 1, kMaxWidth); }

}  // namespace

std::string FormatReal(double value, int width, int decimals) {
  if (value == 0) value = 0;  // no "-0.00"
  char buffer[400];
  // snprintf widens the result rather than cutting it to width, so an overlong length means no
  // fit: 12345.678 in width 7 with 2 decimals needs 8 places and gives seven asterisks.
  const int length = std::snprintf(buffer, sizeof buffer, "%*.*f", width, std::clamp(decimals, 0, 15), value);
  if (length < 0 || length > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<double> ParseReal(std::string_view text, int decimals) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  bool negative = false;
  // from_chars accepts no plus sign, so the sign is taken off by hand.
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  const auto digitsOnly = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return IsDigit(static_cast<std::uint8_t>(c)); });
  };
  // At least one digit must stand on either side of the point: "5." and ".5" pass, "." does not.
  // The digit test also keeps out "1e5" and "inf", which from_chars would read.
  if (!digitsOnly(whole) || !digitsOnly(fraction) || whole.size() + fraction.size() == 0) return std::nullopt;
  // Extra decimals are refused, not rounded: "1.255" fails with 2 decimals.
  if (static_cast<int>(fraction.size()) > decimals) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative && value != 0 ? -value : value;
}

EntryField EntryField::ForText(FieldRules rules, std::string_view value) {
  rules.kind = FieldKind::kText;
  rules.width = ClampWidth(rules.width);
  std::string text(value.substr(0, static_cast<std::size_t>(rules.width)));
  text.resize(static_cast<std::size_t>(rules.width), ' ');
  return EntryField(std::move(rules), std::move(text));
}

EntryField EntryField::ForDate(FieldRules rules, std::string_view value) {
  rules.kind = FieldKind::kDate;
  rules.width = kDateWidth;
  rules.picture = BlankDate();  // the separators' places
  std::string text = rules.picture;
  // Digits are copied place by place and anything else is left blank: "12-3x/99" becomes "12/3
  // /99".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i < value.size() && IsDigit(static_cast<std::uint8_t>(value[i]))) text[i] = value[i];
  }
  return EntryField(std::move(rules), std::move(text));
}

EntryField EntryField::ForReal(FieldRules rules, double value) {
  rules.kind = FieldKind::kReal;
  rules.width = ClampWidth(rules.width);
  // Leaves room for a digit and the point: width 5 allows 3 decimals at most, as in "0.000".
  rules.decimals = std::clamp(rules.decimals, 0, std::max(0, rules.width - 2));
  std::string text = FormatReal(value, rules.width, rules.decimals);
  return EntryField(std::move(rules), std::move(text));
}

void EntryField::Begin() {
  cursor_ = 0;
  fresh_ = rules_.kind == FieldKind::kReal;
}

bool EntryField::IsSeparator(int at) const {
  return rules_.kind == FieldKind::kDate && at >= 0 && at < Width() && rules_.picture[static_cast<std::size_t>(at)] != ' ';
}

bool EntryField::Takes(std::uint8_t ch, int at) const {
  if (ch < 0x20 || (!rules_.allowAllChars && ch > 0x7E)) return false;
  if (rules_.kind == FieldKind::kReal) return IsRealChar(ch);
  if (at >= static_cast<int>(rules_.picture.size())) return true;
  const char slot = rules_.picture[static_cast<std::size_t>(at)];
  if (slot == 'A') return IsLetter(ch);
  if (rules_.userChar != '\0' && slot == rules_.userChar) return rules_.userSet.find(static_cast<char>(ch)) != std::string::npos;
  return true;
}

bool EntryField::FitsPicture(const std::string& text) const {
  if (rules_.kind != FieldKind::kText) return true;
  for (std::size_t at = 0; at < text.size() && at < rules_.picture.size(); ++at) {
    // Blanks fit every slot, as padding must. The whole text is checked because an insertion or
    // removal shifts characters into other slots: with picture "A" and text "X1", deleting the X
    // would put the 1 in the letter slot, so it is refused.
    if (text[at] != ' ' && !Takes(static_cast<std::uint8_t>(text[at]), static_cast<int>(at))) return false;
  }
  return true;
}

EditResult EntryField::TypeDate(std::uint8_t ch) {
  if (cursor_ >= Width()) return EditResult::kRefused;
  int at = cursor_;
  // With the cursor on the separator at 2, "/" only moves it to 3, while a digit is written at 3
  // and leaves it at 4.
  if (IsSeparator(at)) {
    if (ch == static_cast<std::uint8_t>(rules_.picture[static_cast<std::size_t>(at)])) {
      ++cursor_;
      return EditResult::kEdited;
    }
    ++at;
  }
  if (at >= Width() || !(IsDigit(ch) || ch == ' ')) return EditResult::kRefused;
  text_[static_cast<std::size_t>(at)] = static_cast<char>(ch);
  cursor_ = at + 1;
  return EditResult::kEdited;
}

EditResult EntryField::Type(std::uint8_t ch, bool insertMode) {
  if (rules_.kind == FieldKind::kDate) return TypeDate(ch);
  // Tested before the field is emptied, so a character refused here leaves the old number
  // standing.
  if (!Takes(ch, fresh_ ? 0 : cursor_)) return EditResult::kRefused;
  if (fresh_) {
    text_.assign(text_.size(), ' ');
    cursor_ = 0;
  }
  if (cursor_ >= Width()) return EditResult::kRefused;
  if (rules_.kind == FieldKind::kText && static_cast<std::size_t>(cursor_) < rules_.picture.size() &&
      rules_.picture[static_cast<std::size_t>(cursor_)] == 'A') {
    ch = static_cast<std::uint8_t>(UpperStr(std::string(1, static_cast<char>(ch)))[0]);
  }
  std::string changed = text_;
  if (insertMode) {
    // Inserting needs a blank last place to drop, so no typed character falls off the end: X at
    // place 1 of "ab " gives "aXb".
    if (changed.back() != ' ') return EditResult::kRefused;
    changed.pop_back();
    changed.insert(static_cast<std::size_t>(cursor_), 1, static_cast<char>(ch));
  } else {
    changed[static_cast<std::size_t>(cursor_)] = static_cast<char>(ch);
  }
  if (!FitsPicture(changed)) return EditResult::kRefused;
  text_ = std::move(changed);
  ++cursor_;
  return EditResult::kEdited;
}

EditResult EntryField::Remove(int at) {
  if (at < 0 || at >= Width()) return EditResult::kRefused;
  if (rules_.kind == FieldKind::kDate) {
    if (IsSeparator(at)) return EditResult::kRefused;
    text_[static_cast<std::size_t>(at)] = ' ';
    return EditResult::kEdited;
  }
  std::string changed = text_;
  changed.erase(static_cast<std::size_t>(at), 1);
  changed.push_back(' ');
  if (!FitsPicture(changed)) return EditResult::kRefused;
  text_ = std::move(changed);
  return EditResult::kEdited;
}

EditResult EntryField::Edit(KeyPress key, bool& insertMode) {
  EditResult result = EditResult::kRefused;
  if (key.ch != 0) {
    switch (key.ch) {
      case kKeyEnter:
      case kKeyTab:
      case kKeyEsc:
        return EditResult::kNotMine;
      case kKeyBackspace: {
        // In a date, Backspace steps over a separator: from cursor 3 it blanks the digit at 1 and
        // puts the cursor there.
        int at = cursor_ - 1;
        if (IsSeparator(at)) --at;
        result = Remove(at);
        if (result == EditResult::kEdited) cursor_ = at;
        break;
      }
      default:
        result = Type(key.ch, insertMode);
    }
  } else {
    switch (key.scan) {
      case kScanLeft:
        if (cursor_ > 0) --cursor_, result = EditResult::kEdited;
        break;
      case kScanRight:
        if (cursor_ < Width()) ++cursor_, result = EditResult::kEdited;
        break;
      case kScanHome:
        cursor_ = 0, result = EditResult::kEdited;
        break;
      case kScanEnd:
        // Separators count as non-blank, so in the blank date "  /  /  " End goes to 6.
        cursor_ = static_cast<int>(RTrim(text_).size()), result = EditResult::kEdited;
        break;
      case kScanDel:
        result = Remove(cursor_);
        break;
      case kScanIns:
        insertMode = !insertMode, result = EditResult::kEdited;
        break;
      default:
        return EditResult::kNotMine;
    }
  }
  // Moving the cursor first thus keeps a real's number for editing; a refused key leaves the field
  // to be emptied by the next character.
  if (result == EditResult::kEdited) fresh_ = false;
  return result;
}

bool EntryField::Finish() {
  switch (rules_.kind) {
    case FieldKind::kText:
      return !(rules_.required && RTrim(text_).empty());
    case FieldKind::kDate:
      if (text_ == rules_.picture) return !rules_.required;
      return ValidDate(text_);
    case FieldKind::kReal: {
      if (rules_.required && RTrim(text_).empty()) return false;
      // All blanks parse as 0, so a real that is not required comes out as zero.
      const std::optional<double> value = ParseReal(text_, rules_.decimals);
      if (!value) return false;
      std::string shown = FormatReal(*value, Width(), rules_.decimals);
      // A number can parse and still not fit: "1234" in width 5 with 2 decimals needs "1234.00".
      if (shown.find('*') != std::string::npos) return false;
      text_ = std::move(shown);
      return true;
    }
  }
  return false;
}

std::string EntryField::Shown() const {
  if (!rules_.masked) return text_;
  std::string shown(text_.size(), ' ');
  // Blanks between characters are masked too: "a b  " shows as "***  ".
  std::fill_n(shown.begin(), RTrim(text_).size(), '*');
  return shown;
}

std::optional<double> EntryField::RealValue() const {
  if (rules_.kind != FieldKind::kReal) return std::nullopt;
  return ParseReal(text_, rules_.decimals);
}

}  // namespace kit
