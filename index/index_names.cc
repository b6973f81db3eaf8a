/*
 * Splits a caller's file name into the bare name and its option flags, then resolves that name to
 * the full path by which index files are compared.
 */
#include "index/index_names.h"

#include "index/index_keys.h"
#include "kit/base/text.h"
#include "kit/files/files.h"

namespace idx {

namespace {

// Removes the first occurrence of option from name; true when there was one.
bool TakeOption(std::string& name, std::string_view option) {
  const std::size_t at = name.find(option);
  if (at == std::string::npos) return false;
  name.erase(at, option.size());
  return true;
}

}  // namespace

IndexFileOptions SplitIndexOptions(std::string_view fileName) {
  IndexFileOptions options;
  options.Name = AsciiUpper(fileName);
  // Upper-casing comes first because the search is case-sensitive. Each option is cut from what
  // the previous call left, so "cust soundex nocache" ends as "CUST" with Soundex on and the cache
  // off.
  options.UseCache = !TakeOption(options.Name, " NOCACHE");
  options.Soundex = TakeOption(options.Name, " SOUNDEX");
  options.Descending = TakeOption(options.Name, " DESCENDING");
  return options;
}

std::string IndexFullName(std::string_view name) {
  return kit::ExpandPath(kit::DefaultExt(kit::RTrim(name), "IND"));
}

bool SameIndexFile(std::string_view fullNameA, std::string_view fullNameB) {
  return AsciiUpper(fullNameA) == AsciiUpper(fullNameB);
}

}  // namespace idx
