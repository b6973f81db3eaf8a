// Index file names, shared by the open (Set_Index_To) and the build
// (Index_On, REINDEX).
//
// A caller passes the file name followed by any of the options " NOCACHE",
// " SOUNDEX" and " DESCENDING", each with its leading blank, anywhere in the
// name and in any case. The name is upper-cased (a to z only) and the first
// occurrence of each option, in that order, is removed. The file itself is
// then the name without trailing blanks, given ".IND" when it has no
// extension, expanded to a full path (kit::ExpandPath: existing components
// in their on-disk spelling, since names resolve without regard to case).
// Two names are the same index file when their full paths are equal after
// AsciiUpper on both sides.
#ifndef INDEX_INDEX_NAMES_H_
#define INDEX_INDEX_NAMES_H_

#include <string>
#include <string_view>

namespace idx {

struct IndexFileOptions {
  std::string Name;        // upper-cased, options removed, trailing blanks kept
  bool UseCache = true;    // no " NOCACHE"
  bool Soundex = false;    // " SOUNDEX" given
  bool Descending = false; // " DESCENDING" given
};

// Upper-cases fileName and takes the options out of it.
IndexFileOptions SplitIndexOptions(std::string_view fileName);

// The full path of the index file named by name (options already removed):
// trailing blanks dropped, ".IND" added when there is no extension, expanded.
std::string IndexFullName(std::string_view name);

// True when the two full names name the same index file.
bool SameIndexFile(std::string_view fullNameA, std::string_view fullNameB);

}  // namespace idx

#endif  // INDEX_INDEX_NAMES_H_
