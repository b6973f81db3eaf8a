// indcheck: checks an index file against its data file and key maker with
// the index engine's own check (index/index_check.h) and prints what is
// wrong.
//
//   indcheck --key KEY INDEX DATA
//
// KEY names the key maker the index was built with (common/key_makers.h),
// which also decides the record layout the data file is opened with:
//
//   master     MasterKey over a master file
//   asset      AssetKey over an asset or history file
//   oldmaster  OldMasterKey over the old copy of a master file
//   oldasset   OldAssetKey over the old copy of an asset file
//
// INDEX is named as the programs name it (".IND" by default, any case);
// DATA is the dBASE file (".DBF" by default). Neither file is changed.
//
// A sound index prints one line, "INDEX: sound, N records, depth D", and
// exits with 0. Otherwise every finding is printed as "INDEX: finding", and
// the exit code is 1; so it is for a wrong command line and for a data file
// that cannot be opened (with the kit's error number and text).
#include <iostream>
#include <string>
#include <string_view>

#include "common/company_records.h"
#include "common/key_makers.h"
#include "index/index_check.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"

namespace {

struct KeyChoice {
  std::string_view name;
  kit::KeyMaker keyMaker;
  kit::RecordBuffer* buffer;
  int bufferSize;
};

const KeyChoice kKeyChoices[] = {
    {"master", common::MasterKey, &common::MasterBuffer, common::kMasterRecordSize},
    {"asset", common::AssetKey, &common::AssetBuffer, common::kAssetRecordSize},
    {"oldmaster", common::OldMasterKey, &common::OldMasterBuffer, common::kMasterRecordSize},
    {"oldasset", common::OldAssetKey, &common::OldAssetBuffer, common::kAssetRecordSize},
};

const KeyChoice* FindKeyChoice(std::string_view name) {
  for (const KeyChoice& choice : kKeyChoices) {
    if (choice.name == name) return &choice;
  }
  return nullptr;
}

int Usage() {
  std::cerr << "usage: indcheck --key master|asset|oldmaster|oldasset INDEX DATA\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || std::string_view(argv[1]) != "--key") return Usage();
  const KeyChoice* choice = FindKeyChoice(argv[2]);
  if (choice == nullptr) return Usage();
  const std::string indexName = argv[3];
  const std::string dataName = argv[4];

  kit::InitCoreUnit();
  kit::InitWorkAreaUnit();
  kit::ErrorHaltOff();
  kit::Select(1);
  kit::USE(dataName, *choice->buffer, choice->bufferSize);
  if (kit::ErrorCode != 0) {
    std::cerr << "indcheck: error " << kit::ErrorCode << ": " << kit::ErrorText << '\n';
    return 1;
  }
  const idx::IndexCheckResult result = idx::CheckIndexFile(indexName, choice->keyMaker);
  kit::CloseDatabases();
  if (result.Sound()) {
    std::cout << indexName << ": sound, " << result.header.IndexedRecCount << " records, depth " << result.depth
              << '\n';
    return 0;
  }
  for (const std::string& finding : result.findings) std::cout << indexName << ": " << finding << '\n';
  if (result.unlisted > 0) std::cout << indexName << ": and " << result.unlisted << " more findings\n";
  return 1;
}
