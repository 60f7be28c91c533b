// The help command: "Zendrile.chm" beside the program opened with the viewer that the desktop
// associates with its type, in a private desktop (XDG directories of the test's own), the
// viewer a stand-in that records the arguments it was given.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "commands/CommandsFixture.h"
#include "framework/shell/Opener.h"
#include "state/ModuleDir.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

class HelpTest : public CommandsFixture {
 protected:
  HelpTest() {
    // The program in a directory whose name a shell would split and expand.
    programHere = programDir.path() / "Zen drile \"1.77\" $HOME 'x'";
    fs::create_directories(programHere);
    SetModuleDirOverride(CString(programHere.string()));
    zen::shell::SetOpenerPathOverride(ZEN_TEST_OPENER);
    ::setenv("XDG_DATA_HOME", (desktop.path() / "home-data").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (desktop.path() / "system-data").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (desktop.path() / "system-config").c_str(), 1);
    ::unsetenv("XDG_CURRENT_DESKTOP");
    fs::create_directories(desktop.path() / "system-data" / "mime");
    WriteBytes((desktop.path() / "system-data" / "mime" / "globs2").string(),
               "50:application/vnd.ms-htmlhelp:*.chm\n50:text/plain:*.txt\n");
    fs::create_directories(desktop.path() / "home-data" / "applications");
  }
  ~HelpTest() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) ::unsetenv(name);
    zen::shell::SetOpenerPathOverride({});
  }

  void PutHelpFile() { WriteBytes((programHere / "Zendrile.chm").string(), "ITSF"); }

  // A viewer in a folder with a blank in its name that waits (at most ten seconds) for the
  // test to release it, then records whether it was released and its arguments, one per line.
  std::string PutViewer() {
    const fs::path dir = desktop.path() / "view er";
    fs::create_directories(dir);
    const fs::path script = dir / "viewer";
    WriteBytes(script.string(), "#!/bin/sh\n"
                                "i=0\n"
                                "while [ ! -e '" + release() + "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                "{ if [ -e '" + release() + "' ]; then echo released; else echo waited; fi\n"
                                "  printf '%s\\n' \"$@\"; } > '" + record() + ".part'\n"
                                "mv '" + record() + ".part' '" + record() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }
  void Register(const std::string& exec, const std::string& mimeType = "application/vnd.ms-htmlhelp",
                const std::string& extra = "") {
    WriteBytes((desktop.path() / "home-data" / "applications" / "stand-in.desktop").string(),
               "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + exec + "\n" + extra);
    WriteBytes(ProgramFixture::configDir.File("mimeapps.list"),
               "[Default Applications]\n" + mimeType + "=stand-in.desktop\n");
  }
  std::optional<std::string> Recorded() {
    for (int i = 0; i < 400; ++i) {
      if (auto text = ReadBytes(record())) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::nullopt;
  }
  void Release() { WriteBytes(release(), ""); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : tk->messageBoxes) texts.push_back(box.text);
    return texts;
  }

  std::string record() const { return (desktop.path() / "argv").string(); }
  std::string release() const { return (desktop.path() / "release").string(); }

  TempDir desktop;
  fs::path programHere;
};

const std::string kCannotStart = Sj("ヘルプを起動できません。");

TEST_F(HelpTest, TheAssociatedViewerGetsTheHelpFilesPathAsOneArgumentAndIsNotWaitedFor) {
  PutHelpFile();
  Register("\"" + PutViewer() + "\" --book %f");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_HELP_OPEN));
  Release();  // only now: the command returned while the viewer still waited
  const std::optional<std::string> recorded = Recorded();
  ASSERT_TRUE(recorded.has_value());
  EXPECT_EQ(*recorded, "released\n--book\n" + (programHere / "Zendrile.chm").string() + "\n");
  EXPECT_TRUE(tk->messageBoxes.empty());
}

TEST_F(HelpTest, AnInstalledProgramOpensTheHelpFileInItsDataDirectory) {
  // <prefix>/bin/zendrile with the help file in <prefix>/share/zendrile/ only.
  const fs::path prefix = programHere / "prefix";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "zendrile");
  SetModuleDirOverride(CString((prefix / "bin").string()));
  WriteBytes((prefix / "share" / "zendrile" / "Zendrile.chm").string(), "ITSF");
  Register("\"" + PutViewer() + "\" %f");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Command(ID_HELP_OPEN));
  Release();
  const std::optional<std::string> recorded = Recorded();
  ASSERT_TRUE(recorded.has_value());
  EXPECT_EQ(*recorded, "released\n" + (prefix / "share" / "zendrile" / "Zendrile.chm").string() + "\n");
  EXPECT_TRUE(tk->messageBoxes.empty());
}

TEST_F(HelpTest, WithoutAnAssociatedProgramTheCommandSaysItCannotStartHelp) {
  PutHelpFile();
  PutViewer();
  Register("viewer %f", "text/plain");  // a program, but for another type
  ASSERT_TRUE(Start());
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(Command(ID_HELP_OPEN));
  EXPECT_EQ(Messages(), std::vector<std::string>{kCannotStart});
  EXPECT_EQ(tk->messageBoxes.back().type, MB_OK);
}

TEST_F(HelpTest, WithoutTheHelpFileTheCommandSaysItCannotStartHelp) {
  Register("\"" + PutViewer() + "\" %f");
  ASSERT_TRUE(Start());
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(Command(ID_HELP_OPEN));
  EXPECT_EQ(Messages(), std::vector<std::string>{kCannotStart});
  Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(ReadBytes(record()).has_value());
}

TEST_F(HelpTest, AViewerThatCannotBeStartedIsReportedTheSameWay) {
  PutHelpFile();
  const std::string notExecutable = desktop.File("not-a-program");
  WriteBytes(notExecutable, "data");
  const std::string viewer = "\"" + PutViewer() + "\" %f";
  const std::pair<std::string, std::string> cases[] = {
      {desktop.File("missing-viewer") + " %f", ""},
      {notExecutable + " %f", ""},
      {viewer, "Path=" + desktop.File("missing-folder") + "\n"},  // where it would start
  };
  ASSERT_TRUE(Start());
  for (const auto& [exec, extra] : cases) {
    SCOPED_TRACE(exec + " " + extra);
    Register(exec, "application/vnd.ms-htmlhelp", extra);
    tk->messageBoxes.clear();
    tk->AnswerMessageBox(IDOK);
    ASSERT_TRUE(Command(ID_HELP_OPEN));
    EXPECT_EQ(Messages(), std::vector<std::string>{kCannotStart});
  }
}

TEST_F(HelpTest, WithoutAViewerTheStatusBarNamesThePackageThatOpensHelp) {
  const std::string hint = Sj("ヘルプを表示するには、パッケージ xchm をインストールしてください。");
  struct Case {
    const char* name;
    bool helpFile;
    std::string exec;  // the registered viewer's Exec line, for the help file's type
    std::string extra;
    bool hinted;
  };
  const Case cases[] = {
      {"no program for the type", true, "", "", true},
      // The desktop does not count an entry whose program is not installed.
      {"the program of the type's entry missing", true, desktop.File("missing-viewer") + " %f", "", true},
      {"no help file", false, "\"" + PutViewer() + "\" %f", "", false},
      {"a viewer that cannot start", true, "\"" + PutViewer() + "\" %f", "Path=" + desktop.File("missing-folder") + "\n",
       false},
  };
  ASSERT_TRUE(Start());
  const std::string idle = MessagePane();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(programHere / "Zendrile.chm");
    if (c.helpFile) PutHelpFile();
    Register(c.exec.empty() ? "viewer %f" : c.exec, c.exec.empty() ? "text/plain" : "application/vnd.ms-htmlhelp",
             c.extra);
    tk->messageBoxes.clear();
    tk->AnswerMessageBox(IDOK);
    ASSERT_TRUE(Command(ID_HELP_OPEN));
    EXPECT_EQ(Messages(), std::vector<std::string>{kCannotStart});  // the message stays as it is
    EXPECT_EQ(MessagePane(), c.hinted ? hint : idle);
    Press(VK_ESCAPE);  // the next key gives the pane back to its idle text
    EXPECT_EQ(MessagePane(), idle);
  }
}

TEST_F(HelpTest, TheViewerGetsTheDesktopsStartupNotificationWhenItDeclaresIt) {
  PutHelpFile();
  // A viewer that records the startup id it was given.
  const fs::path script = desktop.path() / "startup-viewer";
  WriteBytes(script.string(), "#!/bin/sh\necho \"${DESKTOP_STARTUP_ID-none}\" > '" + record() + ".part'\nmv '" +
                                  record() + ".part' '" + record() + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  struct Case {
    const char* name;
    std::string extra;  // of the viewer's desktop entry
    bool taken;
  };
  const Case cases[] = {
      {"declared", "StartupNotify=true\n", true},
      {"not declared: the notification ends at once", "", false},
  };
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(record());
    tk->launches.clear();
    Register("\"" + script.string() + "\" %f", "application/vnd.ms-htmlhelp", c.extra);
    ASSERT_TRUE(Command(ID_HELP_OPEN));
    EXPECT_TRUE(tk->messageBoxes.empty());
    ASSERT_EQ(tk->launches.size(), 1u);
    EXPECT_EQ(tk->launches[0].name, "Zendrile.chm");
    EXPECT_EQ(Recorded(), (c.taken ? tk->launches[0].id : "none") + "\n");
    EXPECT_EQ(tk->launches[0].ended, !c.taken);
  }
  // A viewer that cannot be started ends its notification too.
  tk->launches.clear();
  Register("\"" + script.string() + "\" %f", "application/vnd.ms-htmlhelp", "StartupNotify=true\nPath=/nonexistent\n");
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(Command(ID_HELP_OPEN));
  EXPECT_EQ(Messages(), std::vector<std::string>{kCannotStart});
  ASSERT_EQ(tk->launches.size(), 1u);
  EXPECT_TRUE(tk->launches[0].ended);
}

TEST_F(HelpTest, AViewerThatWouldPasteTheHelpFilesPathIntoAShellCommandIsRefused) {
  // The program in a folder whose name a shell would run, the viewer a shell command with the
  // file's field code inside its quoted argument.
  const fs::path folder = programDir.path() / "a$(touch planted)";
  fs::create_directories(folder);
  SetModuleDirOverride(CString(folder.string()));
  WriteBytes((folder / "Zendrile.chm").string(), "ITSF");
  Register("sh -c \"echo %f > '" + record() + "'\"");
  // Where the shell would run it: the editor's current folder.
  struct InFolder {
    fs::path before = fs::current_path();
    explicit InFolder(const fs::path& folder) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
  } inFolder(desktop.path());
  ASSERT_TRUE(Start());
  tk->AnswerMessageBox(IDOK);
  ASSERT_TRUE(Command(ID_HELP_OPEN));
  EXPECT_EQ(Messages(), std::vector<std::string>{kCannotStart});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(fs::exists(desktop.path() / "planted"));
  EXPECT_FALSE(ReadBytes(record()).has_value());
}

}  // namespace
}  // namespace zen::test
