/*
 * Runs one pass of the form for a new company. EnterNewFileSet sets the picture characters,
 * colours and empty variables, then registers the fields and reads them until FileSetCreated is
 * true. The Form variables are shared state: the fields are bound to them, and an answer of N
 * reaches the caller's loop through FileSetDone.
 */
#include "newfileset/entry_form.h"

#include <string_view>

#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"
#include "newfileset/create_file_set.h"
#include "newfileset/file_set_start.h"

namespace newfileset {

std::string FormCompany;
std::string FormMasterName;
std::string FormAssetName;
std::string FormHistoryName;
std::string FormYearEnd;
std::string FormPassword;
bool FileSetDone = false;

namespace {

constexpr std::string_view kFileNameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr char kFileNameCharacter = '|';
// One "A" and seven "|" make eight positions, the same as kFileNameWidth; change both together.
constexpr std::string_view kFileNamePicture = "A|||||||";
constexpr int kFileNameWidth = 8;
constexpr int kCompanyWidth = 40;
constexpr int kPasswordWidth = 8;  // CONFIG.DBF's Password field

constexpr int kHelpColumn = 20;
constexpr int kMessageBoxTopRow = 5;
constexpr int kMessageBoxFrameStyle = 2;

void ShowHelpLines() {
  kit::SetColors(ColorTable[8], ColorTable[6], ColorTable[8], ColorTable[6]);
  kit::Say(kHelpColumn, 20, "Enter a valid file name.  Do not put file");
  kit::Say(kHelpColumn, 21, "extensions on names.  Do not use paths or");
  kit::Say(kHelpColumn, 22, "special characters.");
}

void EmptyForm() {
  FormCompany.clear();
  FormMasterName.clear();
  FormAssetName.clear();
  FormHistoryName.clear();
  FormYearEnd.clear();
  FormPassword.clear();
}

void RegisterFileName(int column, int row, std::string& variable) {
  kit::SayGet(column, row, "", variable, kit::kFieldText, kFileNameWidth, 0);
  kit::PICTURE(kFileNamePicture);
}

void RegisterForm() {
  kit::SayGet(29, 8, "", FormCompany, kit::kFieldText, kCompanyWidth, 0);
  RegisterFileName(40, 11, FormMasterName);
  RegisterFileName(34, 12, FormAssetName);
  RegisterFileName(34, 13, FormHistoryName);
  kit::SayGet(32, 15, "", FormYearEnd, kit::kFieldDate, 8, 0);
  kit::SayGet(25, 16, "", FormPassword, kit::kFieldText, kPasswordWidth, 0);
  // Must directly follow the password's SayGet, since it acts on the field registered last.
  kit::MaskLastGet();
}

}  // namespace

void EnterNewFileSet() {
  kit::PictureUserSet = kFileNameCharacters;
  kit::PictureUserChar = kFileNameCharacter;
  ShowHelpLines();
  kit::SetColors(ColorTable[0], ColorTable[1], ColorTable[0], ColorTable[1]);
  EmptyForm();
  // Reset for this pass: a true value left by the set before would let the form close without
  // creating anything.
  FileSetCreated = false;
  // Before the form, so that a refusal shown during it (F9) stands where
  // the closing question will.
  kit::SetMessageBoxFrame(kMessageBoxTopRow, kMessageBoxFrameStyle, "");
  do {
    RegisterForm();
    kit::ReadGets();
    // Skipped when F9 has already made the set inside ReadGets, which would otherwise be created
    // twice.
    if (!FileSetCreated) CreateFileSet();
  } while (!FileSetCreated);
  // Y leaves FileSetDone as it was, so the caller must make it false before its first pass.
  if (kit::MessageBox("Success..Do you want to create another? Y/N", "YN") == 'N') FileSetDone = true;
}

}  // namespace newfileset
