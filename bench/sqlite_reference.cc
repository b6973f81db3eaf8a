#include "bench/sqlite_reference.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "bench/bench_timing.h"

namespace bench {

namespace {

struct Column {
  std::string name;
  char type;
  std::size_t offset;
  std::size_t width;
};

// The dBASE III header: record count at 4, header and record length at 8
// and 10, then 32-byte field descriptors up to a 0Dh byte.
struct DbfLayout {
  std::uint32_t records = 0;
  std::size_t headerBytes = 0;
  std::size_t recordBytes = 0;
  std::vector<Column> columns;
};

std::uint32_t Le(const std::vector<char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

DbfLayout LayoutOf(const std::vector<char>& bytes) {
  if (bytes.size() < 32) Fail("not a dBASE file");
  DbfLayout layout;
  layout.records = Le(bytes, 4, 4);
  layout.headerBytes = Le(bytes, 8, 2);
  layout.recordBytes = Le(bytes, 10, 2);
  std::size_t offset = 1;  // after the deleted flag
  for (std::size_t at = 32; at + 32 <= layout.headerBytes && bytes[at] != 0x0D; at += 32) {
    const std::size_t width = static_cast<unsigned char>(bytes[at + 16]);
    layout.columns.push_back({std::string(bytes.data() + at, strnlen(bytes.data() + at, 11)), bytes[at + 11], offset, width});
    offset += width;
  }
  if (bytes.size() < layout.headerBytes + layout.records * layout.recordBytes) Fail("dBASE file shorter than its header says");
  return layout;
}

void Check(int result, sqlite3* db, const char* what) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
    Fail(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db));
  }
}

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    Check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr), db, sql.c_str());
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  bool Step() {
    const int result = sqlite3_step(statement_);
    Check(result, db_, "step");
    return result == SQLITE_ROW;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

std::string ColumnList(const std::vector<std::string>& columns) {
  std::string list;
  for (const std::string& name : columns) list += (list.empty() ? "" : ", ") + name;
  return list;
}

}  // namespace

SqliteAssets::SqliteAssets(const std::string& dbfName, const std::string& dbName) {
  std::remove(dbName.c_str());
  std::ifstream in(dbfName, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const DbfLayout layout = LayoutOf(bytes);
  Check(sqlite3_open(dbName.c_str(), &db_), db_, "open");
  Exec("PRAGMA journal_mode=OFF");
  Exec("PRAGMA synchronous=OFF");
  std::string create;
  std::string marks;
  for (const Column& column : layout.columns) {
    columns_.push_back(column.name);
    create += (create.empty() ? "" : ", ") + column.name + (column.type == 'N' ? " NUMERIC" : " TEXT");
    marks += marks.empty() ? "?" : ", ?";
  }
  Exec("CREATE TABLE assets (" + create + ")");
  Exec("BEGIN");
  Statement insert(db_, "INSERT INTO assets (rowid, " + ColumnList(columns_) + ") VALUES (?, " + marks + ")");
  for (std::uint32_t r = 0; r < layout.records; ++r) {
    const char* record = bytes.data() + layout.headerBytes + r * layout.recordBytes;
    sqlite3_bind_int64(insert.get(), 1, r + 1);
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
      const Column& column = layout.columns[c];
      const char* text = record + column.offset;
      const int at = static_cast<int>(c) + 2;
      if (column.type == 'N') {
        sqlite3_bind_double(insert.get(), at, std::strtod(std::string(text, column.width).c_str(), nullptr));
      } else {
        sqlite3_bind_text(insert.get(), at, text, static_cast<int>(column.width), SQLITE_STATIC);
      }
    }
    insert.Step();
    sqlite3_reset(insert.get());
  }
  Exec("COMMIT");
}

SqliteAssets::~SqliteAssets() { sqlite3_close(db_); }

void SqliteAssets::Exec(const std::string& sql) {
  Check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), db_, sql.c_str());
}

double SqliteAssets::CreateIndex() {
  Exec("DROP INDEX IF EXISTS assets_key");
  return Seconds([&] { Exec("CREATE INDEX assets_key ON assets (" + columns_[0] + ", " + columns_[1] + ")"); });
}

double SqliteAssets::OrderedScan(const std::vector<std::int32_t>& expected) {
  std::size_t at = 0;
  bool inOrder = true;
  const double seconds = Seconds([&] {
    Statement scan(db_, "SELECT rowid, * FROM assets INDEXED BY assets_key ORDER BY " + columns_[0] + ", " + columns_[1]);
    while (scan.Step()) {
      inOrder = inOrder && at < expected.size() && sqlite3_column_int64(scan.get(), 0) == expected[at];
      ++at;
    }
  });
  if (!inOrder || at != expected.size()) Fail("sqlite ordered scan differs from the sorted keys");
  return seconds;
}

double SqliteAssets::PointLookups(const std::vector<std::string>& keys, const std::vector<std::int32_t>& expected) {
  bool right = true;
  const double seconds = Seconds([&] {
    Exec("BEGIN");
    Statement lookup(db_, "SELECT rowid, * FROM assets WHERE " + columns_[0] + " = ?1 AND " + columns_[1] + " = ?2 LIMIT 1");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      sqlite3_bind_text(lookup.get(), 1, keys[i].data(), 2, SQLITE_STATIC);
      sqlite3_bind_text(lookup.get(), 2, keys[i].data() + 2, static_cast<int>(keys[i].size()) - 2, SQLITE_STATIC);
      right = right && lookup.Step() && sqlite3_column_int64(lookup.get(), 0) == expected[i];
      sqlite3_reset(lookup.get());
    }
    Exec("COMMIT");
  });
  if (!right) Fail("sqlite point lookup found another row");
  return seconds;
}

double SqliteAssets::ScanToFile(const std::string& outName) {
  return Seconds([&] {
    std::FILE* out = std::fopen(outName.c_str(), "w");
    if (out == nullptr) Fail("cannot write " + outName);
    Statement scan(db_, "SELECT * FROM assets INDEXED BY assets_key ORDER BY " + columns_[0] + ", " + columns_[1]);
    const int count = sqlite3_column_count(scan.get());
    while (scan.Step()) {
      for (int c = 0; c < count; ++c) {
        std::fputs(reinterpret_cast<const char*>(sqlite3_column_text(scan.get(), c)), out);
        std::fputc(c + 1 < count ? '|' : '\n', out);
      }
    }
    if (std::fclose(out) != 0) Fail("cannot write " + outName);
  });
}

}  // namespace bench
