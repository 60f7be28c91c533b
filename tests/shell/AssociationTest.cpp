// The program associated with a file's type, in a desktop made of temporary XDG directories:
// MIME types from glob patterns and aliases, the precedence of the default-application lists,
// and the Exec line turned into arguments.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "base/TempDir.h"
#include "framework/shell/Association.h"
#include "framework/shell/DesktopEntry.h"
#include "framework/shell/SmallFile.h"

namespace zen::shell {
namespace {

namespace fs = std::filesystem;

// The fixture lays out a small desktop under a temporary root and points an XdgDirs at it, so no
// real user or system settings take part. Put and App write files into that tree, and Chosen asks
// which application would open a type. Tests add files step by step and ask again after each, so a
// lookup has to reflect the files as they are at that moment. The tests at the end need no
// directories: they check Exec lines and key-file values as plain strings.
class AssociationTest : public ::testing::Test {
 protected:
  AssociationTest() {
    dirs.dataHome = Dir("home-data");
    // Earlier directories take precedence over later ones.
    dirs.dataDirs = {Dir("local-data"), Dir("system-data")};
    dirs.configHome = Dir("home-config");
    dirs.configDirs = {Dir("system-config")};
    // Each line is weight:type:pattern, with an optional flag field in which cs makes the pattern
    // case-sensitive.
    Put("system-data/mime/globs2",
        "# comment\n50:application/vnd.ms-htmlhelp:*.chm\n50:text/plain:*.txt\n"
        "10:text/x-readme:README*\n50:text/x-c++src:*.C:cs\n50:text/x-csrc:*.c\n60:application/x-bzip-tar:*.tar.bz2\n"
        "50:application/x-bzip:*.bz2\n");
    // The alias comes first, its canonical type second.
    Put("system-data/mime/aliases", "application/x-chm application/vnd.ms-htmlhelp\n");
  }
  // Only builds the path. The directory comes into being when Put writes a file in it.
  std::string Dir(const std::string& name) const { return (root.path() / name).string(); }
  void Put(const std::string& relative, const std::string& text) const {
    const fs::path path = root.path() / relative;
    fs::create_directories(path.parent_path());
    WriteBytes(path.string(), text);
  }
  // The extra lines follow Exec directly and so belong to the [Desktop Entry] group.
  void App(const std::string& relative, const std::string& exec, const std::string& extra = "") const {
    Put(relative, "[Desktop Entry]\nType=Application\nName=x\nName[ja]=x\nExec=" + exec + "\n" + extra);
  }
  std::string Chosen(const std::string& type = "application/vnd.ms-htmlhelp") const {
    const std::optional<Application> app = DefaultApplicationFor(type, dirs);
    return app ? app->desktopId : "<none>";
  }

  TempDir root;
  XdgDirs dirs;
};

TEST_F(AssociationTest, AFileNamesTypeComesFromItsBestGlob) {
  // "x.C" also fits *.c when case is ignored, at the same weight of 50, and the case-sensitive
  // pattern wins. "README.txt" fits *.txt at 50 and README* at 10.
  const std::pair<const char*, const char*> cases[] = {
      {"Zendrile.chm", "application/vnd.ms-htmlhelp"},
      {"ZENDRILE.CHM", "application/vnd.ms-htmlhelp"},  // patterns match in any case...
      {"x.C", "text/x-c++src"},                           // ...unless marked case-sensitive
      {"x.c", "text/x-csrc"},
      {"a.tar.bz2", "application/x-bzip-tar"},  // the higher weight
      {"README.txt", "text/plain"},             // the higher weight, not the longer pattern
      {"notes", ""},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(MimeTypeOfName(name, dirs), type) << name;
  // A type given by a user's own database is found too; an alias becomes its canonical type.
  Put("home-data/mime/globs2", "80:application/x-chm:*.chm\n");
  // The user's glob wins with 80 against 50 and gives application/x-chm, which the alias file
  // turns into the canonical type.
  EXPECT_EQ(MimeTypeOfName("Zendrile.chm", dirs), "application/vnd.ms-htmlhelp");
}

TEST_F(AssociationTest, TheDefaultListsAreReadInOrderOfPrecedence) {
  App("system-data/applications/system.desktop", "system %f");
  App("home-data/applications/user.desktop", "user %f");
  App("local-data/applications/vendor/sub.desktop", "vendor %f");  // id vendor-sub.desktop
  // The applications are installed, but none declares a MimeType and no list names one yet.
  EXPECT_EQ(Chosen(), "<none>");

  Put("system-data/applications/mimeapps.list", "[Default Applications]\napplication/vnd.ms-htmlhelp=system.desktop\n");
  EXPECT_EQ(Chosen(), "system.desktop");
  Put("home-data/applications/mimeapps.list", "[Default Applications]\napplication/x-chm=vendor-sub.desktop\n");
  EXPECT_EQ(Chosen(), "vendor-sub.desktop");  // the alias names the same type
  // The configuration directory outranks both data directories. gone.desktop was never created, so
  // the search moves on to the next name.
  Put("system-config/mimeapps.list", "[Default Applications]\napplication/vnd.ms-htmlhelp=gone.desktop;user.desktop;\n");
  EXPECT_EQ(Chosen(), "user.desktop");  // the first one installed
  dirs.desktops = {"xfce"};
  Put("home-config/xfce-mimeapps.list", "[Default Applications]\napplication/vnd.ms-htmlhelp=system.desktop\n");
  Put("home-config/mimeapps.list", "[Default Applications]\napplication/vnd.ms-htmlhelp=vendor-sub.desktop\n");
  EXPECT_EQ(Chosen(), "system.desktop");  // the desktop's own list first
  // With no desktop named, xfce-mimeapps.list is not consulted and the plain list beside it
  // decides.
  dirs.desktops.clear();
  EXPECT_EQ(Chosen(), "vendor-sub.desktop");
}

TEST_F(AssociationTest, WithoutADefaultAnAddedAssociationThenAnyListingApplicationServes) {
  App("system-data/applications/lister.desktop", "lister %f", "MimeType=text/plain;application/x-chm;\n");
  // No list exists here; the application is found by its own MimeType line, which names the type
  // through its alias.
  EXPECT_EQ(Chosen(), "lister.desktop");
  App("system-data/applications/added.desktop", "added %f");
  Put("system-data/applications/mimeapps.list", "[Added Associations]\napplication/vnd.ms-htmlhelp=added.desktop;\n");
  // An added association beats an application that merely lists the type.
  EXPECT_EQ(Chosen(), "added.desktop");
  // Removed by a list of higher precedence: neither counts any more.
  Put("home-config/mimeapps.list",
      "[Removed Associations]\napplication/vnd.ms-htmlhelp=added.desktop;lister.desktop\n");
  // The removal covers the association from the lower list and the application's own MimeType
  // claim alike.
  EXPECT_EQ(Chosen(), "<none>");
}

TEST_F(AssociationTest, HiddenEntriesAndEntriesWhoseTryExecIsMissingDoNotCount) {
  // Hides the entry of the same id in system-data too: the first file found for an id settles it,
  // so the lower one must not step in.
  App("home-data/applications/hidden.desktop", "hidden %f", "Hidden=true\nMimeType=application/vnd.ms-htmlhelp;\n");
  App("system-data/applications/hidden.desktop", "shadowed %f", "MimeType=application/vnd.ms-htmlhelp;\n");
  App("system-data/applications/trying.desktop", "trying %f",
      "TryExec=/nonexistent/zen-viewer\nMimeType=application/vnd.ms-htmlhelp;\n");
  EXPECT_EQ(Chosen(), "<none>");
  // Replaces the earlier entry of this name. A bare command in TryExec is searched for on the
  // PATH, unlike the absolute path above.
  App("system-data/applications/trying.desktop", "trying %f", "TryExec=sh\nMimeType=application/vnd.ms-htmlhelp;\n");
  EXPECT_EQ(Chosen(), "trying.desktop");
}

TEST_F(AssociationTest, FindExecutableNeedsTheFileInItsDirectoryAndAKnownType) {
  App("system-data/applications/viewer.desktop", "viewer %f", "MimeType=application/vnd.ms-htmlhelp;\n");
  Put("prog dir/Zendrile.chm", "ITSF");
  Put("prog dir/notes", "x");
  EXPECT_TRUE(FindExecutable("Zendrile.chm", Dir("prog dir"), dirs).has_value());
  // The type is known and has a viewer, but no such file exists in that directory.
  EXPECT_FALSE(FindExecutable("Zendrile.chm", Dir("elsewhere"), dirs).has_value());
  // The file exists, but no glob matches its name, so it has no type to look up.
  EXPECT_FALSE(FindExecutable("notes", Dir("prog dir"), dirs).has_value());
}

// Files that another user, or a mistake, may put where the desktop's files are read: none of
// them may hold the program up or be read without end, and the others still count.
TEST_F(AssociationTest, FifosDevicesAndHugeFilesAmongTheDesktopsFilesAreSkipped) {
  App("system-data/applications/viewer.desktop", "viewer %f", "MimeType=application/vnd.ms-htmlhelp;\n");
  Put("prog dir/Zendrile.chm", "ITSF");
  const auto fifo = [&](const std::string& relative) {
    const fs::path path = root.path() / relative;
    fs::create_directories(path.parent_path());
    return ::mkfifo(path.c_str(), 0600) == 0;
  };
  struct Case {
    const char* name;
    std::function<bool()> plant;  // false: could not be planted
    std::vector<std::string> fifos;
  };
  const Case cases[] = {
      {"a FIFO named as a desktop entry", [&] { return fifo("home-data/applications/a-fifo.desktop"); },
       {"home-data/applications/a-fifo.desktop"}},
      {"a FIFO as the default-application list", [&] { return fifo("home-config/mimeapps.list"); },
       {"home-config/mimeapps.list"}},
      {"a FIFO as the MIME database's globs", [&] { return fifo("home-data/mime/globs2"); },
       {"home-data/mime/globs2"}},
      {"a desktop entry that links to /dev/zero",
       [&] {
         fs::create_directories(root.path() / "home-data/applications");
         std::error_code error;
         fs::create_symlink("/dev/zero", root.path() / "home-data/applications/a-zero.desktop", error);
         return !error;
       },
       {}},
      {"a desktop entry of 64 MB",
       [&] {
         App("home-data/applications/a-huge.desktop", "huge %f", "MimeType=application/vnd.ms-htmlhelp;\n");
         std::error_code error;
         fs::resize_file(root.path() / "home-data/applications/a-huge.desktop", 64u << 20, error);
         return !error;
       },
       {}},
  };
  // The process's peak memory, in kilobytes: no file is read past the small files' limit.
  const auto peak = [] {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  const long peakBefore = peak();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.plant());
    auto found = std::async(std::launch::async, [&] {
      const std::optional<Application> app = FindExecutable("Zendrile.chm", Dir("prog dir"), dirs);
      return app ? app->desktopId : "<none>";
    });
    // Only a guard against waiting for ever: a reader stuck in a FIFO is let go by a writer.
    bool stuck = false;
    while (found.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      stuck = true;
      for (const std::string& path : c.fifos) {
        const int fd = ::open((root.path() / path).c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
    }
    EXPECT_FALSE(stuck);
    EXPECT_EQ(found.get(), "viewer.desktop");
    EXPECT_LT(peak() - peakBefore, static_cast<long>(2 * kSmallFileLimit / 1024));
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root.path() / "home-data/applications", error)) fs::remove(entry.path());
    for (const std::string& path : c.fifos) fs::remove(root.path() / path);
  }
}

struct ExecCase {
  const char* exec;
  std::vector<std::string> expected;  // empty: malformed
};

TEST(ExecArgumentsTest, TheExecLineBecomesArgumentsWithTheFileAsOneOfThem) {
  const std::string file = "/opt/Zen drile/\"q\" $HOME/Zendrile.chm";
  const ExecCase cases[] = {
      {"xchm %f", {"xchm", file}},
      {"xchm", {"xchm", file}},
      {"viewer --icon %i %U --name %c %k", {"viewer", "--icon", file, "--name"}},
      {"\"/opt/my viewer/bin\" \"a \\\"b\\\" \\$c \\\\d\" %F", {"/opt/my viewer/bin", "a \"b\" $c \\d", file}},
      {"viewer 100%% --file=%f", {"viewer", "100%", "--file=" + file}},
      {"  viewer   %f  ", {"viewer", file}},
      {"\"unclosed %f", {}},
      {"", {}},
      // A field code inside a quoted argument: the file's name would become part of a text
      // the program reads (a shell's command line), so the entry is refused.
      {"sh -c \"echo %f > /tmp/out\"", {}},
      {"viewer \"%f\"", {}},
      {"viewer \"--name=%c\" %f", {}},
      {"viewer \"100%%\" %f", {"viewer", "100%", file}},
      {"viewer \"\" %f", {"viewer", "", file}},
      // A list of files stands only as an argument of its own.
      {"viewer --files=%F", {}},
      {"viewer x%U", {}},
  };
  for (const ExecCase& c : cases) {
    const auto args = ExecArguments(c.exec, file);
    if (c.expected.empty()) {
      EXPECT_FALSE(args.has_value()) << c.exec;
    } else {
      EXPECT_EQ(args, std::optional(c.expected)) << c.exec;
    }
  }
}

TEST(KeyFileTest, ValuesAreUnescapedAndListsSplitAtSemicolons) {
  EXPECT_EQ(UnescapeValue("a\\sb\\tc\\\\d"), "a b\tc\\d");
  // An escaped semicolon belongs to the value, and the empty items after the last name are
  // dropped, leaving two entries.
  EXPECT_EQ(ListValue("a.desktop;b\\;c.desktop;;"), (std::vector<std::string>{"a.desktop", "b;c.desktop"}));
}

}  // namespace
}  // namespace zen::shell
