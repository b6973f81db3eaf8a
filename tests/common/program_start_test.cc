// The units every program starts: the index engine is linked to the work
// areas, and its exit procedure heads the chain, so that every index is
// closed with its header written, before the data files are closed, when a
// program ends without closing anything itself.
#include "common/program_start.h"

#include <gtest/gtest.h>


#include "common/company_records.h"
#include "common/key_makers.h"
#include "common/startup_probes.h"
#include "common/support/in_process.h"
#include "index/index_build.h"
#include "index/index_open.h"
#include "index/index_unit.h"
#include "kit/dbf/hook_tables.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "support/company_fixture.h"

namespace common::testing {
namespace {

using ProgramStartTest = InProcessTest;

TEST_F(ProgramStartTest, UnitsStartInTheSystemsOrder) {
  StartUnitsInProcess();
  EXPECT_TRUE(kit::DbfLinked);
  EXPECT_TRUE(kit::IndexLinked);
  EXPECT_EQ(kit::ExitProcedureChain, &idx::IndexExitProc);
  EXPECT_EQ(common::ProbeValues().videoSegment, 0xB800);
}

TEST_F(ProgramStartTest, ProgramEndLeavesNoIndexBehindItsDataFile) {
  WriteAssets("TASST", {{"10", "    1 ", "Item", "", "", "", {2007, 1, 1}, 1, 1, 0, 0}});
  StartUnitsInProcess();
  kit::ErrorHaltOff();
  kit::Select(1);
  kit::USE("TASST", common::AssetBuffer, common::kAssetRecordSize);
  idx::Index_On(common::AssetKey, "TASST.IND");
  common::AssetBuffer.AssetNo = "    2 ";
  kit::Append();
  ASSERT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  // The program ends without closing anything itself.
  EndUnitsInProcess();

  StartUnitsInProcess();
  kit::ErrorHaltOff();
  kit::Select(1);
  kit::USE("TASST", common::AssetBuffer, common::kAssetRecordSize);
  idx::Set_Index_To(common::AssetKey, "TASST.IND", 1);
  EXPECT_EQ(kit::ErrorCode, 0) << kit::ErrorText;
  EXPECT_EQ(kit::RecCount(), 2);
}

}  // namespace
}  // namespace common::testing
