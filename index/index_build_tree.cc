#include "index/index_build_tree.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "index/dbf_access.h"
#include "index/index_build_writer.h"
#include "index/index_error.h"
#include "index/index_format.h"
#include "index/index_keys.h"
#include "index/key_sort.h"
#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"

namespace idx {

namespace {

// Node records collected per run of writes (index_build_writer.h).
constexpr std::size_t kWriteWindowRecords = 2048;

// Progress texts; callers test kit::IndexProgress before building them.
void Progress(std::string_view text) { kit::WriteStandardOutput(text); }

// A carriage return, then the number right-aligned in width columns.
void ProgressNumber(std::int32_t value, int width) {
  std::string text(1, '\r');
  text += NumToStr(value, width);
  Progress(text);
}

// Column 1 of the line above, then text and a line end.
void ProgressLineAbove(std::string_view text) {
  if (!kit::IndexProgress) return;
  kit::MoveCursor(1, kit::CursorRow() - 1);
  kit::WriteStandardOutputLine(text);
}

// The sorted entries by position from 1, and the comparison of their keys
// without the record-number characters.
class SortedEntries {
 public:
  SortedEntries(KeySort& sort) : sort_(sort) {}
  void Fetch(std::int64_t position, std::vector<std::uint8_t>& into) { sort_.FetchSortEntry(into, position - 1); }
  bool SameKey(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) const {
    return SortEntryKey(a, sort_.KeyLen()) == SortEntryKey(b, sort_.KeyLen());
  }

 private:
  KeySort& sort_;
};

// The node's position: mid moved left over equal keys, no further than lo,
// so the node holds the first of its run inside lo..mid. The entry at the
// position found is left in midEntry. Equal keys lie together in sorted
// order, so the first of the run is found by bisection when mid - 1 and lo
// do not decide it at once.
std::int64_t FirstOfRun(SortedEntries& entries, std::int64_t lo, std::int64_t mid, std::vector<std::uint8_t>& midEntry,
                        std::vector<std::uint8_t>& probe) {
  entries.Fetch(mid, midEntry);
  if (mid == lo) return mid;
  entries.Fetch(mid - 1, probe);
  if (!entries.SameKey(probe, midEntry)) return mid;
  entries.Fetch(lo, probe);
  if (entries.SameKey(probe, midEntry)) {
    midEntry.swap(probe);
    return lo;
  }
  std::int64_t below = lo;    // its key is smaller
  std::int64_t top = mid - 1;  // its key is equal
  while (top - below > 1) {
    const std::int64_t middle = below + (top - below) / 2;
    entries.Fetch(middle, probe);
    (entries.SameKey(probe, midEntry) ? top : below) = middle;
  }
  entries.Fetch(top, midEntry);
  return top;
}

}  // namespace

std::string BuildRecordKey(const IndexBuild& build) {
  std::string key = TransformKey(build.keyMaker(), build.soundexKeys, build.descendingKeys);
  if (key.size() != build.keyLen) {
    RaiseIndexError(kit::kSizeMismatch, KeyLengthText(static_cast<int>(build.keyLen), key, build.name, " [Index_On]"));
  }
  return key;
}

void CheckRecordRead() {
  if (kit::ErrorCode == 0) return;
  const std::string text = kit::ErrorText;
  RaiseIndexError(kit::ErrorCode, text);
}

void ReportBuildError(const IndexBuild& build, std::uint16_t code) {
  if (code == kit::kNoMemory) RaiseIndexError(code, "Stack too small to build index " + build.name + ". [Index_On]");
  RaiseIndexError(code, "Error writing index file: " + build.name + ". [Index_On]");
}

void BuildIndexTree(IndexBuild& build) {
  KeySort sort(build.keyLen, build.name);
  if (kit::IndexProgress) kit::WriteStandardOutputLine("\rGenerating keys...");
  for (std::int32_t r = 1; r <= build.recCount; ++r) {
    DbfGoToRecord(r);
    CheckRecordRead();
    sort.AddSortEntry(r, BuildRecordKey(build));
    if (kit::IndexProgress) ProgressNumber(r, 0);
  }
  sort.MarkAllPagesChanged();
  if (kit::IndexProgress) Progress("\r      ");
  ProgressLineAbove("Sorting keys...   ");
  sort.QuickSortKeys(DbfBusyIndicatorTick);
  build.nextNodeNo = 1;
  ProgressLineAbove("Creating Index File...");
  WriteSubtree(build, sort, 1, build.recCount, 1, 0);
  if (kit::IndexProgress) kit::WriteStandardOutputLine("");
}  // the sort releases its file and buffers on every way out

void WriteSubtree(IndexBuild& build, KeySort& sort, std::int64_t lo, std::int64_t hi, std::int32_t nodeNo,
                  std::int32_t parentNo) {
  struct Subtree {
    std::int64_t lo, hi;
    std::int32_t nodeNo, parentNo;
  };
  SortedEntries entries(sort);
  std::vector<std::uint8_t> midEntry(sort.EntrySize());
  std::vector<std::uint8_t> probe(sort.EntrySize());
  std::vector<std::uint8_t> record(static_cast<std::size_t>(NodeSizeFor(static_cast<int>(build.keyLen))));
  BuildNodeWriter writer(*build.file, record.size(), kWriteWindowRecords);
  IndexNode node;
  // The right subtree waits below the left one, so the whole left subtree is
  // numbered and written first.
  std::vector<Subtree> pending{{lo, hi, nodeNo, parentNo}};
  while (!pending.empty()) {
    const Subtree at = pending.back();
    pending.pop_back();
    if (at.lo > at.hi) continue;
    const std::int64_t mid = FirstOfRun(entries, at.lo, (at.lo + at.hi) / 2, midEntry, probe);
    node.DataRecNo = SortEntryRecNo(midEntry);
    node.SetNodeKey(SortEntryKey(midEntry, build.keyLen));
    node.LeftNode = mid - 1 < at.lo ? 0 : ++build.nextNodeNo;  // both children numbered before any descent
    node.RightNode = mid + 1 > at.hi ? 0 : ++build.nextNodeNo;
    node.NodeNo = at.nodeNo;
    node.ParentNode = at.parentNo;
    EncodeNode(node, static_cast<int>(build.keyLen), record);
    if (const int result = writer.Write(at.nodeNo, record)) ReportBuildError(build, static_cast<std::uint16_t>(result));
    DbfBusyIndicatorTick();
    if (kit::IndexProgress) ProgressNumber(at.nodeNo, 5);
    if (kit::RecordHook != nullptr) kit::RecordHook();
    pending.push_back({mid + 1, at.hi, node.RightNode, at.nodeNo});
    pending.push_back({at.lo, mid - 1, node.LeftNode, at.nodeNo});
  }
  if (const int result = writer.Flush()) ReportBuildError(build, static_cast<std::uint16_t>(result));
}

}  // namespace idx
