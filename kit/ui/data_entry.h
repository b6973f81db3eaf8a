// Data entry: prompts and entry fields placed on the screen, registered one
// by one with SayGet, then edited together by ReadGets.
//
// Keys in ReadGets, beyond the field editor's own (kit/ui/entry_field.h):
//   Enter               leaves the field for the next; past the last field
//                       it ends the entry (every field must be acceptable:
//                       the first one that is not becomes current again)
//   Tab, Down           the next field (from the last: the first)
//   Shift-Tab, Up       the previous field (from the first: the last)
//   Esc and other keys  nothing
//   a SetKeyProc key    runs its procedure
// A field is left only when it is acceptable: a required field is not
// blank, a date is blank or a calendar date, a real is a number that fits.
// A refused field stays current with its cursor back on its first
// position, its text as typed.
//
// Every field shows its variable's value when registered and is drawn in
// the field colours of that moment; prompts and Say texts in the prompt
// colours. Field types: kFieldText (7), kFieldDate (4: always the kit's 8-
// character date field, whatever width is passed; an empty or untouched
// blank date comes back as the blank date "  /  /  "), kFieldReal (6: a
// signed number with the given decimals). Text fields come back padded with
// blanks to their width.
#ifndef KIT_UI_DATA_ENTRY_H_
#define KIT_UI_DATA_ENTRY_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

inline constexpr int kFieldDate = 4;
inline constexpr int kFieldReal = 6;
inline constexpr int kFieldText = 7;

// The characters that the picture character PictureUserChar accepts; set
// by the programs ('\0': no such picture character).
extern std::string PictureUserSet;
extern char PictureUserChar;

// Colours (0 to 15) of later prompts, Say texts and fields. At start light
// grey on black prompts and black on light grey fields.
void SetColors(int promptForeground, int promptBackground, int fieldForeground, int fieldBackground);

// Entry fields accept every character 20h-FFh from now on (else 20h-7Eh).
void AllowAllChars();

// Writes text at (column, row) in the prompt colours; the cursor is left
// behind it.
void Say(int column, int row, std::string_view text);

// Writes the prompt at (column, row) and registers a field right behind it
// showing variable, for the next ReadGets. Requires: variable outlives that
// ReadGets. A text variable takes fieldType kFieldText or kFieldDate (any
// other type is text); a real variable is always a real field.
void SayGet(int column, int row, std::string_view prompt, std::string& variable, int fieldType, int width,
            int decimals);
void SayGet(int column, int row, std::string_view prompt, double& variable, int fieldType, int width,
            int decimals);

// Modifiers of the last registered field (nothing when there is none):
// RequireLastGet: the field cannot be left blank or, a date, incomplete.
void RequireLastGet();
// PICTURE: a template for a text field (kit/ui/entry_field.h: "A" and the
// user character).
void PICTURE(std::string_view pictureTemplate);
// MaskLastGet: the field shows "*" for what is typed (passwords).
void MaskLastGet();

// Edits every registered field (keys above) until Enter passes the last
// one, then stores each field in its variable and releases the fields.
// Returns at once when none is registered.
void ReadGets();

// While ReadGets runs, the extended key with scanCode runs procedure in a
// nested entry level: the variables already hold what the fields show, the
// procedure may register and read fields of its own (and may end the
// program), and when it returns the outer fields are drawn again and
// editing goes on with what they showed. A key's procedure does not start
// again while it runs. nullptr unbinds the key. Bindings last until
// changed.
using KeyProcedure = void (*)();
void SetKeyProc(std::uint8_t scanCode, KeyProcedure procedure);

// Called from a key procedure: the ReadGets that ran it ends when the
// procedure returns, without drawing its fields again; the variables keep
// what they hold then. Does nothing outside a key procedure.
void EndReadGets();

// Tests: no fields, no bindings, default colours, AllowAllChars off, empty
// user set.
void ResetDataEntry();

}  // namespace kit

#endif  // KIT_UI_DATA_ENTRY_H_
