#include "index/node_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "index/index_error.h"
#include "index/index_open.h"
#include "index/index_state.h"
#include "index/index_unit.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/files/io_faults.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

class NodeStoreTest : public IndexTest {
 protected:
  // An index of 300 one-character keys, all "K" (a right chain), opened in area 2.
  void OpenChain(const std::string& options = "") {
    // 300 keys reach past node 256, the last one the cache serves. In this chain of equal keys
    // node n belongs to record n, which gives the tests their expected DataRecNo.
    std::vector<std::string> keys(300, "K");
    kit::CurrentWorkArea = 2;
    UseFake(2, "DATA.DBF", keys);
    WriteChainIndex(Path("DATA.IND"), keys, false);
    idx::Set_Index_To(BufferKey, "DATA" + options, 1);
    ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  }
  // Overwrites the DataRecNo of node n in the file behind the engine's back.
  void Scribble(std::int32_t n, std::uint8_t value) {
    auto bytes = ReadFileBytes(Path("DATA.IND"));
    // With one-character keys each record of the file has 22 bytes. The header takes the place of
    // node 0, so node n starts at 22 * n, node 256 at byte 5632. DataRecNo comes first in it, four
    // bytes with the low one in front.
    const std::size_t at = 22 * static_cast<std::size_t>(n);
    bytes[at] = value;
    bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0;
    WriteFileBytes(Path("DATA.IND"), bytes);
  }
};

TEST_F(NodeStoreTest, TheCacheServesNodesOneTo256OfOrderOne) {
  OpenChain();
  idx::LoadNode(256, 1);
  Scribble(256, 77);
  idx::LoadNode(256, 1);
  EXPECT_EQ(idx::SlotOf(2, 1)->CurrentNode->DataRecNo, 256) << "served from the cache";
  idx::LoadNode(257, 1);
  EXPECT_EQ(idx::SlotOf(2, 1)->CurrentNode, &idx::SlotOf(2, 1)->NodeBuffer) << "above 256: the node buffer";
  EXPECT_EQ(idx::SlotOf(2, 1)->CurrentNode->DataRecNo, 257);
  idx::LoadNode(-1, 1);
  EXPECT_EQ(idx::SlotOf(2, 1)->CurrentNode, idx::EofNode[2].get());
}

TEST_F(NodeStoreTest, StoreNodeWritesThroughTheCache) {
  OpenChain();
  idx::LoadNode(5, 1);
  idx::SlotOf(2, 1)->CurrentNode->SetNodeKey("Q");
  idx::StoreNode(1);
  // Node 5 starts at byte 110, and its one-character key is the last of its 22 bytes, at 110 + 21
  // = 131.
  EXPECT_EQ(ReadFileBytes(Path("DATA.IND"))[22 * 5 + 21], 'Q');
  EXPECT_EQ(idx::CacheSlot(2, 5)->NodeKey(), "Q");
}

TEST_F(NodeStoreTest, WriteHeaderWritesOneWholeRecord) {
  OpenChain();
  // Two different bytes, so that the low-byte-first order shows in the file.
  idx::SlotOf(2, 1)->HeaderCopy.FirstRecNo = 0x0102;
  idx::WriteHeader(2, 1);
  const auto bytes = ReadFileBytes(Path("DATA.IND"));
  EXPECT_EQ(bytes[2], 0x02);
  EXPECT_EQ(bytes[3], 0x01);
  EXPECT_EQ(bytes[21], 0) << "the filler";
  EXPECT_EQ(bytes[22], 1) << "node 1 untouched";
  EXPECT_FALSE(idx::SlotOf(2, 1)->HeaderDirty);
}

// The file's blocks beneath the cache follow the engine's own writes: a
// node written is read back through another node's load, also when the
// write extends the file past a block read short at its end.
TEST_F(NodeStoreTest, BlocksFollowWritesAndExtension) {
  OpenChain(" NOCACHE");
  idx::IndexDescriptor& index = *idx::SlotOf(2, 1);
  idx::LoadNode(299, 1);  // the block of the last nodes, read short at the end
  idx::LoadNode(300, 1);
  index.CurrentNode->SetNodeKey("Q");
  idx::StoreNode(1);
  idx::LoadNode(299, 1);
  idx::LoadNode(300, 1);
  EXPECT_EQ(index.CurrentNode->NodeKey(), "Q") << "the write is in the block";
  EXPECT_FALSE(idx::CatchBoundary([] { idx::LoadNode(301, 1); }));
  EXPECT_EQ(kit::ErrorCode, kit::kIoReadError);
  EXPECT_EQ(kit::ErrorText, "Error reading index file: " + Path("DATA.IND"));
  idx::IndexNode added = *index.CurrentNode;
  added.NodeNo = 301;
  added.DataRecNo = 5;
  idx::WriteNode(2, 1, 301, added);
  idx::LoadNode(301, 1);
  EXPECT_EQ(index.CurrentNode->DataRecNo, 5) << "the extension is in the block";
  added.NodeNo = 303;
  idx::WriteNode(2, 1, 303, added);  // leaves record 302 as zeros
  EXPECT_FALSE(idx::CatchBoundary([] { idx::LoadNode(302, 1); }));
  EXPECT_EQ(kit::ErrorCode, kit::kIndexInternal) << "zeros, not past the end";
  EXPECT_EQ(kit::ErrorText, "Index tree corrupted: bad node 302 in " + Path("DATA.IND"));
  idx::LoadNode(303, 1);
  EXPECT_EQ(index.CurrentNode->NodeNo, 303);
  EXPECT_EQ(ReadFileBytes(Path("DATA.IND")).size(), 22u * 304);
  added.NodeNo = 330;
  idx::WriteNode(2, 1, 330, added);  // the next block: the file goes on past the short one
  EXPECT_FALSE(idx::CatchBoundary([] { idx::LoadNode(310, 1); }));
  EXPECT_EQ(kit::ErrorText, "Index tree corrupted: bad node 310 in " + Path("DATA.IND")) << "zeros, not past the end";
}

TEST_F(NodeStoreTest, BlocksHoldWhatTheHeaderWriteLeft) {
  OpenChain(" NOCACHE");
  idx::IndexDescriptor& index = *idx::SlotOf(2, 1);
  idx::LoadNode(1, 1);  // the first block, record 0 with it
  index.HeaderCopy.FirstRecNo = 0x0102;
  idx::WriteHeader(2, 1);
  std::span<const std::uint8_t> record;
  ASSERT_EQ(index.Blocks.Read(index.IndexFile, 0, record), 0);
  ASSERT_EQ(record.size(), 22u);
  const auto file = ReadFileBytes(Path("DATA.IND"));
  EXPECT_TRUE(std::equal(record.begin(), record.end(), file.begin()));
}

TEST_F(NodeStoreTest, FlushWritesCommitAfterEveryNodeWrite) {
  OpenChain();
  idx::IndexFlushWrites = true;
  // Only the commit is made to fail, not the write before it, so the error shows that StoreNode
  // asked for a commit.
  kit::InjectIoFault(kit::IoOperation::kCommit, "DATA.IND", 0, kit::kIoAccessDenied);
  idx::LoadNode(3, 1);
  EXPECT_FALSE(idx::CatchBoundary([] { idx::StoreNode(1); }));
  EXPECT_EQ(kit::ErrorCode, kit::kIoAccessDenied);
  EXPECT_EQ(kit::ErrorText, "Unable to flush file  [Index4.FlushFile]");
}

// Error paths follow.
TEST_F(NodeStoreTest, AFailedReadLeavesTheCacheSlotEmpty) {
  OpenChain();
  kit::InjectIoFault(kit::IoOperation::kRead, "DATA.IND", 0, kit::kIoReadError);
  const idx::IndexNode* before = idx::SlotOf(2, 1)->CurrentNode;
  EXPECT_FALSE(idx::CatchBoundary([] { idx::LoadNode(200, 1); }));
  EXPECT_EQ(kit::ErrorCode, kit::kIoReadError);
  EXPECT_EQ(kit::ErrorText, "Error reading index file: " + Path("DATA.IND"));
  // NodeNo 0 marks a slot as unfilled. If a failed read left 200 here, the next LoadNode would
  // take the slot's contents for the real node.
  EXPECT_EQ(idx::CacheSlot(2, 200)->NodeNo, 0) << "not counted as filled";
  EXPECT_EQ(idx::SlotOf(2, 1)->CurrentNode, before);
  idx::LoadNode(200, 1);
  EXPECT_EQ(idx::SlotOf(2, 1)->CurrentNode->DataRecNo, 200) << "the next load reads it";
}

TEST_F(NodeStoreTest, NodeZeroAndRecordsPastTheEnd) {
  OpenChain();
  EXPECT_FALSE(idx::CatchBoundary([] { idx::LoadNode(0, 1); }));
  EXPECT_EQ(kit::ErrorCode, kit::kIndexInternal);
  EXPECT_EQ(kit::ErrorText, "Invalid Node Number (0) in DBF Area 2, Order 1 " + Path("DATA.IND"));
  // Node 301 would start at 22 * 301 = 6622, right behind the last of the 300 nodes, and a read
  // there counts as a read error.
  EXPECT_FALSE(idx::CatchBoundary([] { idx::LoadNode(301, 1); }));
  EXPECT_EQ(kit::ErrorCode, kit::kIoReadError);
  EXPECT_EQ(kit::ErrorText, "Error reading index file: " + Path("DATA.IND"));
}

TEST_F(NodeStoreTest, InitIndexUnitFillsEverySlotAndChainsOnce) {
  const kit::IndexHookSlots& slots = kit::IndexHookTable;
  EXPECT_TRUE(kit::IndexLinked);
  const void* all[] = {
      reinterpret_cast<const void*>(slots.FindHook),     reinterpret_cast<const void*>(slots.IndexActive),
      reinterpret_cast<const void*>(slots.SyncToRecordHook), reinterpret_cast<const void*>(slots.SkipNext),
      reinterpret_cast<const void*>(slots.SkipPrev),     reinterpret_cast<const void*>(slots.GoTopHook),
      reinterpret_cast<const void*>(slots.GoBottomHook), reinterpret_cast<const void*>(slots.IndexEof),
      reinterpret_cast<const void*>(slots.IndexBof),     reinterpret_cast<const void*>(slots.AppendKeys),
      reinterpret_cast<const void*>(slots.IndexFileName), reinterpret_cast<const void*>(slots.SaveKeys),
      reinterpret_cast<const void*>(slots.UpdateKeys),   reinterpret_cast<const void*>(slots.GetKeyMaker),
      reinterpret_cast<const void*>(slots.SetIndexBof),  reinterpret_cast<const void*>(slots.SetIndexEof),
      reinterpret_cast<const void*>(slots.IndexFound),   reinterpret_cast<const void*>(slots.REINDEX),
      reinterpret_cast<const void*>(slots.CloseIndexesHook), reinterpret_cast<const void*>(slots.IndexAscending),
      reinterpret_cast<const void*>(slots.IndexSoundex),
  };
  for (std::size_t i = 0; i < std::size(all); ++i) EXPECT_NE(all[i], nullptr) << "slot " << i + 1;
  // The slot holds the address of the engine's variable, so whoever reads through it sees the
  // current result and not a copy.
  EXPECT_EQ(slots.IndexFound, &idx::IndexFound);
  idx::InitIndexUnit();
  EXPECT_EQ(kit::ExitProcedureChain, idx::IndexExitProc);
  kit::RunExitProcedures();  // a second start-up must not chain the engine in twice
  EXPECT_EQ(kit::ExitProcedureChain, nullptr);
  EXPECT_EQ(idx::GetKeyMaker(1), nullptr);
  EXPECT_EQ(idx::IndexFileName(1), "");
}

}  // namespace
}  // namespace idxtest
