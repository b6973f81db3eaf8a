// The SQLite references of the speed table: a dBASE file's records loaded
// into an SQLite table of the same columns (character, date, logical and
// memo fields as text exactly as stored, numeric fields as numbers; row id
// = record number), and the work the table compares the engine with: CREATE
// INDEX on (account, asset number), the full scan in that order through the
// index, point lookups with a prepared SELECT ... LIMIT 1, and the ordered
// scan written to a text file. Each returns seconds; a wrong result ends the
// program with exit code 1.
#ifndef BENCH_SQLITE_REFERENCE_H_
#define BENCH_SQLITE_REFERENCE_H_

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace bench {

class SqliteAssets {
 public:
  // Loads every record of the dBASE file dbfName into a new database
  // dbName (an existing one is replaced). The first two columns are the
  // account and the asset number.
  SqliteAssets(const std::string& dbfName, const std::string& dbName);
  ~SqliteAssets();
  SqliteAssets(const SqliteAssets&) = delete;
  SqliteAssets& operator=(const SqliteAssets&) = delete;

  // CREATE INDEX on (account, asset number), the index dropped first.
  double CreateIndex();
  // SELECT of every column ORDER BY account, asset number, the rows
  // discarded; their row ids must come in the order expected.
  double OrderedScan(const std::vector<std::int32_t>& expected);
  // One prepared SELECT of every column ... LIMIT 1 per key (account and
  // asset number, 8 characters), in one read transaction; row expected[i]
  // must be found for keys[i].
  double PointLookups(const std::vector<std::string>& keys, const std::vector<std::int32_t>& expected);
  // The ordered scan with every column written as text, one line a row, to
  // the file outName.
  double ScanToFile(const std::string& outName);

 private:
  void Exec(const std::string& sql);

  sqlite3* db_ = nullptr;
  std::vector<std::string> columns_;
};

}  // namespace bench

#endif  // BENCH_SQLITE_REFERENCE_H_
