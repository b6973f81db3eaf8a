#include "kit/print/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/error/error_state.h"
#include "kit/error/program.h"
#include "kit/print/page_image.h"
#include "kit/support/ui_fixture.h"
#include "kit/terminal/console_start.h"
#include "kit/ui/data_entry.h"
#include "support/scoped_env.h"

namespace kit {
namespace {

class PrinterTest : public testing::UiTest {
 protected:
  // The base class resets the program-wide state, so the page size is set after it. SmallPage
  // relies on the 66 rows.
  void SetUp() override {
    UiTest::SetUp();
    SetPageSize(132, 66);
  }

  // A small page: its printed form is 64 CR LF behind two text rows.
  static std::string SmallPage() {
    // The call also leaves the page image composed, so some tests use it for that effect alone and
    // ignore the returned bytes.
    AtPrint(1, 1, "Change Report for ACME");
    // Column 45 puts 44 blanks before the text, and its three trailing blanks must not reach the
    // output.
    AtPrint(45, 2, "New File   ");
    std::string bytes = "Change Report for ACME\r\n" + std::string(44, ' ') + "New File\r\n";
    for (int row = 3; row <= 66; ++row) bytes += "\r\n";
    return bytes;
  }

  // Runs the exit procedures as the end of the program does.
  static ProgramHalt EndProgram() {
    // The outcome starts as a clean end, so any other code or message found afterwards was put
    // there by an exit procedure.
    ProgramHalt outcome{0, {}};
    RunExitProcedures(&outcome);
    return outcome;
  }

  std::string ScreenText() const {
    std::string text;
    for (int row = 1; row <= kScreenRows; ++row) text += Row(row) + "\n";
    return text;
  }

  // Unset for the whole test, so a setting in the caller's environment cannot redirect the output.
  // Tests that need a destination set their own on top.
  testing::ScopedEnv printer_{"FA_PRINTER", nullptr};
};

TEST_F(PrinterTest, PagesGoToPrinterTxtByDefault) {
  InitPrinterUnit();
  const std::string page = SmallPage();
  PrintPage();  // the image stays
  PrintPage();
  EJECT();      // printed and dropped
  EXPECT_FALSE(PageImageExists());
  EJECT();      // no image: a form feed
  PrintPage();  // no image: nothing
  EXPECT_EQ(EndProgram().exitCode, 0);
  // The two PrintPage calls and the first EJECT give three copies, the second EJECT gives the form
  // feed, and the last PrintPage adds nothing.
  EXPECT_EQ(ReadFile(Dir() / "PRINTER.TXT"), page + page + page + "\f");
}

TEST_F(PrinterTest, TheFileIsReplacedAtTheFirstPageOfARun) {
  testing::ScopedEnv target{"FA_PRINTER", "out.prn"};
  std::filesystem::path file = Dir() / "out.prn";
  { std::ofstream(file) << "an earlier run"; }
  // Without an image PrintPage must not even open the destination, since opening it for a new run
  // would empty the file.
  ClearPage();
  PrintPage();  // nothing to print: the old file stays
  EXPECT_EQ(ReadFile(file), "an earlier run");
  const std::string page = SmallPage();
  PrintPage();
  PrintPage();
  // The first page replaced the old text and the second was appended. The file is read without
  // ending the program, so each page must be written out by the time PrintPage returns.
  EXPECT_EQ(ReadFile(file), page + page);
}

TEST_F(PrinterTest, PagesArePipedIntoTheCommand) {
  testing::ScopedEnv target{"FA_PRINTER", "|cat > piped.txt"};
  const std::string page = SmallPage();
  EJECT();
  EJECT();
  const ProgramHalt outcome = EndProgram();  // closes the pipe and waits for cat
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.message, "");
  // The first EJECT sends the page; the second finds no image and sends only the form feed.
  EXPECT_EQ(ReadFile(Dir() / "piped.txt"), page + "\f");
}

// The error paths follow: the destination cannot take what is sent.
TEST_F(PrinterTest, FullDiskWaitsAndEscEndsThroughTheErrorWindow) {
  // On Linux /dev/full can be opened, but each write to it fails with "No space left on device".
  testing::ScopedEnv target{"FA_PRINTER", "/dev/full"};
  SmallPage();
  // The dump catches the screen while the box is waiting; Esc then gives up.
  StartKeys("{Dump}{Esc}");
  const auto halt = Halted(PrintPage);
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kPrinterNotAvailable);
  EXPECT_EQ(ErrorCode, kPrinterNotAvailable);
  EXPECT_EQ(ErrorText, "Printer not available: /dev/full: No space left on device [PrintPage]");
  EXPECT_EQ(halt->message,
            "Program halted.\nError # 160\nPrinter not available: /dev/full: No space left on device [PrintPage]");
  const auto dumps = StopAndReadDumps();
  ASSERT_FALSE(dumps.empty());
  std::string shown;
  for (const std::string& row : dumps[0]) shown += row + "\n";
  EXPECT_NE(shown.find("│ Printer not ready: /dev/full: No space left on device │"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Press Esc to stop, or any other key to try again"), std::string::npos) << shown;
}

TEST_F(PrinterTest, FullDiskEndsTheProgramEvenWithHaltingOff) {
  testing::ScopedEnv target{"FA_PRINTER", "/dev/full"};
  // With halting off an error is normally recorded and control returns to the caller, but Esc at
  // the printer box has to end the program all the same.
  ErrorHaltOff();
  SmallPage();
  StartKeys("{Esc}");
  const auto halt = Halted(EJECT);
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kPrinterNotAvailable);
  EXPECT_EQ(ErrorText, "Printer not available: /dev/full: No space left on device [EJECT]");
}

// MakeTheDirectoryAndRetry takes no arguments, so it finds the directory here. Set it before the
// first print.
std::filesystem::path retryDirectory;

// Runs at the moment the box asks for a key: it removes the cause of the failure, then answers
// with a key other than Esc so that the output is tried again.
KeyPress MakeTheDirectoryAndRetry() {
  std::filesystem::create_directory(retryDirectory);
  return CharKey('r');
}

TEST_F(PrinterTest, AnyOtherKeyTriesAgain) {
  // The file cannot be created while its directory is missing, so the first attempt fails.
  testing::ScopedEnv target{"FA_PRINTER", "later/out.txt"};
  retryDirectory = Dir() / "later";
  const std::string page = SmallPage();
  // Gives the box something to cover, so that the test can see the screen being restored.
  Say(1, 1, "underneath");
  SetKeySource({nullptr, MakeTheDirectoryAndRetry});
  PrintPage();
  EXPECT_EQ(ReadFile(retryDirectory / "out.txt"), page);
  EXPECT_EQ(Row(1), "underneath");  // the box is gone
  EXPECT_EQ(ScreenText().find("Printer not ready"), std::string::npos);
}

TEST_F(PrinterTest, FailingFormFeedAsksAbortRetryIgnore) {
  testing::ScopedEnv target{"FA_PRINTER", "/dev/full"};
  StartKeys("xri");  // x is passed over; Retry fails again; Ignore goes on
  // No page has been composed, so this EJECT sends a bare form feed, whose failure is asked about
  // on a prompt line and not in the box.
  EJECT();
  // The accepted answer is echoed behind the prompt and a failed retry asks again on the next row.
  // The refused x leaves no trace.
  EXPECT_EQ(Row(1), "Printer is not available. Abort, Retry, or Ignore? R");
  EXPECT_EQ(Row(2), "Printer is not available. Abort, Retry, or Ignore? I");
  StopConsole();
  StartKeys("A");
  const auto halt = Halted(EJECT);
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kPrinterNotAvailable);
  EXPECT_EQ(ErrorText, "Printer not available: /dev/full: No space left on device [EJECT]");
}

TEST_F(PrinterTest, ACommandThatStopsReadingFailsTheWrite) {
  testing::ScopedEnv target{"FA_PRINTER", "|true"};
  AtPrint(1, 1, std::string(132, 'x'));
  for (int row = 2; row <= 66; ++row) AtPrint(1, row, std::string(132, 'x'));
  // 20 full pages fill the pipe: the write cannot complete once true has
  // ended without reading.
  StartKeys("{Dump}{Esc}");
  const auto halt = Halted([] {
    // A page is 66 rows of 132 characters plus CR LF, 8844 bytes, so 20 pages make 176880, well
    // above the 64 KiB that a Linux pipe holds by default.
    for (int i = 0; i < 20; ++i) PrintPage();
  });
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kPrinterNotAvailable);
  EXPECT_EQ(ErrorText, "Printer not available: |true: the printer command stopped reading (Broken pipe) [PrintPage]");
}

TEST_F(PrinterTest, AFifoWhoseReaderLeftFailsTheWriteAndTheProgramLives) {
  ASSERT_EQ(::mkfifo("LP.FIFO", 0600), 0);
  const int reader = ::open("LP.FIFO", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  testing::ScopedEnv target{"FA_PRINTER", "LP.FIFO"};
  const std::string page = SmallPage();
  PrintPage();
  std::string arrived(page.size(), '\0');
  ASSERT_EQ(::read(reader, arrived.data(), arrived.size()), static_cast<ssize_t>(page.size()));
  EXPECT_EQ(arrived, page);
  ::close(reader);
  StartKeys("{Dump}{Esc}");
  const auto halt = Halted(PrintPage);  // SIGPIPE would end the test program here
  ASSERT_TRUE(halt);
  EXPECT_EQ(ErrorText, "Printer not available: LP.FIFO: Broken pipe [PrintPage]");
}

TEST_F(PrinterTest, ACommandThatFailsIsReportedWhenTheProgramEnds) {
  // cat reads all its input, so the writes succeed and the failure shows only in the exit status
  // when the pipe is closed. What the command wrote to its error output ends up in the message.
  testing::ScopedEnv target{"FA_PRINTER", "|cat >/dev/null; echo 'lp: printer not found' >&2; exit 3"};
  SmallPage();
  EJECT();
  StartKeys("");
  const ProgramHalt outcome = EndProgram();
  EXPECT_EQ(outcome.exitCode, kPrinterNotAvailable);
  EXPECT_EQ(ErrorText,
            "Printer not available: |cat >/dev/null; echo 'lp: printer not found' >&2; exit 3: the printer command "
            "ended with exit status 3 (lp: printer not found) [ClosePrinter]");
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(outcome.message.rfind("Program halted.\nError # 160\n", 0), 0u);
}

// A program that must know its pages arrived closes the job itself.
TEST_F(PrinterTest, ClosePrinterEndsTheJobAtOnceAndReportsItsFailure) {
  {
    testing::ScopedEnv target{"FA_PRINTER", "|cat > piped.txt"};
    const std::string page = SmallPage();
    EJECT();
    ClosePrinter();
    EXPECT_EQ(ErrorCode, 0) << ErrorText;
    std::ifstream in("piped.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), page);  // the command has ended
  }
  testing::ScopedEnv target{"FA_PRINTER", "|cat >/dev/null; exit 3"};
  SmallPage();
  EJECT();
  StartKeys("");
  const auto halt = Halted(ClosePrinter);
  ASSERT_TRUE(halt);
  EXPECT_EQ(halt->exitCode, kPrinterNotAvailable);
  EXPECT_EQ(ErrorText,
            "Printer not available: |cat >/dev/null; exit 3: the printer command ended with exit status 3 "
            "[ClosePrinter]");
  EXPECT_EQ(EndProgram().exitCode, 0);  // the job is over: nothing is left to fail at the end
}

TEST_F(PrinterTest, AnEmptyCommandIsRefused) {
  // Only a blank follows the bar, so there is nothing to start. The refusal passes through the
  // same question as a failed write, hence the Esc.
  testing::ScopedEnv target{"FA_PRINTER", "| "};
  SmallPage();
  StartKeys("{Esc}");
  const auto halt = Halted(PrintPage);
  ASSERT_TRUE(halt);
  EXPECT_EQ(ErrorText, "Printer not available: | : no printer command given [PrintPage]");
}

}  // namespace
}  // namespace kit
