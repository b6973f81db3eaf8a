// dbfdump: prints a dBASE III data file's header, field descriptors and
// records, as the kit's decoder (kit/dbf/dbf_format.h) reads them.
//
//   dbfdump [--memo] FILE
//
// Each record line shows the record number, "*" for a record flagged
// deleted, and every field's stored text in brackets. With --memo the text
// of each memo field follows from the memo file beside the data file.
// A file the decoder refuses is reported with the kit's error text and
// exit code 1.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "kit/base/text.h"
#include "kit/dbf/dbf_file.h"
#include "kit/dbf/memo_file.h"
#include "kit/error/error_state.h"
#include "kit/error/failure.h"

namespace {

// Control characters and bytes above 7Eh as \xNN, so a line stays a line.
std::string Printable(std::string_view text) {
  std::string shown;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown += ch;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown;
}

void Dump(const std::string& name, bool withMemo) {
  kit::DbfFile file = kit::DbfFile::Open(kit::DefaultExt(name, "DBF"));
  const kit::DbfHeader& header = file.Header();
  std::cout << "File:         " << file.FullName() << '\n';
  std::cout << "Version:      " << (header.version == kit::kDbfVersionWithMemo ? "83h (with memo file)" : "03h") << '\n';
  std::printf("Last update:  %04d-%02d-%02d\n", header.lastUpdate.year, header.lastUpdate.month, header.lastUpdate.day);
  std::cout << "Records:      " << header.recordCount << '\n';
  std::cout << "Header bytes: " << header.headerBytes << '\n';
  std::cout << "Record bytes: " << header.recordBytes << '\n';
  std::cout << "Fields:\n";
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const kit::DbfField& field = header.fields[i];
    std::printf("  %3zu %-10s %c %3d %2d  at %d\n", i + 1, field.name.c_str(), field.type, field.width,
                field.decimals, field.offset);
  }
  kit::MemoFile memo;
  const bool memoShown = withMemo && header.HasMemoFields();
  if (memoShown) memo = kit::MemoFile::Open(kit::MemoFileName(file.FullName()));
  std::cout << "Records:\n";
  for (std::int32_t recNo = 1; recNo <= header.recordCount; ++recNo) {
    const std::vector<std::uint8_t> record = file.Read(recNo);
    std::cout << "  " << recNo << (record[0] == kit::kRecordDeleted ? " *" : "  ");
    for (const kit::DbfField& field : header.fields) {
      std::cout << ' ' << field.name << "=[" << Printable(kit::FieldBytes(record, field)) << ']';
    }
    std::cout << '\n';
    if (!memoShown) continue;
    for (const kit::DbfField& field : header.fields) {
      if (field.type != 'M') continue;
      const std::optional<std::int32_t> block = kit::DecodeMemoBlock(kit::FieldBytes(record, field));
      if (!block) kit::ThrowDbfCorrupt(file.FullName(), "memo block of record " + std::to_string(recNo));
      if (*block != 0) std::cout << "      " << field.name << ": " << Printable(memo.Read(*block)) << '\n';
    }
  }
  file.Close();
}

}  // namespace

int main(int argc, char** argv) {
  bool withMemo = false;
  std::string name;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--memo") {
      withMemo = true;
    } else if (name.empty() && !argument.starts_with("-")) {
      name = argument;
    } else {
      name.clear();
      break;
    }
  }
  if (name.empty()) {
    std::cerr << "usage: dbfdump [--memo] FILE\n";
    return 2;
  }
  kit::ErrorHaltOff();
  if (!kit::KitOperation([&] { Dump(name, withMemo); })) {
    std::cout.flush();
    std::cerr << "dbfdump: error " << kit::ErrorCode << ": " << kit::ErrorText << '\n';
    return 1;
  }
  return 0;
}
