#include "newfileset/create_file_set.h"

#include <optional>
#include <string>
#include <vector>

#include "common/company_records.h"
#include "kit/base/scoped_value.h"
#include "kit/base/text.h"
#include "kit/dbf/memo_file.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"
#include "kit/ui/data_entry.h"
#include "kit/ui/message_box.h"
#include "newfileset/entry_checks.h"
#include "newfileset/entry_form.h"
#include "newfileset/file_set_start.h"

namespace newfileset {

bool FileSetCreated = false;

namespace {

// The files one creation has made, removed again unless it gets to its
// end. None of them existed before: the entry checks refuse a name whose
// files are there.
class PassFiles {
 public:
  PassFiles() = default;
  ~PassFiles() {
    if (kept_) return;
    for (const std::string& name : made_) (void)kit::RemoveFile(name);
  }
  PassFiles(const PassFiles&) = delete;
  PassFiles& operator=(const PassFiles&) = delete;

  // name was made by CopyStruTo: its .DBF and the memo file, when one came.
  void Add(const std::string& name) {
    const std::string dbfName = kit::DefaultExt(kit::RTrim(name), "DBF");
    made_.push_back(dbfName);
    const std::string memoName = kit::MemoFileName(dbfName);
    if (kit::FileExists(memoName)) made_.push_back(memoName);
  }
  void Keep() { kept_ = true; }

 private:
  std::vector<std::string> made_;
  bool kept_ = false;
};

// The file names of every record of CONFIG.DBF, flagged deleted or not.
std::vector<std::string> NamesInUse() {
  kit::Select(kConfigWorkArea);
  std::vector<std::string> names;
  for (std::int32_t recNo = 1; recNo <= kit::RecCount(); ++recNo) {
    kit::GO(recNo);
    names.push_back(common::ConfigBuffer.MasterFileName);
    names.push_back(common::ConfigBuffer.AssetFileName);
    names.push_back(common::ConfigBuffer.HistoryFileName);
  }
  return names;
}

void FillConfigRecord() {
  common::ConfigBuffer.Deleted = false;
  common::ConfigBuffer.Company = FormCompany;
  common::ConfigBuffer.MasterFileName = FormMasterName;
  common::ConfigBuffer.AssetFileName = FormAssetName;
  common::ConfigBuffer.HistoryFileName = FormHistoryName;
  common::ConfigBuffer.FiscalYearEnd = FormYearEnd;
  common::ConfigBuffer.Password = FormPassword;
}

// True when the three files and the record were made; otherwise the error
// state holds the failure and nothing of this call is left.
bool MakeFileSet() {
  const kit::ScopedValue<bool> haltingOff(kit::HaltOnError, false);
  PassFiles made;
  struct NewFile {
    int templateArea;
    const std::string& name;
  };
  for (const NewFile& file : {NewFile{kAssetTemplateArea, FormAssetName}, NewFile{kMasterTemplateArea, FormMasterName},
                              NewFile{kHistoryTemplateArea, FormHistoryName}}) {
    kit::Select(file.templateArea);
    kit::CopyStruTo(file.name);
    if (kit::ErrorCode != 0) return false;
    made.Add(file.name);
  }
  kit::Select(kConfigWorkArea);
  FillConfigRecord();
  kit::Append();
  if (kit::ErrorCode != 0) return false;
  made.Keep();
  return true;
}

}  // namespace

void CreateFileSet() {
  const FileSetEntry entry{FormCompany, FormMasterName, FormAssetName, FormHistoryName, FormYearEnd};
  if (const std::optional<std::string> refusal = RefusalOf(entry, NamesInUse())) {
    kit::MessageBox(*refusal, kit::kEscOnly);
    return;
  }
  const bool made = MakeFileSet();
  kit::Select(kConfigWorkArea);
  if (!made) kit::FatalError();
  FileSetCreated = true;
  kit::EndReadGets();
}

}  // namespace newfileset
