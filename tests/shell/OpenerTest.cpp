// Opening a file with the program the desktop associates with its type, in a private desktop:
// what the program is given, which program the desktop's lists choose, what is refused, and
// what a launch carries (a clean signal state, the startup id).
#include <sys/wait.h>

#include "shell/EditorSignals.h"
#include "shell/PrivateDesktop.h"

namespace zen::test {
namespace {

using shell::OpenResult;

constexpr char kChm[] = "application/vnd.ms-htmlhelp";

class OpenerTest : public PrivateDesktop {};

struct ArgumentsCase {
  const char* name;
  std::string exec;  // as the desktop file holds it, after the viewer's path
  std::vector<std::string> args;
};

TEST_F(OpenerTest, TheAssociatedProgramGetsTheFilesPathAsOneArgument) {
  const std::string viewer = Viewer("viewer");
  const ArgumentsCase cases[] = {
      {"a field code of its own", " --book %f", {"--book", file}},
      {"no field code: the file comes last", "", {file}},
      {"the code inside a longer argument", " --file=%f", {"--file=" + file}},
      {"a URI list code: a local file is given by its path", " %U", {file}},
      {"quoted arguments and a percent sign", " \"a b\" 'c d' e\\\\ f 100%% %f", {"a b", "c d", "e f", "100%", file}},
      // As the desktop file holds them, \\ is one backslash of the line.
      {"quotes, a dollar sign and a backslash inside quotes", R"( "a \\"b\\" \\$c \\\\d" %F)", {"a \"b\" $c \\d", file}},
      {"an empty argument, blanks around", R"(   ""  %f  )", {"", file}},
      {"the name and the desktop file's place", " %U --name %c --entry %k",
       {file, "--name", "Stand-in", "--entry", Dir("home-data/applications/viewer.desktop")}},
  };
  Default("viewer.desktop");
  for (const ArgumentsCase& c : cases) {
    SCOPED_TRACE(c.name);
    App("viewer.desktop", viewer + c.exec);
    ASSERT_EQ(Open(), OpenResult::kStarted);
    const std::optional<ViewerRun> run = Ran("viewer");
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->args, c.args);
    EXPECT_EQ(WhoRan(), std::vector<std::string>{"viewer"});
  }
}

TEST_F(OpenerTest, AnExecLineThatWouldPutTheFilesNameInsideATextIsRefused) {
  // The file in a folder whose name a shell would run.
  file = Dir("a$(touch planted)") + "/Zendrile.chm";
  Put("a$(touch planted)/Zendrile.chm", "ITSF");
  const std::string out = Dir("ran-shell");
  const char* const lines[] = {
      "sh -c \"echo %f > '{out}'\"",
      "sh -c 'echo %f > {out}'",
      "sh -c echo\\\\ %f\\\\ >\\\\ {out}",
      "sh -c \"echo '%c' > '{out}'\" %f",
      "{viewer} --files=%F",
      "{viewer} x%U",
  };
  // Where a shell would run it: this process's current folder.
  struct InFolder {
    fs::path before = fs::current_path();
    explicit InFolder(const fs::path& folder) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
  } inFolder(root.path());
  Default("shell.desktop");
  for (std::string exec : lines) {
    SCOPED_TRACE(exec);
    for (const auto& [key, value] : {std::pair{std::string("{out}"), out}, {"{viewer}", Viewer("viewer")}}) {
      if (const auto at = exec.find(key); at != std::string::npos) exec.replace(at, key.size(), value);
    }
    App("shell.desktop", exec);
    EXPECT_EQ(Open(), OpenResult::kRefused);
    EXPECT_EQ(WhoRan(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root.path() / "planted"));
  }
}

struct ChoiceCase {
  const char* name;
  std::string relative;  // the default-application list written
  std::string type;      // the type it names, or an alias of it
  std::string id;        // the default it gives
  std::string chosen;    // the viewer that then runs
};

TEST_F(OpenerTest, TheDefaultComesFromTheDesktopsListsInTheirOrderOfPrecedence) {
  const std::pair<const char*, const char*> entries[] = {
      {"system-data/applications/system.desktop", "system"},
      {"home-data/applications/user.desktop", "user"},
      {"home-data/applications/vendor/sub.desktop", "vendor"},  // its id: vendor-sub.desktop
      {"home-data/applications/desktop.desktop", "desktop"},
  };
  for (const auto& [relative, viewer] : entries) {
    Put(relative, "[Desktop Entry]\nType=Application\nName=x\nExec=" + Viewer(viewer) + " %f\n");
  }
  // Each list written stays: every next one takes precedence over those before it.
  const ChoiceCase cases[] = {
      {"the system's data list", "system-data/applications/mimeapps.list", kChm, "system.desktop", "system"},
      {"the user's data list, under an alias of the type", "home-data/applications/mimeapps.list",
       "application/x-chm", "vendor-sub.desktop", "vendor"},
      {"the system's configuration list", "system-config/mimeapps.list", kChm, "user.desktop", "user"},
      {"the user's configuration list", "home-config/mimeapps.list", kChm, "system.desktop", "system"},
      {"the current desktop's own list", "home-config/xfce-mimeapps.list", kChm, "desktop.desktop", "desktop"},
  };
  ::setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Default(c.id, c.relative, c.type);
    EXPECT_EQ(Open(), OpenResult::kStarted);
    EXPECT_EQ(WhoRan(), std::vector<std::string>{c.chosen});
  }
  ::unsetenv("XDG_CURRENT_DESKTOP");
  EXPECT_EQ(Open(), OpenResult::kStarted);
  EXPECT_EQ(WhoRan(), std::vector<std::string>{"system"});  // the user's general list again
}

TEST_F(OpenerTest, WithoutADefaultAnAddedAssociationOrTheInstalledApplicationsCacheServes) {
  App("listed.desktop", Viewer("listed") + " %f", "MimeType=application/vnd.ms-htmlhelp;\n");
  EXPECT_EQ(Open(), OpenResult::kNoProgram);  // listing the type is not enough without the cache
  Put("home-data/applications/mimeinfo.cache", "[MIME Cache]\napplication/vnd.ms-htmlhelp=listed.desktop;\n");
  EXPECT_EQ(Open(), OpenResult::kStarted);
  EXPECT_EQ(WhoRan(), std::vector<std::string>{"listed"});
  App("added.desktop", Viewer("added") + " %f");
  Put("home-config/mimeapps.list", "[Added Associations]\napplication/vnd.ms-htmlhelp=added.desktop;\n");
  EXPECT_EQ(Open(), OpenResult::kStarted);
  EXPECT_EQ(WhoRan(), std::vector<std::string>{"added"});
  Put("home-config/mimeapps.list",
      "[Removed Associations]\napplication/vnd.ms-htmlhelp=added.desktop;listed.desktop;\n");
  EXPECT_EQ(Open(), OpenResult::kNoProgram);
  EXPECT_EQ(WhoRan(), std::vector<std::string>{});
}

TEST_F(OpenerTest, HiddenEntriesAndEntriesWhoseProgramIsMissingDoNotCount) {
  const struct {
    const char* name;
    std::string type;
    std::string exec;
    std::string extra;
  } cases[] = {
      {"hidden", "Application", Viewer("viewer") + " %f", "Hidden=true\n"},
      {"its TryExec program missing", "Application", Viewer("viewer") + " %f",
       "TryExec=" + Dir("no-such-program") + "\n"},
      {"its program missing", "Application", Dir("no-such-viewer") + " %f", ""},
      {"its program not executable", "Application", Dir("Zen drile \"1.77\" $HOME 'x'/Zendrile.chm") + " %f", ""},
      {"not an application", "Link", Viewer("viewer") + " %f", ""},
  };
  Default("viewer.desktop");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put("home-data/applications/viewer.desktop",
        "[Desktop Entry]\nType=" + c.type + "\nName=x\nExec=" + c.exec + "\n" + c.extra);
    EXPECT_EQ(Open(), OpenResult::kNoProgram);
    EXPECT_EQ(WhoRan(), std::vector<std::string>{});
  }
}

TEST_F(OpenerTest, AFileThatIsNotThereAndATypeWithoutAProgramAreToldApart) {
  App("viewer.desktop", Viewer("viewer") + " %f");
  Default("viewer.desktop");
  const std::pair<std::string, OpenResult> cases[] = {
      {file, OpenResult::kStarted},
      {Dir("ZENDRILE.CHM"), OpenResult::kStarted},  // the type's patterns match in any case
      {Dir("missing.chm"), OpenResult::kNoFile},
      {Dir("home-data"), OpenResult::kNoFile},  // a folder
      {Dir("notes.txt"), OpenResult::kNoProgram},
      {Dir("notes"), OpenResult::kNoProgram},  // no type at all
  };
  Put("ZENDRILE.CHM", "ITSF");
  Put("notes.txt", "x");
  Put("notes", "x");
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(shell::OpenWithAssociatedProgram({path, {}}).result, expected);
    EXPECT_EQ(WhoRan(), expected == OpenResult::kStarted ? std::vector<std::string>{"viewer"} : std::vector<std::string>{});
  }
}

TEST_F(OpenerTest, AProgramTheDesktopCannotStartIsReported) {
  Default("viewer.desktop");
  const std::pair<const char*, std::string> cases[] = {
      {"its working folder is missing", "Path=" + Dir("no-such-folder") + "\n"},
      {"it needs a terminal and there is none", "Terminal=true\n"},
  };
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  ::setenv("PATH", Dir("empty-path").c_str(), 1);  // no terminal emulator on it
  for (const auto& [name, extra] : cases) {
    SCOPED_TRACE(name);
    App("viewer.desktop", Viewer("viewer") + " %f", extra);
    EXPECT_EQ(Open(), OpenResult::kFailed);
    EXPECT_EQ(WhoRan(), std::vector<std::string>{});
  }
  ::setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(OpenerTest, TheProgramStartsWithACleanSignalStateAndTheCallersLimitsAndIsNotWaitedFor) {
  App("viewer.desktop", Viewer("viewer") + " %f");
  Default("viewer.desktop");
  Put("hold", "");
  const OpenResult result = [&] {
    const EditorSignals editor;
    return Open();
  }();
  Put("release", "");  // only now: the request returned while the viewer still waited
  ASSERT_EQ(result, OpenResult::kStarted);
  const std::optional<ViewerRun> run = Ran("viewer");
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->sigBlk, "0000000000000000");
  EXPECT_EQ(run->sigIgn, "0000000000000000");
  // Not the limits the desktop's files are read under.
  EXPECT_EQ(run->limits, LimitLines(ReadBytes("/proc/self/limits").value_or("")));
  EXPECT_NE(run->limits, "");
  // The helper was reaped: this process has no child left, running or not.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(OpenerTest, TheStartupIdReachesAProgramThatDeclaresStartupNotification) {
  Default("viewer.desktop");
  const struct {
    const char* name;
    std::string extra;
    std::string id;
    std::string seen;
  } cases[] = {
      {"declared", "StartupNotify=true\n", "zendrile-1-host-help-0_TIME4242", "zendrile-1-host-help-0_TIME4242"},
      {"not declared", "", "zendrile-1-host-help-1_TIME4243", "none"},
      {"declared, no id", "StartupNotify=true\n", "", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    App("viewer.desktop", Viewer("viewer") + " %f", c.extra);
    ASSERT_EQ(Open(c.id), OpenResult::kStarted);
    const std::optional<ViewerRun> run = Ran("viewer");
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->startupId, c.seen);
    WhoRan();
  }
}

}  // namespace
}  // namespace zen::test
