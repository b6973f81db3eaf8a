// Shared set-up of the work-area tests: a fresh directory, fixed today and
// country, the kit's state reset, small data files written through the
// data-file layer, and record buffers of a few shapes.
#ifndef TESTS_KIT_SUPPORT_WORK_AREA_FIXTURE_H_
#define TESTS_KIT_SUPPORT_WORK_AREA_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/dbf/dbf_format.h"
#include "kit/dbf/record_buffer.h"
#include "support/scoped_env.h"
#include "support/test_dir.h"

namespace kit::testing {

// NAME C(10), AMT N(10,2), CNT N(5,0), BORN D, OK L, NOTE M: 38 buffer bytes.
inline const std::vector<DbfField> kItemFields = {
    {"NAME", 'C', 10, 0, 0}, {"AMT", 'N', 10, 2, 0}, {"CNT", 'N', 5, 0, 0},
    {"BORN", 'D', 8, 0, 0},  {"OK", 'L', 1, 0, 0},  {"NOTE", 'M', 10, 0, 0}};
inline constexpr int kItemSize = 38;

struct ItemBuffer : RecordBuffer {
  std::string name;
  double amount = 0;
  std::int32_t count = 0;
  std::string born;
  bool ok = false;
  std::int32_t note = 0;
  std::vector<BufferSlot> Slots() override {
    return {TextField(name, 10), RealField(amount), IntegerField(count),
            DateField(born),     LogicalField(ok),  IntegerField(note)};
  }
};

// The same file with everything after NAME read by no program: NAME and a
// FurtherFields of 26 bytes.
struct NameOnlyBuffer : RecordBuffer {
  std::string name;
  FurtherFields rest{26};
  std::vector<BufferSlot> Slots() override { return {TextField(name, 10), FurtherField(rest)}; }
};

// One stored record of kItemFields, field texts as they stand in the file.
std::string ItemRecord(const std::string& name, const std::string& amount, const std::string& count,
                       const std::string& born, char ok = 'F', const std::string& note = "",
                       char deletion = ' ');

// Creates name with fields and the given stored records.
void MakeDbf(const std::string& name, const std::vector<DbfField>& fields, const std::vector<std::string>& records);

// Fresh directory, FA_TODAY 20261221, COUNTRY unset, halting off, every kit
// switch at its start value.
class WorkAreaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbfTestDir dir_;
  ScopedEnv today_{"FA_TODAY", "20261221"};
  ScopedEnv country_{"COUNTRY", nullptr};
};

}  // namespace kit::testing

#endif  // TESTS_KIT_SUPPORT_WORK_AREA_FIXTURE_H_
