// Which Exec lines keep the file's name an argument of its own (or a plain part of one), and
// which would put it inside a text that a shell, or another reader, takes apart.
#include <gtest/gtest.h>

#include "framework/shell/ExecLine.h"

namespace zen::shell {
namespace {

TEST(ExecLineTest, AFieldCodeInsideQuotesOrJoinedByABackslashIsRefused) {
  const std::pair<const char*, bool> cases[] = {
      {"xchm %f", true},
      {"xchm", true},
      {"viewer --icon %i %U --name %c %k", true},
      {"\"/opt/my viewer/bin\" \"a \\\"b\\\" \\$c \\\\d\" %F", true},
      {"viewer 100%% --file=%f", true},
      {"  viewer   %f  ", true},
      {"viewer \"100%%\" %f", true},
      {"viewer \"\" 'x y' %f", true},
      {"viewer %f 50%", true},  // a percent sign at the end is a plain character
      // Inside quotes: the quoting the desktop gives the name no longer holds.
      {"sh -c \"echo %f > /tmp/out\"", false},
      {"sh -c 'echo %f > /tmp/out'", false},
      {"viewer \"%f\"", false},
      {"viewer \"--name=%c\" %f", false},
      {"viewer '%u'", false},
      // Joined to other words by a backslash, or escaped itself.
      {"sh -c echo\\ %f", false},
      {"viewer a\\ b%f", false},
      {"viewer \\%f", false},
      {"viewer --x=\"a b\"%f", false},
      // A list of files stands only as a word of its own.
      {"viewer --files=%F", false},
      {"viewer x%U", false},
      {"viewer %F%f", false},
      // A quote left open.
      {"\"unclosed %f", false},
      {"viewer 'unclosed", false},
      {"viewer trailing\\", false},
  };
  for (const auto& [exec, sound] : cases) EXPECT_EQ(ExecLineKeepsFilesApart(exec), sound) << exec;
}

}  // namespace
}  // namespace zen::shell
