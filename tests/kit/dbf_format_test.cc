#include "kit/dbf/dbf_format.h"

#include <gtest/gtest.h>

#include "kit/dbf/dbf_file.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "support/program_state.h"
#include "support/scoped_env.h"
#include "support/test_dir.h"

namespace kit {
namespace {

using testing::Bytes;
using testing::DbfTestDir;
using testing::ReadFileBytes;
using testing::ScopedEnv;
using testing::WriteFileBytes;

// A count is passed because a string built from a plain literal would end at the first zero byte.
std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

// Written out by hand from the format table: NAME C(5), AMT N(6,2), two
// records (the second flagged deleted), last update 2026-12-21.
std::vector<std::uint8_t> TwoRecordFile() {
  std::string bytes;
  bytes += std::string("\x03\x7E\x0C\x15", 4);          // version, 126 = 2026, 12, 21
  // The explicit length keeps the zero bytes; without it the text would stop after the 0x02.
  bytes += std::string("\x02\x00\x00\x00", 4);          // 2 records
  // Both lengths follow from the fields: 32 + 2 x 32 + 1 = 97 for the header, and 1 + 5 + 6 = 12
  // for a record with its deletion flag.
  bytes += std::string("\x61\x00\x0C\x00", 4);          // header 97 bytes, record 12 bytes
  bytes += Zeros(20);
  // Each descriptor must fill 32 bytes: the name padded to 11, the type, 4 reserved bytes, width,
  // decimals and 14 more. In this one the decimals byte is the first of the last 15 zeros.
  bytes += "NAME" + Zeros(7) + "C" + Zeros(4) + "\x05" + Zeros(15);
  bytes += "AMT" + Zeros(8) + "N" + Zeros(4) + "\x06\x02" + Zeros(14);
  bytes += "\x0D";
  bytes += " abc   12.50";
  // The star in the flag byte marks the record deleted; a space there means it is live.
  bytes += "*x     -3.25";
  bytes += "\x1A";
  return Bytes(bytes);
}

// Passes the length of the bytes as the file size, against which the header's own lengths and
// record count are checked. The name serves for the error text.
DbfHeader Decode(const std::vector<std::uint8_t>& bytes) {
  return DecodeDbfHeader(bytes, static_cast<std::int64_t>(bytes.size()), "T.DBF");
}

TEST(DbfFormatTest, DecodesTheHeaderAndFieldDescriptors) {
  const DbfHeader header = Decode(TwoRecordFile());
  EXPECT_EQ(header.version, 0x03);
  EXPECT_EQ(header.lastUpdate, (CivilDate{2026, 12, 21}));
  EXPECT_EQ(header.recordCount, 2);
  EXPECT_EQ(header.headerBytes, 97);
  EXPECT_EQ(header.recordBytes, 12);
  ASSERT_EQ(header.fields.size(), 2u);
  EXPECT_EQ(header.fields[0].name, "NAME");
  EXPECT_EQ(header.fields[0].type, 'C');
  EXPECT_EQ(header.fields[0].width, 5);
  // Field offsets count from the start of the record, where byte 0 is the deletion flag. NAME is
  // therefore at 1 and AMT at 1 + 5 = 6.
  EXPECT_EQ(header.fields[0].offset, 1);
  EXPECT_EQ(header.fields[1].name, "AMT");
  EXPECT_EQ(header.fields[1].decimals, 2);
  EXPECT_EQ(header.fields[1].offset, 6);
  // Records are numbered from 1, so the second starts at 97 + 12 = 109.
  EXPECT_EQ(header.RecordOffset(2), 109);
  EXPECT_FALSE(header.HasMemoFields());
}

TEST(DbfFormatTest, EncodesTheSameHeaderBytes) {
  const std::vector<std::uint8_t> file = TwoRecordFile();
  const DbfHeader made = MakeDbfHeader({{"NAME", 'C', 5, 0, 0}, {"AMT", 'N', 6, 2, 0}}, 2, {2026, 12, 21});
  const std::vector<std::uint8_t> encoded = EncodeDbfHeader(made);
  // Only the first 97 bytes are compared, since the encoder produces the header with its
  // terminator but no records.
  EXPECT_EQ(encoded, std::vector<std::uint8_t>(file.begin(), file.begin() + 97));
  const DbfHeader withMemo = MakeDbfHeader({{"NOTE", 'M', 10, 0, 0}}, 0, {2026, 12, 21});
  // A memo field changes the version byte from 0x03 to 0x83.
  EXPECT_EQ(withMemo.version, 0x83);
  // The flag byte is blank as well, so a new record starts out not deleted.
  EXPECT_EQ(BlankDbfRecord(made), Bytes(std::string(12, ' ')));
}

TEST(DbfFormatTest, AcceptsWhatOtherWritersLeave) {
  std::vector<std::uint8_t> bytes = TwoRecordFile();
  bytes.pop_back();                     // no end-of-file marker
  // Byte 12 of the first descriptor comes right after its type, among the bytes that the decoder
  // must ignore.
  bytes[32 + 12] = 0x01;                // a field offset in the reserved bytes
  EXPECT_EQ(Decode(bytes).recordCount, 2);
}

// The error paths follow: one row per rule of the format comment.
TEST(DbfFormatTest, CorruptHeadersAreReportedNotTrusted) {
  // Each row overwrites the byte at one position of the valid file. For example, 0x40 at 9, the
  // high byte of the header length, makes it 0x4061 = 16481 in a file of 122 bytes, and 0x50 at 8
  // makes it 80, inside the second descriptor.
  struct Case { const char* name; std::size_t at; std::uint8_t value; };
  constexpr Case kCases[] = {
      {"version byte of another format", 0, 0x30},
      {"header length past end of file", 9, 0x40},
      {"header length inside the descriptors", 8, 0x50},
      {"record length does not match", 10, 0x0D},
      {"record count past the records present", 4, 0x03},
      {"record count above 2^31 - 1", 7, 0x80},
      {"field without a name", 32, 0x00},
      {"unknown field type", 43, 'X'},
      {"numeric field without width", 80, 0x00},
      {"decimals not below the width", 81, 0x06},
      {"date field not 8 wide", 48, 0x07},
      {"terminator missing", 96, 'Z'},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = TwoRecordFile();
    // This row needs a second change: byte 43 is the type of the first field, and the width rule
    // for dates applies only once it is D.
    if (std::string(c.name) == "date field not 8 wide") bytes[43] = 'D';
    bytes[c.at] = c.value;
    try {
      Decode(bytes);
      // Reached only when the decoder accepted the spoiled header.
      ADD_FAILURE() << "decoded";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, kDbfCorrupt);
      EXPECT_NE(failure.text.find("T.DBF"), std::string::npos) << failure.text;
    }
  }
  // Truncated anywhere inside the header or the records.
  const std::vector<std::uint8_t> whole = TwoRecordFile();
  // The cuts fall in the first 32 bytes, in a descriptor, just before the terminator and in each
  // record. Size 121 is left out because it only drops the end marker, which is accepted.
  for (std::size_t size : {0u, 10u, 31u, 60u, 96u, 108u, 120u}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_THROW(Decode(cut), Failure);
  }
}

TEST(DbfFormatTest, NumberTexts) {
  struct Case { const char* stored; std::optional<double> value; };
  const Case kCases[] = {
      {"   12.50", 12.5}, {"        ", 0.0}, {"  -3.25", -3.25}, {"0012.50", 12.5}, {"1.5E+02", 150.0},
      {"  12,50", std::nullopt}, {"********", std::nullopt}, {" 1 2", std::nullopt},
      // Read as the nearest double, as the compiler reads the same literal.
      {"    0.10", 0.1}, {"1234567.89", 1234567.89}, {"999999999999.99", 999999999999.99},
      {"123.456789012345", 123.456789012345}, {"0.30000000000000004", 0.30000000000000004},
      {"9007199254740993", 9007199254740993.0}, {"  -.5", -0.5}, {" 5.", 5.0}, {"  +7.25", 7.25},
      {"  -", std::nullopt}, {"   .", std::nullopt}, {"1.2.3", std::nullopt}, {"--1", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(DecodeNumber(c.stored), c.value);
  }
  EXPECT_EQ(DecodeWholeNumber("   -17"), -17);
  EXPECT_EQ(DecodeWholeNumber("  1.5"), std::nullopt);

  struct Format { double value; int width; int decimals; std::optional<std::string> text; };
  const Format kFormats[] = {
      {12.5, 8, 2, "   12.50"},    {-3.25, 6, 2, " -3.25"},  {2.675, 6, 1, "   2.7"},
      {-0.001, 5, 2, " 0.00"},       {123456.0, 8, 2, std::nullopt},  // 9 characters: refused, never cut
      {99999.0, 5, 0, "99999"},      {-9999.0, 5, 0, "-9999"}, {1e300, 20, 2, std::nullopt},
  };
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.value);
    EXPECT_EQ(FormatNumber(f.value, f.width, f.decimals), f.text);
  }
  EXPECT_EQ(FormatWholeNumber(-42, 4), " -42");
  EXPECT_EQ(FormatWholeNumber(100000, 5), std::nullopt);
}

TEST(DbfFormatTest, LogicalMemoAndDateTexts) {
  for (const char* yes : {"T", "t", "Y", "y"}) EXPECT_EQ(DecodeLogical(yes), true) << yes;
  // The question mark and the blank stand for a value not yet entered, and both read as false.
  for (const char* no : {"F", "f", "N", "n", "?", " "}) EXPECT_EQ(DecodeLogical(no), false) << no;
  EXPECT_EQ(DecodeLogical("X"), std::nullopt);
  EXPECT_EQ(DecodeMemoBlock("          "), 0);
  EXPECT_EQ(DecodeMemoBlock("        12"), 12);
  EXPECT_EQ(DecodeMemoBlock("      -1  "), std::nullopt);
  // Block 0 means no memo and is written as blanks, which read back as 0 above.
  EXPECT_EQ(FormatMemoBlock(0), std::string(10, ' '));
  EXPECT_EQ(FormatMemoBlock(7), "         7");
  EXPECT_EQ(DecodeDateField("19991231").date, (CivilDate{1999, 12, 31}));
  // Validity and presence are separate answers: a blank date is valid, while month 13 below is
  // not.
  EXPECT_TRUE(DecodeDateField("        ").valid);
  EXPECT_FALSE(DecodeDateField("00000000").date.has_value());
  EXPECT_FALSE(DecodeDateField("19991331").valid);
}

class DbfFileTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps program-wide state from passing between these tests and others.
  void SetUp() override { testing::ResetProgramState(); }
  void TearDown() override { testing::ResetProgramState(); }
  DbfTestDir dir_;
  // Differs from the 2026-12-21 in the hand-made file, so a write that leaves the header date
  // alone would show.
  ScopedEnv today_{"FA_TODAY", "20270105"};
};

TEST_F(DbfFileTest, AppendAndWriteKeepCountDateAndMarkerOnDisk) {
  WriteFileBytes("t.dbf", TwoRecordFile());
  DbfFile file = DbfFile::Open("T.DBF");  // found whatever the case
  EXPECT_EQ(file.Read(2), Bytes("*x     -3.25"));
  file.Append(Bytes(" new    1.00"));
  file.Write(1, Bytes(" abc   12.75"));
  file.Close();

  std::vector<std::uint8_t> expected = TwoRecordFile();
  // The year is stored as its distance from 1900, so 2027 becomes 127.
  expected[1] = 127;  // 2027
  expected[2] = 1;
  expected[3] = 5;
  expected[4] = 3;
  // Drops the old end marker, because the appended record takes its place and a new marker
  // follows.
  expected.pop_back();
  const std::string tail = " new    1.00\x1A";
  expected.insert(expected.end(), tail.begin(), tail.end());
  // Record 1 starts at 97 and its amount ends at byte 11, so 12.50 turning into 12.75 changes just
  // these two digits.
  expected[97 + 10] = '7';
  expected[97 + 11] = '5';
  EXPECT_EQ(ReadFileBytes("t.dbf"), expected);
}

TEST_F(DbfFileTest, CreateEmptyNeverReplacesAFile) {
  DbfFile::CreateEmpty("NEW.DBF", {{"NAME", 'C', 5, 0, 0}, {"AMT", 'N', 6, 2, 0}});
  std::vector<std::uint8_t> bytes = ReadFileBytes("NEW.DBF");
  // 97 header bytes and the end marker.
  ASSERT_EQ(bytes.size(), 98u);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(Decode(bytes).recordCount, 0);
  try {
    // The name differs only in case, which still counts as the same file.
    DbfFile::CreateEmpty("new.dbf", {{"OTHER", 'L', 1, 0, 0}});
    ADD_FAILURE() << "replaced";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, kIoAccessDenied);
    EXPECT_NE(failure.text.find("File already exists: "), std::string::npos);
  }
  EXPECT_EQ(ReadFileBytes("NEW.DBF"), bytes);
}

TEST_F(DbfFileTest, OpenFailuresCarryTheIoResult) {
  try {
    DbfFile::Open("MISSING.DBF");
    ADD_FAILURE() << "opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, kIoFileNotFound);
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the message.
    EXPECT_EQ(failure.text.rfind("Unable to open database file: ", 0), 0u) << failure.text;
  }
  WriteFileBytes("SHORT.DBF", Bytes("\x03\x7E"));
  EXPECT_THROW(DbfFile::Open("SHORT.DBF"), Failure);
}

}  // namespace
}  // namespace kit
