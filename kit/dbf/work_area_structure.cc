// CopyStruTo: an empty copy of the current area's file structure.
#include "kit/base/text.h"
#include "kit/dbf/memo_file.h"
#include "kit/dbf/work_area_internal.h"
#include "kit/error/error_codes.h"

namespace kit {
namespace {

// Removes a file this operation created unless the operation got to its end.
class CreatedFile {
 public:
  explicit CreatedFile(std::string name) : name_(std::move(name)) {}
  ~CreatedFile() {
    if (!kept_) (void)RemoveFile(name_);
  }
  CreatedFile(const CreatedFile&) = delete;
  CreatedFile& operator=(const CreatedFile&) = delete;
  void Keep() { kept_ = true; }

 private:
  std::string name_;
  bool kept_ = false;
};

}  // namespace

void CopyStruTo(std::string_view name) {
  KitOperation([&] {
    ClearErrorCode();
    const WorkArea& area = AreaInUse("CopyStruTo");
    const std::string trimmed = RTrim(name);
    if (trimmed.empty()) ThrowFailure(kIoPathNotFound, "No file name given [CopyStruTo]");
    const std::string dbfName = DefaultExt(trimmed, "DBF");
    const bool withMemo = area.file.Header().HasMemoFields();
    const std::string memoName = MemoFileName(dbfName);
    // Both names are checked before anything is created: an existing file is never replaced.
    for (const std::string& taken : {dbfName, memoName}) {
      if ((withMemo || taken == dbfName) && FileExists(taken)) {
        ThrowFailure(kIoAccessDenied, "File already exists: " + ExpandPath(taken) + " [CopyStruTo]");
      }
    }
    DbfFile::CreateEmpty(dbfName, area.file.Header().fields);
    CreatedFile created(dbfName);
    if (withMemo) MemoFile::CreateEmpty(memoName);
    created.Keep();
  });
}

}  // namespace kit
