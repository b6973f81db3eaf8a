// Fault injection for RecordFile and RemoveFile, used by tests to reach the
// I/O error paths (a failing read, a full disk, a failing close, a file that
// cannot be removed) on real files.
//
// A fault names an operation, a file-name suffix (matched ignoring case
// against the full path) and how many matching calls pass before it fires;
// it fires once, making that call fail with the given I/O result without
// touching the file. Production code never arms a fault.
#ifndef KIT_IO_FAULTS_H_
#define KIT_IO_FAULTS_H_

#include <string_view>

namespace kit {

enum class IoOperation { kOpen, kCreate, kSeek, kRead, kWrite, kSize, kCommit, kClose, kRemove };

void InjectIoFault(IoOperation operation, std::string_view nameSuffix, int passingCalls, int ioResult);
void ClearIoFaults();

// The file layer's check: the I/O result of an armed fault that fires now, or 0.
int TakeIoFault(IoOperation operation, std::string_view fullName);

}  // namespace kit

#endif  // KIT_IO_FAULTS_H_
