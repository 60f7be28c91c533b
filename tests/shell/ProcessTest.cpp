// Starting a program without a shell: the arguments arrive as they were given, a program that
// cannot be run is reported, and the caller does not wait for the program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/TempDir.h"
#include "framework/shell/Process.h"

namespace zen::shell {
namespace {

namespace fs = std::filesystem;

class ProcessTest : public ::testing::Test {
 protected:
  // A program that waits (at most ten seconds) to be released, then writes whether it was
  // released and its arguments, one per line.
  std::string Recorder() const {
    const std::string script = dir.File("rec order");
    WriteBytes(script, "#!/bin/sh\ni=0\nwhile [ ! -e '" + dir.File("go") +
                           "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                           "{ [ -e '" + dir.File("go") + "' ] && echo released || echo waited\n"
                           "  printf '%s\\n' \"$@\"; } > '" + dir.File("out.part") + "'\nmv '" +
                           dir.File("out.part") + "' '" + dir.File("out") + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }
  std::optional<std::string> Output() const {
    for (int i = 0; i < 400; ++i) {
      if (auto text = ReadBytes(dir.File("out"))) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::nullopt;
  }
  TempDir dir;
};

TEST_F(ProcessTest, ArgumentsReachTheProgramAsGivenAndTheCallerDoesNotWait) {
  const std::vector<std::string> argv = {Recorder(), "a b", "\"quoted\"", "$HOME", "`id`", "x;y|z", ""};
  ASSERT_TRUE(StartProcess(argv));
  WriteBytes(dir.File("go"), "");
  EXPECT_EQ(Output(), "released\na b\n\"quoted\"\n$HOME\n`id`\nx;y|z\n\n");
}

TEST_F(ProcessTest, AProgramOnThePathIsFound) {
  const std::vector<std::string> argv = {"sh", "-c", "echo started > \"$0\"", dir.File("out")};
  ASSERT_TRUE(StartProcess(argv));
  EXPECT_EQ(Output(), "started\n");
}

TEST_F(ProcessTest, AProgramThatCannotBeRunIsReported) {
  WriteBytes(dir.File("plain"), "not a program");
  const std::vector<std::vector<std::string>> cases = {
      {dir.File("missing")}, {"zen-no-such-program-anywhere"}, {dir.File("plain")}, {dir.path().string()}, {}};
  for (const auto& argv : cases) EXPECT_FALSE(StartProcess(argv)) << (argv.empty() ? "<empty>" : argv[0]);
}

}  // namespace
}  // namespace zen::shell
