#include "index/index_build.h"

#include <array>
#include <exception>
#include <memory>
#include <string>

#include "index/dbf_access.h"
#include "index/index_build_tree.h"
#include "index/index_error.h"
#include "index/index_format.h"
#include "index/index_keys.h"
#include "index/index_names.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "index/node_store.h"
#include "kit/base/scoped_value.h"
#include "kit/base/settings.h"
#include "kit/base/text.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/files/files.h"

namespace idx {

namespace {

// The record count of the header while the build runs: no open accepts it.
constexpr std::int32_t kIncompleteRecCount = -1;

[[noreturn]] void RaiseIo(int result, std::string_view what, const std::string& name) {
  RaiseIndexError(static_cast<std::uint16_t>(result), std::string(what) + name);
}

// The partly written index file: closed and removed when the scope ends
// before Keep, whichever way it ends.
class PartialIndexFile {
 public:
  explicit PartialIndexFile(kit::RecordFile& file) : file_(file), name_(file.Name()) {}
  ~PartialIndexFile() {
    if (kept_) return;
    if (file_.IsOpen()) static_cast<void>(file_.Close());
    static_cast<void>(kit::RemoveFile(name_));
  }
  PartialIndexFile(const PartialIndexFile&) = delete;
  PartialIndexFile& operator=(const PartialIndexFile&) = delete;
  void Keep() { kept_ = true; }

 private:
  kit::RecordFile& file_;
  std::string name_;
  bool kept_ = false;
};

// Puts the work area back on the record it was on before the build read
// records. The build arms it and restores it once the nodes are written;
// after a failure the restore happens when BuildIndexFile's catch boundary
// has returned, so the read (and the relation it runs) never runs inside an
// unwinding, and the build's failure stays the one reported. When the
// program is ending (halting on), nothing is read.
class RecordRestore {
 public:
  RecordRestore() : uncaught_(std::uncaught_exceptions()) {}
  ~RecordRestore() noexcept(false) {
    if (!armed_ || std::uncaught_exceptions() > uncaught_) return;
    armed_ = false;
    const std::uint16_t code = kit::ErrorCode;
    const std::string text = kit::ErrorText;
    DbfGoToRecord(recNo_);
    kit::SetError(code, text);
  }
  RecordRestore(const RecordRestore&) = delete;
  RecordRestore& operator=(const RecordRestore&) = delete;

  void Arm(std::int32_t recNo) {
    recNo_ = recNo;
    armed_ = true;
  }
  void RestoreNow() {
    armed_ = false;
    DbfGoToRecord(recNo_);
  }

 private:
  int uncaught_;
  std::int32_t recNo_ = 0;
  bool armed_ = false;
};

// 214 when name is open as an index in any area and order: the build would
// replace a file that an open index reads.
void CheckNotOpenAsIndex(const std::string& name) {
  for (int area = 1; area <= kIndexAreaCount; ++area) {
    for (int order = 1; order <= kOrderCount; ++order) {
      if (SlotOf(area, order) != nullptr && SameIndexFile(IndexFileNameOf(area, order), name)) {
        RaiseIndexError(kit::kFileOpenAsIndex, name + "  [MakeIndex/INDEX_ON]");
      }
    }
  }
}

void WriteHeaderRecord(IndexDescriptor& index) {
  if (const int result = TryWriteHeader(index)) RaiseIo(result, "Error writing index file: ", index.IndexFile.Name());
}

void WriteNodeRecord(IndexDescriptor& index, const IndexNode& node) {
  std::array<std::uint8_t, kMaxNodeBytes> bytes{};
  const std::span<std::uint8_t> record = std::span(bytes).first(static_cast<std::size_t>(index.NodeSize));
  EncodeNode(node, index.KeyLen, record);
  const std::string& name = index.IndexFile.Name();
  if (const int result = index.IndexFile.Seek(node.NodeNo)) RaiseIo(result, "Error writing index file: ", name);
  if (const int result = index.IndexFile.Write(record)) RaiseIo(result, "Error writing index file: ", name);
}

IndexNode ReadNodeRecord(IndexDescriptor& index, std::int32_t nodeNo) {
  IndexNode node;
  ReadNodeOf(index, nodeNo, node);
  return node;
}

// The DataRecNo reached from node 1 by following one kind of link
// (FirstRecNo and LastRecNo, invariant 6).
std::int32_t EdgeRecNo(IndexDescriptor& index, bool leftmost) {
  WalkGuard guard(index);
  IndexNode node = ReadNodeRecord(index, 1);
  for (std::int32_t next = leftmost ? node.LeftNode : node.RightNode; next > 0;
       next = leftmost ? node.LeftNode : node.RightNode) {
    guard.Step();
    node = ReadNodeRecord(index, next);
  }
  return node.DataRecNo;
}

void BuildIndexFileWorker(kit::KeyMaker keyMaker, std::string_view fileName, RecordRestore& restore) {
  if (kit::RTrim(fileName).empty()) RaiseIndexError(kit::kBadIndexRequest, "Index filename not specified. [Index_On/MakeIndex]");
  if (keyMaker == nullptr) RaiseIndexError(kit::kBadIndexRequest, "Attempt to build index with NIL KeyMaker. [Index_On/MakeIndex]");
  const IndexFileOptions options = SplitIndexOptions(fileName);
  IndexBuild build;
  build.keyMaker = keyMaker;
  build.soundexKeys = options.Soundex;
  build.descendingKeys = options.Descending;
  build.name = IndexFullName(options.Name);
  if (!DbfOpen()) RaiseIndexError(kit::kNoDatabase, "Database not open attempting to index to " + build.name + ". [Index_On/MakeIndex]");
  CheckNotOpenAsIndex(build.name);
  // The sample key fixes the key length; the file format holds 1 to 100 key
  // bytes, and the sort's pages hold whole keys of that length.
  const std::string sample = build.soundexKeys ? CharString('0', SoundexLength) : keyMaker();
  if (!ValidKeyLen(static_cast<int>(sample.size()))) {
    RaiseIndexError(kit::kSizeMismatch, "Key length " + NumToStr(static_cast<std::int32_t>(sample.size()), 0) +
                             " returned by user defined key maker is not 1 to 100.\r\nKey= [" + sample + "] " +
                             build.name + " [Index_On]");
  }
  build.keyLen = sample.size();
  // The working descriptor of the build, never entered in the tables.
  if (kit::LargestFreeBlock() <= kIndexDescriptorBytes) {
    RaiseIndexError(kit::kNoMemory, "Insufficient memory to create index " + build.name + ". [Index_On/MakeIndex]");
  }
  const auto working = std::make_unique<IndexDescriptor>();
  working->KeyLen = static_cast<std::uint8_t>(build.keyLen);
  working->NodeSize = NodeSizeFor(working->KeyLen);
  kit::ScopedValue fileMode(kit::FileOpenMode, 2);
  if (const int result = working->IndexFile.Create(build.name, static_cast<std::size_t>(working->NodeSize))) {
    RaiseIo(result, "Error creating index file: ", build.name);
  }
  PartialIndexFile partial(working->IndexFile);
  build.file = &working->IndexFile;
  // Until the last header write the record count is one no open accepts, so
  // a build that stops half way leaves no file that opens as an index.
  build.recCount = DbfRecCount();
  working->HeaderCopy = IndexHeader{kIndexSignature, 0, 0, working->KeyLen, kIncompleteRecCount};
  WriteHeaderRecord(*working);
  if (build.recCount == 0) {
    IndexNode placeholder;
    placeholder.NodeNo = 1;
    WriteNodeRecord(*working, placeholder);
  } else if (build.recCount == 1) {
    restore.Arm(DbfRecNo());
    DbfGoToRecord(1);
    CheckRecordRead();
    IndexNode only;
    only.DataRecNo = 1;
    only.NodeNo = 1;
    only.SetNodeKey(BuildRecordKey(build));
    restore.RestoreNow();
    WriteNodeRecord(*working, only);
  } else {
    restore.Arm(DbfRecNo());
    {
      kit::ScopedValue building(kit::IndexBuilding, true);
      BuildIndexTree(build);
    }
    restore.RestoreNow();
  }
  working->FileRecords = static_cast<std::int64_t>(build.recCount == 0 ? 1 : build.recCount) + 1;
  working->HeaderCopy.FirstRecNo = EdgeRecNo(*working, true);
  working->HeaderCopy.LastRecNo = EdgeRecNo(*working, false);
  working->HeaderCopy.IndexedRecCount = build.recCount;
  WriteHeaderRecord(*working);
  if (const int result = working->IndexFile.Close()) RaiseIo(result, "Error writing index file: ", build.name);
  partial.Keep();
}  // the working descriptor is released and FileOpenMode restored on every way out

}  // namespace

void BuildIndexFile(kit::KeyMaker keyMaker, std::string_view fileName) {
  kit::ClearErrorCode();
  RecordRestore restore;
  CatchBoundary([&] { BuildIndexFileWorker(keyMaker, fileName, restore); });
}

void Index_On(kit::KeyMaker keyMaker, std::string_view fileName) {
  CatchBoundary([&] {
    const int area = kit::CurrentWorkArea;
    CloseIndexes(area);
    if (SlotOf(area, 1) != nullptr) RaiseIndexError(kit::kIndexInternal, "Internal error: IND pointer already allocated (L1705).");
    BuildIndexFile(keyMaker, fileName);
    if (kit::ErrorCode == 0) Set_Index_To(keyMaker, fileName, 1);
  });
}

}  // namespace idx
