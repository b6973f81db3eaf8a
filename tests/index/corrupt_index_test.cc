// An index file from outside is untrusted input: every damage must end in an
// error through the kit's error state, never in a crash, a hang or a read
// outside a buffer.
#include <gtest/gtest.h>

#include <random>

#include "index/index_open.h"
#include "index/index_state.h"
#include "index/key_search.h"
#include "index/navigation.h"
#include "kit/dbf/hook_tables.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "tests/index/support/index_fixture.h"

namespace idxtest {
namespace {

class CorruptIndexTest : public IndexTest {};

const std::vector<std::string> kKeys = {"D", "B", "F", "A", "C", "E", "G"};

TEST_F(CorruptIndexTest, DamagedTreesEndInAnError) {
  // The balanced tree of kKeys: node 1 D(1) [2, 3]; 2 B(2) [4, 5]; 3 F(3) [6, 7];
  // 4 A(4); 5 C(5); 6 E(6); 7 G(7).
  struct Case {
    const char* name;
    std::int32_t node;
    std::size_t field;  // byte offset in the node record
    std::int32_t value;
    std::uint16_t code;
    std::string text;  // NAME for the full index name
  };
  const Case cases[] = {
      {"right link past the end of the file", 2, 8, 40, 100, "Error reading index file: NAME"},
      {"left link to itself", 4, 12, 4, kit::kIndexInternal, "Index tree corrupted: link cycle in NAME"},
      {"parent cycle", 5, 16, 5, kit::kIndexInternal, "Index tree corrupted: link cycle in NAME"},
      {"node number of another record", 6, 4, 9, kit::kIndexInternal, "Index tree corrupted: bad node 6 in NAME"},
      {"negative link", 3, 12, -5, kit::kIndexInternal, "Index tree corrupted: bad node 3 in NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::CurrentWorkArea = 1;
    UseFake(1, "DATA.DBF", kKeys);
    WriteBalancedIndex(Path("DATA.IND"), kKeys);
    auto bytes = ReadFileBytes(Path("DATA.IND"));
    const std::size_t offset = 22 * static_cast<std::size_t>(c.node) + c.field;  // KeyLen 1: R = 22
    for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
    WriteFileBytes(Path("DATA.IND"), bytes);
    idx::Set_Index_To(BufferKey, "DATA NOCACHE", 1);
    // Walk, search and step; whatever fails must fail with the case's error.
    std::uint16_t code = kit::ErrorCode;
    std::string text = kit::ErrorText;
    if (code == 0) {
      for (int i = 0; i < 20 && code == 0; ++i) {
        FakeSkip(1);
        code = kit::ErrorCode;
        text = kit::ErrorText;
      }
      for (const char* key : {"G", "A", "E"}) {
        if (code != 0) break;
        idx::FIND(key);
        code = kit::ErrorCode;
        text = kit::ErrorText;
      }
    }
    std::string expected = c.text;
    if (const auto p = expected.find("NAME"); p != std::string::npos) expected.replace(p, 4, Path("DATA.IND"));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text, expected);
    idx::CloseIndexes(1);
  }
}

TEST_F(CorruptIndexTest, RandomDamageNeverCrashesOrHangs) {
  std::mt19937 random(4711);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    kit::CurrentWorkArea = 1;
    UseFake(1, "DATA.DBF", kKeys);
    WriteBalancedIndex(Path("DATA.IND"), kKeys);
    auto bytes = ReadFileBytes(Path("DATA.IND"));
    for (int flips = 0; flips < 3; ++flips) {
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random() % 10);
    }
    if (round % 10 == 0) bytes.resize(random() % bytes.size());
    WriteFileBytes(Path("DATA.IND"), bytes);
    idx::Set_Index_To(BufferKey, round % 2 ? "DATA" : "DATA NOCACHE", 1);
    if (kit::ErrorCode == 0) {
      for (int i = 0; i < 12; ++i) FakeSkip(1);
      for (int i = 0; i < 12; ++i) FakeSkip(-1);
      idx::FIND("C");
      FakeGo(5);
      FakeReplace("H");
      FakeAppend("B");
    }
    idx::CloseIndexes(1);
  }
}

}  // namespace
}  // namespace idxtest
