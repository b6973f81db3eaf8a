// Every error number the system uses, by name: the run time's I/O results,
// the codes the kit and the index engine put into ErrorCode
// (kit/error/error_state.h), the run time's error ends and the exit codes
// that are not an error code's low 8 bits. A number keeps its meaning
// wherever it is raised; the text that goes with it says which file and
// which operation.
#ifndef KIT_ERROR_ERROR_CODES_H_
#define KIT_ERROR_ERROR_CODES_H_

#include <cstdint>

namespace kit {

// I/O results of the file layer (kit/files/files.h), as the run time numbers
// them. A failed I/O operation of a kit operation raises its I/O result as
// the error code.
inline constexpr int kIoOk = 0;
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoPathNotFound = 3;
inline constexpr int kIoTooManyFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoInvalidDrive = 6;  // never made by this file layer; the screen loader has a text for it
inline constexpr int kIoReadError = 100;   // a read error or a short read
inline constexpr int kIoWriteError = 101;  // a write error or a full disk
inline constexpr int kIoFileNotOpen = 103;

// SetError with code 0 records the text and never halts: the screen
// loader's quiet refusals.
inline constexpr std::uint16_t kSilentError = 0;

// Codes of the kit and the index engine.
inline constexpr std::uint16_t kPrinterNotAvailable = 160;  // the run time's "device write fault"
inline constexpr std::uint16_t kBadRecordNumber = 212;      // no such record, or its key is not in the index
inline constexpr std::uint16_t kSortPageShort = 213;        // an index build's sort file read back short
inline constexpr std::uint16_t kFileOpenAsIndex = 214;      // an index build onto a file open as an index
inline constexpr std::uint16_t kNoDatabase = 215;           // no data file in the work area, or no such area
inline constexpr std::uint16_t kSizeMismatch = 216;         // a record buffer or a key of the wrong size
inline constexpr std::uint16_t kNoMemory = 217;             // less heap (FA_HEAP) than the operation needs
inline constexpr std::uint16_t kDbfCorrupt = 218;           // a data or memo file breaks the format
inline constexpr std::uint16_t kBadIndexRequest = 220;      // an index name, order, area or key maker refused
inline constexpr std::uint16_t kIndexNotOpen = 221;         // no index open where one is needed
inline constexpr std::uint16_t kCorruptIndex = 222;         // an index file that does not fit its data file
inline constexpr std::uint16_t kIndexVersionMismatch = 223; // not an index file of this format
inline constexpr std::uint16_t kFieldValueUnfit = 224;      // a value does not fit its field or slot
inline constexpr std::uint16_t kIndexInternal = 254;        // a broken index tree or engine state

// The run time's error ends (kit/error/program.h: RunTimeError). Its I/O
// checks end the program with the I/O result as the run-time error number.
inline constexpr int kNoKeyboard = 201;  // a key was read before any console started

// Exit codes that are not an error code's low 8 bits:
//   120  the key script cannot be read or has a syntax error, or the
//        screen dump file cannot be written
//   121  the key script ran out of keys while the program waited for one
//   122  no key script and no terminal
//   128 + signal number: the program was ended by SIGHUP (129), SIGINT
//        (Ctrl-C while CtrlBreakCheck is on, 130), SIGQUIT (131) or
//        SIGTERM (143); the exit procedures still run
//   255  an exception escaped the program ("Internal error: " on standard
//        error)
// None of them is a run-time error number, nor the low 8 bits of a code
// above, so a test can tell the console's ends from the kit's; only an
// unknown screen type, whose exit code is the type byte itself, can meet
// them.
inline constexpr int kExitKeyScriptUnusable = 120;
inline constexpr int kExitKeysExhausted = 121;
inline constexpr int kExitNoTerminal = 122;
inline constexpr int kExitSignalBase = 128;
inline constexpr int kExitInternalError = 255;

}  // namespace kit

#endif  // KIT_ERROR_ERROR_CODES_H_
