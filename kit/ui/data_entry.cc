/*
 * Collects fields in one pending list and edits them as a group. SayGet draws a field and appends
 * it, the modifiers change the last one appended, and ReadGets moves the list into an Entry, whose
 * loop offers a key to a bound key procedure, then to the current EntryField, then to the moves
 * between fields. The callers' variables are written before a key procedure runs and when Enter
 * ends the entry, so typing alone changes none of them.
 */
#include "kit/ui/data_entry.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/ui/entry_field.h"
#include "kit/ui/text_window.h"

namespace kit {

std::string PictureUserSet;
char PictureUserChar = '\0';

namespace {

constexpr std::uint8_t kShiftTabScan = 15;

struct Get {
  int column;  // of the field
  int row;
  std::uint8_t attr;
  std::string* text = nullptr;  // a text or date field
  double* real = nullptr;       // a real field
  FieldRules rules;
};

struct DataEntry {
  std::uint8_t promptAttr = ColourAttr(7, 0);
  std::uint8_t fieldAttr = ColourAttr(0, 7);
  bool allowAllChars = false;
  std::vector<Get> gets;  // registered since the last ReadGets
  std::array<KeyProcedure, 256> keyProcedures{};
  std::array<bool, 256> running{};
  int runningProcedures = 0;
  bool endReadGets = false;  // asked for by the innermost running key procedure
};

DataEntry entry;

EntryField FieldOf(const Get& get) {
  if (get.real != nullptr) return EntryField::ForReal(get.rules, *get.real);
  if (get.rules.kind == FieldKind::kDate) return EntryField::ForDate(get.rules, *get.text);
  return EntryField::ForText(get.rules, *get.text);
}

void DrawField(const Get& get, const EntryField& field) { PutText(get.column, get.row, field.Shown(), get.attr); }

void Register(int column, int row, std::string_view prompt, std::string* text, double* real, FieldRules rules) {
  PutText(column, row, prompt, entry.promptAttr);
  Get get{column + static_cast<int>(prompt.size()), row, entry.fieldAttr, text, real, std::move(rules)};
  const EntryField field = FieldOf(get);
  DrawField(get, field);
  MoveCursor(get.column + field.Width(), row);
  entry.gets.push_back(std::move(get));
}

Get* LastGet() { return entry.gets.empty() ? nullptr : &entry.gets.back(); }

void Store(const Get& get, const EntryField& field) {
  if (get.real != nullptr) {
    // Text that is no number, such as "1-" half typed when a key procedure starts, leaves the real
    // variable as it was.
    if (const std::optional<double> value = field.RealValue()) *get.real = *value;
  } else {
    *get.text = field.Text();
  }
}

// One ReadGets: its fields, which is current, and the insert mode.
class Entry {
 public:
  // The character rules are taken here and not in SayGet, so a PictureUserSet or AllowAllChars set
  // after registering still counts. The fields are built afresh from the variables' present
  // values.
  explicit Entry(std::vector<Get> gets) : gets_(std::move(gets)) {
    for (Get& get : gets_) {
      get.rules.allowAllChars = entry.allowAllChars;
      get.rules.userChar = PictureUserChar;
      get.rules.userSet = PictureUserSet;
      fields_.push_back(FieldOf(get));
    }
  }

  void Run() {
    DrawAll();
    SetCursorVisible(true);
    fields_[0].Begin();
    for (;;) {
      const Get& get = gets_[current_];
      MoveCursor(get.column + fields_[current_].Cursor(), get.row);
      const KeyPress key = ReadKeyPress();
      if (key.ch == 0) {
        // Procedures come before the field editor, so binding an arrow or Del takes that key from
        // the editor.
        const KeyOutcome outcome = RunKeyProcedure(key.scan);
        if (outcome == KeyOutcome::kEndEntry) return;
        if (outcome == KeyOutcome::kGoOn) continue;
      }
      const EditResult result = fields_[current_].Edit(key, insertMode_);
      if (result == EditResult::kEdited) DrawField(get, fields_[current_]);
      if (result != EditResult::kNotMine) continue;
      if (key.ch == kKeyEnter) {
        if (!Leave()) continue;
        if (current_ + 1 < gets_.size()) {
          MoveTo(current_ + 1);
        } else if (const std::optional<std::size_t> open = FirstUnacceptable()) {
          // Up from the first of three fields reaches the last without visiting the second, so
          // Enter there checks them all and goes to the first one that fails.
          MoveTo(*open);
        } else {
          StoreAll();
          return;
        }
      } else if (key.ch == kKeyTab || (key.ch == 0 && key.scan == kScanDown)) {
        if (Leave()) MoveTo((current_ + 1) % gets_.size());
      } else if (key.ch == 0 && (key.scan == kScanUp || key.scan == kShiftTabScan)) {
        // Adding the size first keeps the unsigned index from wrapping below zero: from field 0 of
        // 3, (0 + 3 - 1) % 3 is 2.
        if (Leave()) MoveTo((current_ + gets_.size() - 1) % gets_.size());
      }
    }
  }

 private:
  void DrawAll() const {
    for (std::size_t i = 0; i < gets_.size(); ++i) DrawField(gets_[i], fields_[i]);
  }

  void MoveTo(std::size_t index) {
    current_ = index;
    fields_[current_].Begin();
  }

  bool Leave() {
    EntryField& field = fields_[current_];
    const bool acceptable = field.Finish();
    if (!acceptable) field.Begin();
    DrawField(gets_[current_], field);
    return acceptable;
  }

  std::optional<std::size_t> FirstUnacceptable() {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (!fields_[i].Finish()) return i;
      DrawField(gets_[i], fields_[i]);
    }
    return std::nullopt;
  }

  void StoreAll() const {
    for (std::size_t i = 0; i < gets_.size(); ++i) Store(gets_[i], fields_[i]);
  }

  enum class KeyOutcome { kNotBound, kGoOn, kEndEntry };

  // A key pressed again inside its own procedure counts as not bound and goes to the field editor.
  // The fields are not reloaded afterwards, so what the procedure assigns to their variables is
  // not shown, and a later StoreAll can write the fields' text over it; after EndReadGets this
  // entry stores nothing more.
  KeyOutcome RunKeyProcedure(std::uint8_t scan) {
    const KeyProcedure procedure = entry.keyProcedures[scan];
    if (procedure == nullptr || entry.running[scan]) return KeyOutcome::kNotBound;
    StoreAll();
    bool ended = false;
    {
      // The destructor also runs when an exception leaves the procedure, so the key does not stay
      // marked as running.
      struct Running {
        std::uint8_t scan;
        bool outerEnd;  // a running outer procedure's own request
        // Starts each procedure without a request and keeps the outer one's: if an outer procedure
        // has called EndReadGets and then reads fields of its own, a key procedure run there
        // neither inherits nor loses that request.
        explicit Running(std::uint8_t s) : scan(s), outerEnd(std::exchange(entry.endReadGets, false)) {
          entry.running[scan] = true;
          ++entry.runningProcedures;
        }
        ~Running() {
          entry.running[scan] = false;
          --entry.runningProcedures;
          entry.endReadGets = outerEnd;
          entry.gets.clear();  // fields the procedure registered and did not read
        }
      } running(scan);
      procedure();
      // Read before the block closes, since the destructor puts the outer request back.
      ended = entry.endReadGets;
    }
    if (ended) return KeyOutcome::kEndEntry;
    DrawAll();
    SetCursorVisible(true);
    return KeyOutcome::kGoOn;
  }

  std::vector<Get> gets_;
  std::vector<EntryField> fields_;
  std::size_t current_ = 0;
  bool insertMode_ = false;
};

}  // namespace

void SetColors(int promptForeground, int promptBackground, int fieldForeground, int fieldBackground) {
  entry.promptAttr = ColourAttr(promptForeground, promptBackground);
  entry.fieldAttr = ColourAttr(fieldForeground, fieldBackground);
}

void AllowAllChars() { entry.allowAllChars = true; }

void Say(int column, int row, std::string_view text) {
  PutText(column, row, text, entry.promptAttr);
  MoveCursor(column + static_cast<int>(text.size()), row);
}

void SayGet(int column, int row, std::string_view prompt, std::string& variable, int fieldType, int width,
            int decimals) {
  FieldRules rules;
  rules.kind = fieldType == kFieldDate ? FieldKind::kDate : FieldKind::kText;
  rules.width = width;
  rules.decimals = decimals;
  Register(column, row, prompt, &variable, nullptr, std::move(rules));
}

void SayGet(int column, int row, std::string_view prompt, double& variable, int /*fieldType*/, int width,
            int decimals) {
  FieldRules rules;
  rules.kind = FieldKind::kReal;
  rules.width = width;
  rules.decimals = decimals;
  Register(column, row, prompt, nullptr, &variable, std::move(rules));
}

void RequireLastGet() {
  if (Get* get = LastGet()) get->rules.required = true;
}

void PICTURE(std::string_view pictureTemplate) {
  // Pictures for date and real fields are ignored; a date field's picture holds its separators.
  if (Get* get = LastGet(); get && get->rules.kind == FieldKind::kText) get->rules.picture = pictureTemplate;
}

void MaskLastGet() {
  if (Get* get = LastGet()) {
    get->rules.masked = true;
    // Register has already drawn the value in clear, so it is drawn over.
    DrawField(*get, FieldOf(*get));
  }
}

void ReadGets() {
  // Emptying the list first lets a key procedure register and read its own fields without touching
  // these.
  std::vector<Get> gets = std::exchange(entry.gets, {});
  if (gets.empty()) return;
  Entry(std::move(gets)).Run();
}

void SetKeyProc(std::uint8_t scanCode, KeyProcedure procedure) { entry.keyProcedures[scanCode] = procedure; }

void EndReadGets() {
  if (entry.runningProcedures > 0) entry.endReadGets = true;
}

void ResetDataEntry() {
  entry = DataEntry{};
  PictureUserSet.clear();
  PictureUserChar = '\0';
}

}  // namespace kit
