#include "assetreports_shared/selection_dialogue.h"

#include "assetreports_shared/company_files.h"
#include "assetreports_shared/selection_filter.h"
#include "kit/base/dates.h"
#include "kit/base/text.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/dbf/work_area.h"
#include "kit/ui/data_entry.h"

namespace assetreports_shared {
namespace {

constexpr int kPromptColumn = 9;
constexpr int kTitleRow = 4;
constexpr int kHintRow = 21;
constexpr int kAnswerWidth = 2;

// Asks one question at row until the first character of the answer,
// upper-cased, is one of letters. The answer field shows the last answer
// when the question is asked again. hint, when given, is written on the
// hint row together with the question.
std::string AskLetter(int row, std::string_view prompt, std::string_view letters, std::string_view hint = {}) {
  std::string answer;
  for (;;) {
    kit::SayGet(kPromptColumn, row, prompt, answer, kit::kFieldText, kAnswerWidth, 0);
    if (!hint.empty()) kit::Say(kPromptColumn, kHintRow, hint);
    kit::ReadGets();
    answer = kit::RTrim(answer).substr(0, 1);
    const std::string letter = kit::UpperStr(answer);
    if (letter.size() == 1 && letters.find(letter[0]) != std::string_view::npos) return letter;
  }
}

bool IsFileLetter(const std::string& answer) {
  const std::string letter = kit::UpperStr(answer);
  return letter == "C" || letter == "H";
}

// A bound of a range: the entry without trailing blanks, right-aligned in
// 5 characters, and a blank for the suffix.
std::string AssetNoBound(std::string_view entry) {
  const std::string number = kit::RTrim(entry);
  return kit::Spaces(5 - static_cast<int>(number.size())) + number + " ";
}

void AskRange(void (*askNarrowing)()) {
  kit::SayGet(kPromptColumn, 9, "Enter Asset Account: ", RangeAccount, kit::kFieldText, 3, 0);
  kit::SayGet(kPromptColumn, 10, "Enter Starting Asset Number: ", StartAssetNo, kit::kFieldText, 6, 0);
  kit::SayGet(kPromptColumn, 11, "Enter Ending Asset Number: ", EndAssetNo, kit::kFieldText, 6, 0);
  kit::ReadGets();
  const std::string account = kit::RTrim(RangeAccount);
  RangeAccount = kit::UpperStr(account);
  if (account.size() < 2) RangeAccount.insert(0, 1, ' ');
  StartAssetNo = AssetNoBound(StartAssetNo);
  EndAssetNo = AssetNoBound(EndAssetNo);
  // The range becomes the asset file's filter; GoTop puts it on the first
  // asset inside it.
  kit::Select(kAssetWorkArea);
  kit::Set_Filter_To(InAssetRange);
  kit::GoTop();
  if (AskLetter(13, "Do you want to narrow selection further? Y/N ", "YN") == "Y") {
    askNarrowing();
  } else {
    NarrowCriteria.clear();
  }
}

}  // namespace

void AskFileChoice(int titleColumn, std::string_view title, FileAnswer kept) {
  // The title is written again with every question.
  do {
    kit::MoveCursor(titleColumn, kTitleRow);
    kit::WriteStandardOutputLine(title);
    kit::SayGet(kPromptColumn, 6, "Do you want the current file or the history file? C/H ", FileChoice,
                kit::kFieldText, kAnswerWidth, 0);
    kit::ReadGets();
    FileChoice = kit::RTrim(FileChoice);
    if (kept == FileAnswer::kFirstCharacter) FileChoice = FileChoice.substr(0, 1);
  } while (!IsFileLetter(FileChoice));
}

void AskAsOfDate() {
  AsOfDate.clear();
  RangeAccount.clear();
  StartAssetNo.clear();
  EndAssetNo.clear();
  kit::SayGet(kPromptColumn, 7, "Enter \"As of\"  Date: ", AsOfDate, kit::kFieldDate, 8, 0);
  kit::RequireLastGet();
  kit::Say(kPromptColumn, kHintRow, "\"As Of\" date is the date depreciation was last calculated");
  kit::ReadGets();
  // One more key press (both halves of an extended key) is awaited.
  kit::MoveCursor(38, 7);
  kit::ReadKeyPress();
  kit::MoveCursor(1, 8);
}

void AskRangeOrAll(std::string_view narrowHint, void (*askNarrowing)()) {
  if (AskLetter(8, "Do you want a range of assets or all assets? (R/A) ", "AR", narrowHint) == "A") {
    NarrowCriteria.clear();
  } else {
    AskRange(askNarrowing);
  }
}

void SayNarrowingFields(const NarrowingColumns& columns) {
  SerialNoWanted.clear();
  LocationWanted.clear();
  OtherInfoWanted.clear();
  PurchaseDateWanted.clear();
  CostWanted = 0;
  kit::SayGet(columns.serialNo, 14, "Serial No.: ", SerialNoWanted, kit::kFieldText, 25, 0);
  kit::SayGet(columns.location, 15, "Location: ", LocationWanted, kit::kFieldText, 25, 0);
  kit::SayGet(columns.otherInfo, 16, "Other Info: ", OtherInfoWanted, kit::kFieldText, 25, 0);
  kit::SayGet(columns.purchaseDate, 17, "Purchase Date: ", PurchaseDateWanted, kit::kFieldDate, 10, 0);
  kit::SayGet(columns.cost, 18, "Purchase Amount: ", CostWanted, kit::kFieldReal, 12, 2);
}

std::string FilledNarrowingDigits() {
  std::string digits;
  if (!kit::RTrim(SerialNoWanted).empty()) digits += '1';
  if (!kit::RTrim(LocationWanted).empty()) digits += '2';
  if (!kit::RTrim(OtherInfoWanted).empty()) digits += '3';
  if (PurchaseDateWanted != kit::BlankDate()) digits += '4';
  if (CostWanted != 0) digits += '5';
  return digits;
}

}  // namespace assetreports_shared
