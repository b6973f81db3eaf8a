// Interoperability with independent xBase readers and writers: Debian's
// python3-dbfread and python3-dbf read what we write, field by field, and
// we read what they write, memo files included.
#include <gtest/gtest.h>

#include "kit/dbf/dbf_file.h"
#include "kit/dbf/memo_file.h"
#include "kit/dbf/work_area.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"
#include "kit/support/work_area_fixture.h"

namespace kit {
namespace {

using testing::ItemBuffer;
using testing::kItemFields;
using testing::kItemSize;
using testing::RunPython;

// Prints every record, deleted ones included, as both tools see it.
constexpr char kReadBack[] = R"(
import sys
from dbfread import DBF
name = sys.argv[1] if len(sys.argv) > 1 else 'OURS.DBF'
t = DBF(name)
print('dbfread', t.header.dbversion, len(t.fields), [f.name for f in t.fields])
for r in t:
    print(' '.join(repr(v) for v in r.values()))
for r in t.deleted:
    print('deleted', ' '.join(repr(v) for v in r.values()))
import dbf
d = dbf.Table(name)
d.open()
print('dbf', len(d))
for r in d:
    print(dbf.is_deleted(r), ' '.join(repr(r[f]) for f in d.field_names))
d.close()
)";

std::string ReadBackScript(const std::string& file) {
  // Puts the file name into sys.argv ahead of the script, which otherwise falls back to OURS.DBF.
  // The name goes between single quotes as it stands, so it must not contain one.
  return std::string("import sys\nsys.argv = ['x', '") + file + "']\n" + kReadBack;
}

class DbfInteropTest : public testing::WorkAreaTest {
 protected:
  // Checks the exit code here and shows the script's output on failure, so callers need only
  // compare the text.
  std::string Python(const std::string& script) {
    int exitCode = 0;
    std::string output = RunPython(script, exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    return output;
  }
  // Reads a memo from the file that belongs to the table in use, so a USE must have succeeded in
  // the selected area. A failure inside the operation shows up as false with ErrorText set.
  std::string Memo(std::int32_t block) {
    std::string text;
    const bool read = KitOperation([&] { text = MemoFile::Open(MemoFileName(DbfName())).Read(block); });
    EXPECT_TRUE(read) << ErrorText;
    return text;
  }
  // The record buffer handed to USE. Moving to a record fills it, and Append and Replace write
  // from it.
  ItemBuffer item_;
};

TEST_F(DbfInteropTest, OurFilesAreReadFieldByFieldByBothTools) {
  // Both files have to exist before USE, since the table has a memo field.
  ASSERT_TRUE(KitOperation([] {
    DbfFile::CreateEmpty("OURS.DBF", kItemFields);
    MemoFile::CreateEmpty("OURS.DBT");
  })) << ErrorText;
  Select(1);
  USE("OURS", item_, kItemSize);
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  std::int32_t memoBlock = 0;
  // The memo is written first because the record stores its block number. At 600 characters it
  // runs past one 512-byte block, so the readers must follow it into the next.
  ASSERT_TRUE(KitOperation([&] { memoBlock = MemoFile::Open("OURS.DBT").Append(std::string(600, 'm') + "\r\nend"); }));

  item_.name = "Widget";
  item_.amount = 1234.5;
  item_.count = 42;
  item_.born = "12/31/99";  // nearest to today (2026): 1999
  item_.ok = true;
  item_.note = memoBlock;
  Append();
  item_.name = "gone";
  item_.amount = -0.75;
  item_.count = -3;
  item_.born = "  /  /  ";
  item_.ok = false;
  item_.note = 0;
  Append();
  // Acts on the current record, which is the one just appended.
  DeleteRec();
  // Loads record 1 back into the buffer, which still held the values of the second. Without it,
  // Replace would not update Widget.
  GO(1);
  item_.count = 43;
  Replace();
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  CopyStruTo("COPY");
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  // Closes the table before the other tools open the files.
  USE("");

  const std::string memo = "'" + std::string(600, 'm') + "\\r\\nend'";
  // 131 is 0x83, the version with memo. The two tools differ in form: dbfread trims the padding,
  // lists deleted records apart and shows a missing memo as None, while dbf keeps the width of 10
  // and the record order and shows an empty text.
  EXPECT_EQ(Python(kReadBack),
            "dbfread 131 6 ['NAME', 'AMT', 'CNT', 'BORN', 'OK', 'NOTE']\n"
            "'Widget' 1234.5 43 datetime.date(1999, 12, 31) True " + memo + "\n"
            "deleted 'gone' -0.75 -3 None False None\n"
            "dbf 2\n"
            "False 'Widget    ' 1234.5 43 datetime.date(1999, 12, 31) True " + memo + "\n"
            "True 'gone      ' -0.75 -3 None False ''\n");
  // The copied structure has the same fields and version but no records.
  EXPECT_EQ(Python(ReadBackScript("COPY.DBF")),
            "dbfread 131 6 ['NAME', 'AMT', 'CNT', 'BORN', 'OK', 'NOTE']\n"
            "dbf 0\n");
}

TEST_F(DbfInteropTest, TheirFilesAreReadByUsAndStayReadableAfterOurWrites) {
  // The second record is deleted and has neither date nor memo, and the third leaves its logical
  // field unset, so the less common stored forms are covered too.
  Python(R"(
import dbf, datetime
t = dbf.Table('THEIRS.DBF', 'name C(10); amt N(10,2); cnt N(5,0); born D; ok L; note M', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append(('Widget', 1234.5, 42, datetime.date(1999, 12, 31), True, 'first memo\r\nline two'))
t.append(('gone', -0.75, -3, None, False, ''))
t.append(('third', 0, 7, datetime.date(2008, 6, 30), None, 'x' * 700))
dbf.delete(t[1])
t.close()
)");
  Select(3);
  USE("theirs", item_, kItemSize);  // found whatever the case
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  // The count includes the deleted record.
  EXPECT_EQ(RecCount(), 3);
  EXPECT_EQ(item_.name, "Widget    ");
  EXPECT_EQ(item_.amount, 1234.5);
  EXPECT_EQ(item_.count, 42);
  EXPECT_EQ(item_.born, "12/31/99");
  EXPECT_TRUE(item_.ok);
  EXPECT_FALSE(item_.Deleted);
  EXPECT_EQ(Memo(item_.note), "first memo\r\nline two");
  // Moves on to the next record, and a deleted one is not passed over.
  SKIP();
  EXPECT_TRUE(item_.Deleted);
  EXPECT_EQ(item_.amount, -0.75);
  EXPECT_EQ(item_.count, -3);
  EXPECT_EQ(item_.born, "  /  /  ");
  EXPECT_EQ(Memo(item_.note), "");
  SKIP();
  EXPECT_EQ(item_.born, "06/30/08");
  EXPECT_FALSE(item_.ok);  // "?" reads as false
  EXPECT_EQ(Memo(item_.note), std::string(700, 'x'));

  // Our writes into their file, a new memo included.
  std::int32_t block = 0;
  // Adds the memo while the table is in use, since its file name is derived from DbfName.
  ASSERT_TRUE(KitOperation([&] { block = MemoFile::Open(MemoFileName(DbfName())).Append("ours"); }));
  GO(1);
  item_.amount = 99.5;
  Replace();
  // Only the name and the memo change; amount, count, date and logical value still come from
  // record 1, as the expected line for 'new' shows.
  item_.name = "new";
  item_.note = block;
  Append();
  ASSERT_EQ(ErrorCode, 0) << ErrorText;
  USE("");
  const std::string x700 = "'" + std::string(700, 'x') + "'";
  // The third record's logical value must still be None: it was read as false, but that record was
  // never written back.
  EXPECT_EQ(Python(ReadBackScript("THEIRS.DBF")),
            "dbfread 131 6 ['NAME', 'AMT', 'CNT', 'BORN', 'OK', 'NOTE']\n"
            "'Widget' 99.5 42 datetime.date(1999, 12, 31) True 'first memo\\r\\nline two'\n"
            "'third' 0.0 7 datetime.date(2008, 6, 30) None " + x700 + "\n"
            "'new' 99.5 42 datetime.date(1999, 12, 31) True 'ours'\n"
            "deleted 'gone' -0.75 -3 None False ''\n"
            "dbf 4\n"
            "False 'Widget    ' 99.5 42 datetime.date(1999, 12, 31) True 'first memo\\r\\nline two'\n"
            "True 'gone      ' -0.75 -3 None False ''\n"
            "False 'third     ' 0.0 7 datetime.date(2008, 6, 30) None " + x700 + "\n"
            "False 'new       ' 99.5 42 datetime.date(1999, 12, 31) True 'ours'\n");
}

}  // namespace
}  // namespace kit
