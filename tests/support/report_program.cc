/*
 * Drives a report program from start to finish and gathers what it leaves behind. Run writes a key
 * script into the directory made by SetUp, starts the program with settings that name files there,
 * and returns exit code, printer text and screen dumps; ExpectEndsWithMessage builds on it.
 * StartInTerminal and TerminalExitCode take a second path, a shell script under tmux, and are
 * linked by rc.txt.
 */
#include "support/report_program.h"

#include <chrono>
#include <fstream>

#include "support/run_command.h"

namespace common::testing {
namespace {

constexpr std::chrono::seconds kRunTimeLimit{60};

std::string ReadText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = kit::testing::ReadFileBytes(path.string());
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string AllAssetsKeys(const std::string& fileChoice, const std::string& asOf) {
  // With the default arguments this gives C{Enter}053108{Enter}xA{Enter}.
  return fileChoice + "{Enter}" + asOf + "{Enter}xA{Enter}";
}

ReportProgramTest::ReportProgramTest(const std::string& program) : program_(kit::testing::BuiltProgram(program)) {}

void ReportProgramTest::SetUp() {
  // Dates written by the fixtures take their century nearest to this today.
  ::setenv("FA_TODAY", "20080701", 1);
  testDir_ = std::make_unique<kit::testing::DbfTestDir>();
  dir_ = testDir_->Path();
  for (const char* screen : {"selection.SQZ", "QB731.SQZ"}) {
    std::filesystem::copy_file(kit::testing::BuiltProgram(std::string("screens-out/") + screen), dir_ / screen);
  }
}

void ReportProgramTest::TearDown() {
  testDir_.reset();
  ::unsetenv("FA_TODAY");
}

ReportRun ReportProgramTest::Run(const std::string& keys, const std::vector<std::string>& parameters,
                                 const kit::testing::EnvChanges& env) {
  {
    // The inner block closes the stream, so the whole script is written before the program starts.
    std::ofstream script(dir_ / "keys.txt", std::ios::binary | std::ios::trunc);
    script << keys;
  }
  // Without this, a run that prints nothing would return the pages of the run before it.
  std::filesystem::remove(dir_ / "PRINTER.TXT");
  kit::testing::EnvChanges settings = {
      {"FA_KEYS", "keys.txt"},      {"FA_SCREEN", "screen.txt"}, {"FA_PRINTER", (dir_ / "PRINTER.TXT").string()},
      {"FA_TODAY", "20080701"},     {"FA_VIDEO", std::nullopt},  {"FA_HEAP", std::nullopt},
      {"COUNTRY", std::nullopt},
  };
  // Appended last because RunProcess applies changes in order: a caller's FA_TODAY replaces the
  // one above, and nullopt removes it.
  settings.insert(settings.end(), env.begin(), env.end());
  std::vector<std::string> argv = {program_.string()};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  const kit::testing::ProcessResult result = kit::testing::RunProcess(argv, {settings, dir_, false, kRunTimeLimit});
  ReportRun run;
  run.exitCode = result.exitCode;
  run.timedOut = result.timedOut;
  run.errorOutput = result.err;
  if (std::filesystem::exists(dir_ / "PRINTER.TXT")) run.printed = ReadText(dir_ / "PRINTER.TXT");
  run.dumps = kit::testing::ReadScreenDumps((dir_ / "screen.txt").string());
  return run;
}

void ReportProgramTest::ExpectEndsWithMessage(const std::vector<std::string>& removed,
                                              const std::vector<std::string>& parameters, const std::string& keys,
                                              const std::string& message) {
  const std::filesystem::path saved = dir_ / "saved";
  std::filesystem::create_directory(saved);
  for (const std::string& name : removed) std::filesystem::rename(dir_ / name, saved / name);
  // Dump 0 is taken before the x and dump 1 after it, so the checks below can tell whether the x
  // closed the box.
  const ReportRun run = Run(keys + "{Dump}x{Dump}{Esc}", parameters);
  // The files go back before the checks, since a failed ASSERT leaves the function at once. The
  // directory has to be empty again before it can be removed.
  for (const std::string& name : removed) std::filesystem::rename(saved / name, dir_ / name);
  std::filesystem::remove(saved);
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_GE(run.dumps.size(), 2u);
  EXPECT_TRUE(kit::testing::DumpShows(run.dumps[0], message));
  EXPECT_TRUE(kit::testing::DumpShows(run.dumps[1], message)) << "the box waits for Esc alone";
  EXPECT_EQ(run.printed, "");
}

std::unique_ptr<kit::testing::TmuxSession> ReportProgramTest::StartInTerminal(const std::string& settings,
                                                                             const std::string& company) {
  // The temporary stream closes at the end of this statement, before tmux runs the script. The
  // final sleep keeps the pane open, so the screen can still be captured after the program has
  // ended.
  std::ofstream(dir_ / "run.sh") << "FA_TODAY=20080701 " << settings << " " << program_.string()
                                 << " " << company << "\n"
                                 << "echo $? > rc.txt\n"
                                 << "exec sleep 600\n";
  return std::make_unique<kit::testing::TmuxSession>(dir_, "sh run.sh", 80, 25);
}

std::string ReportProgramTest::TerminalExitCode(const kit::testing::TmuxSession& tmux) {
  // The shell creates rc.txt before echo fills it, so the wait is for a file with content.
  EXPECT_TRUE(tmux.WaitForFile(dir_ / "rc.txt")) << tmux.Capture();
  std::ifstream in(dir_ / "rc.txt");
  std::string code;
  std::getline(in, code);
  return code;
}

}  // namespace common::testing
