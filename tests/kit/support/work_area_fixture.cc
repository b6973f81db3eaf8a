/*
 * Writes small data files for the work-area tests and resets the kit's global state around each
 * test. ItemRecord lays out a stored record as text, and MakeDbf appends such records through the
 * data-file layer. SetUp leaves halting off, so a failing call returns and its code can be
 * checked.
 */
#include "kit/support/work_area_fixture.h"

#include "kit/dbf/dbf_file.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "kit/support/work_area_fake_index.h"
#include "support/program_state.h"

namespace kit::testing {
namespace {

// Numbers stand at the right: "7" in width 5 becomes four blanks and a 7, while longer text keeps
// its first characters.
std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
}

std::string Left(const std::string& text, std::size_t width) {
  std::string padded = text.substr(0, width);
  padded.resize(width, ' ');
  return padded;
}

}  // namespace

std::string ItemRecord(const std::string& name, const std::string& amount, const std::string& count,
                       const std::string& born, char ok, const std::string& note, char deletion) {
  return std::string(1, deletion) + Left(name, 10) + Right(amount, 10) + Right(count, 5) + Left(born, 8) +
         std::string(1, ok) + Right(note, 10);
}

void MakeDbf(const std::string& name, const std::vector<DbfField>& fields, const std::vector<std::string>& records) {
  ErrorHaltOff();
  const bool made = KitOperation([&] {
    DbfFile::CreateEmpty(name, fields);
    DbfFile file = DbfFile::Open(name);
    for (const std::string& record : records) file.Append(Bytes(record));
    file.Close();
  });
  // A failed assertion leaves MakeDbf only; the calling test still goes on.
  ASSERT_TRUE(made) << ErrorText;
}

void WorkAreaTest::SetUp() {
  ResetProgramState();
  ErrorHaltOff();
}

void WorkAreaTest::TearDown() {
  RemoveFakeIndex();
  ResetProgramState();
}

}  // namespace kit::testing
