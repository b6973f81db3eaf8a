// Key-order navigation: the controlling index of a work area moves to its
// first and last key, one key forward and back, to the end-of-file position
// behind its last key, and back onto the data file's current record.
//
// The walks (FindFirstRec, FindLastRec, FindNextRec, FindPrevRec) work on
// position WorkingOrder of the current work area; SyncToRecord,
// PositionAtEof and the flag hooks on position 1. They set up no catch
// boundary: an error ends the innermost running operation. The hooks below
// them (GoTopHook ... SaveKeys) are catch boundaries; after an error the
// record-number hooks return the number of the record the area stands on.
//
// The end-of-file position: the area's EofNode (NodeNo -1, DataRecNo 0, no
// children, empty key) is current, its ParentNode naming the node to which
// one step back leads. One step forward from it lands on that node too.
//
// Walks are bounded and checked: one key step that meets more nodes than the
// file holds is a cycle of links (error 254, node_store.h), and every run
// of key steps in one direction is held against a sound tree (key_walk.h).
//
// Every record the work area reads through a node of the controlling index
// must carry that node's key (CheckRecordKey): at the end of every move
// (SaveKeys), before each key step of a move over records that the deleted
// switch or the filter passes over (SkipNext, SkipPrev), and in FIND and the
// open for the records they read. A record that does not is a stale or
// damaged index: 222 (kStaleEntry), which the programs report as a corrupt
// index.
#ifndef INDEX_NAVIGATION_H_
#define INDEX_NAVIGATION_H_

#include <cstdint>
#include <string_view>

namespace idx {

struct IndexDescriptor;

// The first / last key of the working order: its DataRecNo. AtBof and AtEof
// are true only for an index without keys. No open index: 221 "Index not
// open. [GoTop/FindFirstRec]" / "Index not open. [GoBottom/FindLastRec]".
std::int32_t FindFirstRec();
std::int32_t FindLastRec();

// One key forward / back in the working order: the DataRecNo of the node
// reached; on the last / first key the index stays and sets AtEof / AtBof.
// On an empty data file both flags are set and nothing moves.
// Requires: the working order is open.
std::int32_t FindNextRec();
std::int32_t FindPrevRec();

// Makes the area's EofNode, with ParentNode returnNode, the current node of
// position order of area.
void SetEofNode(int area, int order, std::int32_t returnNode);

// After a FIND that found nothing: the data file goes to RecCount + 1 and
// position 1 to the end-of-file position (return node: the last key's).
// Does nothing while NoFilterMode is set.
void PositionAtEof();

// Position 1 follows the data file's current record: the end-of-file
// position when the file stands at its end; otherwise the node holding the
// record. 216 (" [GO]") for a key of the wrong length, 212 "Key: ..." when
// the key is absent, 212 "Record with key: ..." when it is present only
// under other records.
void SyncToRecord();

// The controlling index stands on the node whose record the work area has
// just read: unless key (the record's key in stored form, as MakeKey gives
// it) is the node's key, kStaleEntry. Nothing is checked when the index
// stands on no node of that record, for a key of the wrong length (error
// 216 is SaveKeys'), or after a failure (ErrorCode set: the index stands
// where the failing step left it, the buffer may hold another record).
void CheckRecordKey(const IndexDescriptor& index, std::string_view key);

// CheckRecordKey with the key made from the buffer.
void CheckReadRecord(const IndexDescriptor& index);

// Hooks (IndexHookTable slots 3 to 9, 12, 15, 16).
std::int32_t GoTopHook();
std::int32_t GoBottomHook();
std::int32_t SkipNext();
std::int32_t SkipPrev();
void SyncToRecordHook();
bool IndexEof();
bool IndexBof();
void SetIndexBof();
void SetIndexEof();

// Slot 12 and catch boundary: every open order of the current work area
// saves the current record's key; 216 (" [REPLACE/APPEND]") for a key of the
// wrong length leaves that order's and the later orders' keys unchanged.
void SaveKeys();

}  // namespace idx

#endif  // INDEX_NAVIGATION_H_
