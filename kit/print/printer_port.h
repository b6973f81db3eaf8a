// Where printed pages go, as the setting FA_PRINTER names it:
//   unset or empty   the file PRINTER.TXT in the current directory;
//   "|" command      the pages are piped into the command, run as
//                    /bin/sh -c command, exactly as written;
//   anything else    a file (or device) path.
//
// A file is replaced when the port first opens it, that is at the first
// page of a run; a port that opens it again after a failure appends. A
// command starts at the first page and takes every page of the run on its
// standard input; its standard output and error are kept apart from the
// screen (the last line it wrote is shown when it fails). The command's end
// is awaited when the port closes: one that ends with a non-zero status or
// by a signal has failed, and Close says so; one that stops reading while
// pages are still being sent fails the Write.
#ifndef KIT_PRINT_PRINTER_PORT_H_
#define KIT_PRINT_PRINTER_PORT_H_

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

inline constexpr std::string_view kDefaultPrinterFile = "PRINTER.TXT";

class PrinterPort {
 public:
  explicit PrinterPort(std::string setting);
  ~PrinterPort();  // closes without reporting
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  struct WriteResult {
    bool ok;
    std::size_t written;  // bytes that arrived before the failure (0 for a command)
    std::string reason;   // what failed, for the user
  };

  // Opens the destination when it is not open, then writes all of bytes.
  // After a failure the next Write opens the destination again (a command
  // is started anew) and the caller sends what did not arrive.
  WriteResult Write(std::string_view bytes);

  // Ends the job (closes the file; closes the pipe and waits for the
  // command). The empty text when everything arrived, else the reason.
  std::string Close();

  // The destination as the user knows it: the file name or "|command".
  const std::string& Name() const { return name_; }

 private:
  std::string OpenDestination();
  std::string StartCommand();
  std::string AwaitCommand();
  std::string CommandOutputTail() const;

  std::string name_;
  bool command_ = false;
  bool opened_before_ = false;
  int fd_ = -1;
  bool brokenPipeSignals_ = false;  // fd_ is a pipe or a socket: SIGPIPE is ignored while writing
  pid_t child_ = -1;
  int output_ = -1;  // what the command wrote on its standard output and error
};

}  // namespace kit

#endif  // KIT_PRINT_PRINTER_PORT_H_
