// Starting a helper program without a shell and hearing its report: the arguments arrive as
// they were given, the program gets nothing of the caller's signal state and descriptors, one
// that runs too long is killed, and every one is reaped.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/TempDir.h"
#include "framework/shell/Process.h"
#include "shell/EditorSignals.h"

namespace zen::shell {
namespace {

using namespace std::chrono_literals;

std::optional<std::string> Report(std::vector<std::string> argv, std::chrono::milliseconds limit = 10s) {
  return RunForReport(argv, limit);
}

// True when this process has no child left, running or ended.
bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(ProcessTest, ArgumentsReachTheProgramAsGivenAndItsReportComesBack) {
  EXPECT_EQ(Report({"/bin/sh", "-c", "printf '%s\\n' \"$@\" >&3", "sh", "a b", "\"quoted\"", "$HOME", "`id`", "x;y|z", ""}),
            "a b\n\"quoted\"\n$HOME\n`id`\nx;y|z\n\n");
  EXPECT_EQ(Report({"/bin/true"}), "");  // ended without a word
  EXPECT_TRUE(NoChildLeft());
}

TEST(ProcessTest, TheProgramGetsNoneOfTheCallersSignalStateOrOtherDescriptors) {
  const std::optional<std::string> report = [] {
    const test::EditorSignals editor;
    const int extra = ::open("/dev/null", O_RDONLY);  // inheritable
    auto text = Report({"/bin/sh", "-c", "grep -E '^Sig(Blk|Ign):' /proc/self/status >&3; ls /proc/self/fd >&3"});
    ::close(extra);
    return text;
  }();
  // ls's own descriptors: the standard three, the report pipe and the folder it lists.
  EXPECT_EQ(report, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n0\n1\n2\n3\n4\n");
}

TEST(ProcessTest, AProgramThatRunsTooLongIsKilledAndReaped) {
  const TempDir dir;
  const std::string pidFile = dir.File("pid");
  const std::pair<const char*, std::string> cases[] = {
      {"silent", "echo $$ > '" + pidFile + "'; exec sleep 30"},
      {"its report closed but still running", "echo $$ > '" + pidFile + "'; echo started >&3; exec 3>&-; exec sleep 30"},
  };
  for (const auto& [name, script] : cases) {
    SCOPED_TRACE(name);
    const std::optional<std::string> report = Report({"/bin/sh", "-c", script}, 300ms);
    EXPECT_EQ(report.has_value(), std::string(name) != "silent");
    EXPECT_TRUE(NoChildLeft());
    const std::optional<std::string> pid = ReadBytes(pidFile);
    ASSERT_TRUE(pid.has_value());
    EXPECT_NE(::kill(std::stoi(*pid), 0), 0);  // gone
  }
}

TEST(ProcessTest, AProgramThatCannotBeRunGivesNoReport) {
  const TempDir dir;
  WriteBytes(dir.File("plain"), "not a program");
  const std::vector<std::vector<std::string>> cases = {
      {dir.File("missing")}, {"sh"}, {dir.File("plain")}, {dir.path().string()}, {}};
  for (const auto& argv : cases) EXPECT_FALSE(Report(argv).has_value()) << (argv.empty() ? "<empty>" : argv[0]);
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
}  // namespace zen::shell
