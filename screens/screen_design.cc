/*
 * Turns the text of a screen design into cells of character and attribute, reading it line by line
 * as a small state machine. Directives fill the screen's header values and the table of colour
 * keys; the "text" line fixes the geometry and sizes the cell array; the text block then fills the
 * low byte of each cell and the colour block the high byte. The first error stops the reading and
 * is returned in place of the design. The stages run in one direction, so directives cannot follow
 * the text block.
 */
#include "screens/screen_design.h"

#include <cctype>
#include <charconv>
#include <map>
#include <vector>

#include "kit/base/cp437.h"
#include "screens/sqz_format.h"

namespace screens {
namespace {

// Splits a line at blanks, tabs and carriage returns. A "#" that begins a word ends the line as a
// comment, while one inside a word is kept: "rect 1 1 25 80 # all" gives five words. The results
// are views into the caller's text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    if (at >= line.size() || line[at] == '#') break;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Accepts a word only when all of it is a number that fits an int and is not negative: "12" gives
// 12, while "12x", "-1" and an overflowing value give nullopt. In base 16, "1F" gives 31.
std::optional<int> Number(std::string_view word, int base = 10) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (ec != std::errc{} || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

class DesignParser {
 public:
  // Stops at the first failed line. A last line without a newline is still read, and a newline at
  // the very end does not count as another line. Reaching the end without an error is not enough:
  // the stage must also be kDone, or the design is incomplete.
  DesignResult Parse(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && error_.empty()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      ++lineNo_;
      Line(text.substr(at, end - at));
      at = end + 1;
    }
    if (error_.empty() && stage_ != Stage::kDone) {
      // Indexed by the stage in which the text ended, so the four messages must stay in the order
      // of the first four Stage values.
      constexpr const char* kMissing[] = {"no \"text\" block", "the text block is short", "no \"colours\" block",
                                          "the colour block is short"};
      error_ = std::string("end of design: ") + kMissing[static_cast<int>(stage_)];
    }
    if (!error_.empty()) return {std::nullopt, error_};
    return {design_, {}};
  }

 private:
  enum class Stage { kDirectives, kText, kBetween, kColours, kDone };

  // Keeps the first message, which names the line where the trouble began.
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = "line " + std::to_string(lineNo_) + ": " + what;
  }

  void Line(std::string_view line) {
    // Block rows bypass Words, because blanks and "#" are ordinary cells there. Outside the
    // blocks, empty lines and comments are skipped, even after the colour block.
    if (stage_ == Stage::kText || stage_ == Stage::kColours) return BlockRow(line);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return;
    if (stage_ == Stage::kDone) return Fail("nothing may follow the colour block");
    if (stage_ == Stage::kBetween) {
      if (words.size() == 1 && words[0] == "colours") {
        stage_ = Stage::kColours;
        row_ = 0;
        return;
      }
      return Fail("expected \"colours\"");
    }
    Directive(words);
  }

  void Directive(const std::vector<std::string_view>& words) {
    const std::string_view name = words[0];
    // Demands exactly count numbers after the directive's name, each from 0 to 255; one value too
    // many is refused like one too few.
    auto numbers = [&](std::size_t count) -> std::optional<std::vector<int>> {
      if (words.size() != count + 1) return std::nullopt;
      std::vector<int> values;
      for (std::size_t i = 1; i <= count; ++i) {
        const std::optional<int> value = Number(words[i]);
        if (!value || *value > 255) return std::nullopt;
        values.push_back(*value);
      }
      return values;
    };
    SqzScreen& s = design_.screen;
    if (name == "kind") {
      const auto v = numbers(1);
      if (!v || ((*v)[0] != 3 && (*v)[0] != 4)) return Fail("kind must be 3 or 4");
      s.kind = static_cast<std::uint8_t>((*v)[0]);
      haveKind_ = true;
    } else if (name == "type") {
      const auto v = numbers(1);
      // Type 0 is let through before the cell count is asked for; other types pass when
      // SqzScreenCells gives them a count.
      if (!v || ((*v)[0] != 0 && SqzScreenCells((*v)[0]) == 0)) return Fail("screen type must be 0, 1, 2, 3, 4 or 6");
      s.screenType = static_cast<std::uint8_t>((*v)[0]);
      haveType_ = true;
    } else if (name == "rect") {
      const auto v = numbers(4);
      if (!v) return Fail("rect takes top, left, bottom and right (0-255)");
      s.top = (*v)[0];
      s.left = (*v)[1];
      s.bottom = (*v)[2];
      s.right = (*v)[3];
      haveRect_ = true;
    } else if (name == "border") {
      const auto v = numbers(1);
      if (!v || (*v)[0] > 15) return Fail("border must be 0-15");
      s.border = static_cast<std::uint8_t>((*v)[0]);
    } else if (name == "backgrounds") {
      if (words.size() != 2 || (words[1] != "bright" && words[1] != "blink")) {
        return Fail("backgrounds must be bright or blink");
      }
      s.brightBackgrounds = words[1] == "bright";
    } else if (name == "menu") {
      constexpr const char* kUsage = "menu takes top, left, bottom, right and a two-digit hex attribute";
      if (words.size() != 6 || words[5].size() != 2) return Fail(kUsage);
      const std::optional<int> attr = Number(words[5], 16);
      int values[4];
      for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int> value = Number(words[i + 1]);
        if (!value || !attr) return Fail(kUsage);
        values[i] = *value;
      }
      // Rows and columns count from 1 and both edges belong to the rectangle, so top may equal
      // bottom and left may equal right.
      if (values[0] < 1 || values[0] > values[2] || values[2] > 25 || values[1] < 1 || values[1] > values[3] ||
          values[3] > 80) {
        return Fail("the menu rectangle must lie on the 80 x 25 page");
      }
      s.hasMenu = true;
      s.menuTop = values[0];
      s.menuLeft = values[1];
      s.menuBottom = values[2];
      s.menuRight = values[3];
      s.menuAttr = static_cast<std::uint8_t>(*attr);
    } else if (name == "colour") {
      if (words.size() != 3 || words[1].size() != 1 || words[2].size() != 2) {
        return Fail("colour takes a key character and a two-digit hex attribute");
      }
      const char key = words[1][0];
      const std::optional<int> attr = Number(words[2], 16);
      if (!attr || key == '|' || static_cast<unsigned char>(key) > 0x7E) {
        return Fail("colour takes a key character and a two-digit hex attribute");
      }
      // A second declaration is refused rather than replacing the first, which would silently
      // recolour the cells using that key.
      if (colours_.count(key)) return Fail(std::string("colour key ") + key + " declared twice");
      colours_[key] = static_cast<std::uint8_t>(*attr);
    } else if (name == "text") {
      if (words.size() != 1) return Fail("\"text\" stands alone on its line");
      StartText();
    } else {
      Fail("unknown directive \"" + std::string(name) + "\"");
    }
  }

  // Geometry is complete when the text block begins.
  void StartText() {
    SqzScreen& s = design_.screen;
    if (!haveKind_) return Fail("no kind before the text block");
    if (!haveRect_) return Fail("no rect before the text block");
    if (s.kind == kSqzKind4 && !haveType_) return Fail("kind 4 needs a screen type");
    if (s.kind == kSqzKind3 && haveType_) return Fail("kind 3 has no screen type");
    // Kind 3 has no type directive, so its type is filled in here, before the geometry is worked
    // out.
    if (s.kind == kSqzKind3) s.screenType = kSqzScreen24;
    if (IsFullScreen(s)) {
      design_.width = 80;
      design_.height = SqzScreenCellCount(s) / 80;
      // A page row is 160 bytes, 80 cells of two bytes, so the start offset gives the row: an
      // offset of 320 would be 320 / 160 + 1 = row 3.
      design_.pageTop = SqzStartOffset(s.kind == kSqzKind3 ? kSqzScreen24 : s.screenType) / 160 + 1;
      design_.pageLeft = 1;
    } else {
      if (s.top < 1 || s.top > s.bottom || s.bottom > 25 || s.left < 1 || s.left > s.right || s.right > 80) {
        return Fail("the window must lie on the 80 x 25 page");
      }
      // Both edges are inside the window: columns 10 to 19 make a width of 19 - 10 + 1 = 10.
      design_.width = s.right - s.left + 1;
      design_.height = s.bottom - s.top + 1;
      design_.pageTop = s.top;
      design_.pageLeft = s.left;
    }
    // The array gets its full size before either block, so BlockRow can index it by row and column
    // without growing it.
    s.cells.assign(static_cast<std::size_t>(design_.width * design_.height), 0);
    stage_ = Stage::kText;
    row_ = 0;
  }

  // One "|...|" row of the text or colour block.
  void BlockRow(std::string_view line) {
    // Takes off the carriage return of a CR LF line end, which would otherwise hide the closing
    // bar.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < 2 || line.front() != '|' || line.back() != '|') return Fail("a block row is framed by \"|\"");
    // Cuts just the outer bars; a "|" further in remains a character of the row.
    line = line.substr(1, line.size() - 2);
    std::vector<char32_t> chars;
    for (std::size_t at = 0; at < line.size();) {
      // The width is counted in decoded characters, not bytes: a box-drawing character takes three
      // bytes in UTF-8 but fills one cell.
      const std::optional<kit::DecodedUtf8> ch = kit::DecodeUtf8(line, at);
      if (!ch) return Fail("malformed UTF-8");
      chars.push_back(ch->code);
      at += ch->length;
    }
    if (chars.size() != static_cast<std::size_t>(design_.width)) {
      return Fail("the row holds " + std::to_string(chars.size()) + " cells, not " + std::to_string(design_.width));
    }
    std::uint16_t* cell = &design_.screen.cells[static_cast<std::size_t>(row_ * design_.width)];
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (stage_ == Stage::kText) {
        const std::optional<std::uint8_t> byte = kit::UnicodeToCp437(chars[i]);
        if (!byte) return Fail("character U+" + Hex(chars[i]) + " is not in code page 437");
        // Each block replaces its own half of the cell. "A" is 0x41 in the text block; a key
        // declared as 1F then makes the cell 0x1F41.
        cell[i] = static_cast<std::uint16_t>((cell[i] & 0xFF00) | *byte);
      } else {
        // Characters from 0x80 up are turned away before the cast to char, which could otherwise
        // shorten one into the value of a declared key.
        const auto key = chars[i] < 0x80 ? colours_.find(static_cast<char>(chars[i])) : colours_.end();
        if (key == colours_.end()) return Fail("undeclared colour key in column " + std::to_string(i + 1));
        cell[i] = static_cast<std::uint16_t>((cell[i] & 0x00FF) | (key->second << 8));
      }
    }
    // The last row of a block moves the stage on, so a surplus text row is met in kBetween and
    // refused because "colours" is expected there.
    if (++row_ == design_.height) stage_ = stage_ == Stage::kText ? Stage::kBetween : Stage::kDone;
  }

  // Gives at least four capital digits, as code points are usually written: 0xA9 becomes "00A9".
  // to_chars adds no terminating zero, so the string is built from the end it returns.
  static std::string Hex(char32_t ch) {
    char buffer[9];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(ch), 16);
    std::string text(buffer, end);
    while (text.size() < 4) text.insert(text.begin(), '0');
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }

  ScreenDesign design_;
  std::map<char, std::uint8_t> colours_;
  bool haveKind_ = false, haveType_ = false, haveRect_ = false;
  Stage stage_ = Stage::kDirectives;
  int row_ = 0;
  int lineNo_ = 0;
  std::string error_;
};

}  // namespace

// A new parser for each call, because stage, row, colour keys and error are not reset between
// designs.
DesignResult ParseScreenDesign(std::string_view text) { return DesignParser().Parse(text); }

}  // namespace screens
