// The start-up of every program of the system: its units started in the
// system's order, before the program's own start-up.
#ifndef COMMON_PROGRAM_START_H_
#define COMMON_PROGRAM_START_H_

namespace common {

// Runs, in this order: the start-up probes (InitVideoUnit, InitMouseUnit,
// InitCursorUnit), InitStripUnit, the kit's core (both procedure tables
// cleared), its printer unit and its work-area unit (DbfHookTable filled),
// then the index engine (IndexHookTable filled, IndexLinked set). The kit's
// data-entry, window, date and message-box units need no start-up call.
// Exit procedures therefore run in the reverse order: the index engine
// closes every index (headers written) before the work-area layer closes
// the data files, and the printer is closed last.
// Requires: called once, at the start of the program's main procedure.
void StartProgramUnits();

}  // namespace common

#endif  // COMMON_PROGRAM_START_H_
