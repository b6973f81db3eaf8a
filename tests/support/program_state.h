// The one reset of all the program-wide state the system keeps, for
// everything that runs program code inside one process: every in-process
// test fixture, and the index build benchmark's working directory.
#ifndef TESTS_SUPPORT_PROGRAM_STATE_H_
#define TESTS_SUPPORT_PROGRAM_STATE_H_

namespace kit::testing {

// Puts back everything the system keeps program-wide: the console stopped
// (its last dump written), the printer and its page dropped, the index
// engine's tables emptied, the work areas closed without writing, both hook
// tables cleared and then DbfHookTable filled again by the work areas
// (DbfLinked set, the index engine not linked), the busy indicator, the
// progress scale and RecordHook off, the text page, keyboard, data entry
// and message box as at start, the error state cleared with halting on, the
// exit procedure chain, the console and error-window hooks and the command
// line empty, FileOpenMode read and write, no I/O fault armed, and the
// company buffers and start-up probes of common/ as at start. Every
// in-process fixture calls it before and after its test. A test that arms
// I/O faults for a whole program run keeps them with kKeep.
enum class ArmedIoFaults { kClear, kKeep };
void ResetProgramState(ArmedIoFaults faults = ArmedIoFaults::kClear);

}  // namespace kit::testing

#endif  // TESTS_SUPPORT_PROGRAM_STATE_H_
