// The index build: a new .IND file (index_format.h) for the current work
// area, one node per physical record of its data file (records flagged
// deleted and records a filter would hide included), written in one pass
// as a balanced search tree after the keys have been sorted (key_sort.h).
//
// Stages: checks and creation of the file; for two or more records, every
// record's key generated, sorted and written as the tree (BuildIndexTree,
// index_build_tree.h); the search for the first and last key; the header.
// Indexes of 0 and 1 records are written directly.
//
// A build either completes or leaves no index file behind: on any failure
// the partly written file is closed and removed. While the build runs, the
// file's header carries the record count -1, which no open accepts, so a
// file left by a program that was killed mid-build is reported as corrupt
// rather than opened with a broken tree. The header with the real count is
// written last.
#ifndef INDEX_INDEX_BUILD_H_
#define INDEX_INDEX_BUILD_H_

#include <string_view>

#include "kit/dbf/hook_tables.h"

namespace idx {

// Public operation and catch boundary: closes every index of the current
// work area, builds fileName (options in the name, index_names.h) from
// keyMaker and, when the build succeeded, opens it as order 1 with
// Set_Index_To(keyMaker, fileName, 1), the name exactly as given. Failure:
// ErrorCode and ErrorText set (with halting on the program ends), no index
// open in the work area; 254 "Internal error: IND pointer already allocated
// (L1705)." when order 1 is still open after the close, otherwise the
// codes of BuildIndexFile and Set_Index_To.
void Index_On(kit::KeyMaker keyMaker, std::string_view fileName);

// The build worker and a catch boundary of its own (REINDEX calls it): clears
// ErrorCode, creates and fills the file and closes it; opens nothing and
// closes nothing. After success the file is complete and consistent, the
// work area is on the record it was on, IndexBuilding is clear and
// FileOpenMode has its earlier value; the same holds after a failure, and
// then no index file of that name exists any more (a file that was there
// before the build had been emptied by it).
// Failures (code, text; Name is the full .IND path):
//   220 "Index filename not specified. [Index_On/MakeIndex]" (blank name)
//   220 "Attempt to build index with NIL KeyMaker. [Index_On/MakeIndex]"
//   215 "Database not open attempting to index to " + Name + ". [Index_On/MakeIndex]"
//   214 Name + "  [MakeIndex/INDEX_ON]": the file is open as an index
//   216 the sample key is empty or longer than 100 characters, or a
//       record's key has another length than the sample's (the key-length
//       text of index_keys.h, tag " [Index_On]")
//   217 "Insufficient memory to create index " + Name + ". [Index_On/MakeIndex]"
//   I/O "Error creating index file: " + Name
//   I/O "Error writing index file: " + Name (header, the nodes of 0 and 1
//       records, close) / "Error reading index file: " + Name
//   the sort's failures (key_sort.h) and the tree writer's (index_build_tree.h)
//   the kit's code and text when a data record cannot be read
void BuildIndexFile(kit::KeyMaker keyMaker, std::string_view fileName);

}  // namespace idx

#endif  // INDEX_INDEX_BUILD_H_
