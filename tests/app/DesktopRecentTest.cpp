// The desktop's recent files: every file the program opens or saves is put on the list that
// the desktop's programs share (recently-used.xbel, read back here with GLib as they read it),
// beside the program's own recent-file list.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/ProgramFixture.h"
#include "framework/docview/Document.h"
#include "framework/shell/RecentFiles.h"
#include "res/Resource.h"

// Last: GLib defines TRUE and FALSE as macros, which the framework declares as constants.
#include <glib.h>

namespace zen::test {
namespace {

// A snapshot of the list, read once when constructed. A test that lets the program write again has
// to construct a new one to see the change.
struct Bookmarks {
  explicit Bookmarks(const std::string& path) : file(g_bookmark_file_new(), &g_bookmark_file_free) {
    // A failed load is only recorded, not reported: the object then stays an empty list that can
    // still be filled, which is how a test makes a list from nothing.
    loaded = g_bookmark_file_load_from_file(file.get(), path.c_str(), nullptr) == TRUE;
  }
  // The list is keyed by URI, so each lookup goes through here. GLib escapes the name byte by byte
  // ("a b%20.txt" ends as "a%20b%2520.txt") and gives null for a path that is not absolute, which
  // becomes "".
  std::string Uri(const std::string& path) const {
    std::unique_ptr<char, decltype(&g_free)> uri(g_filename_to_uri(path.c_str(), nullptr, nullptr), &g_free);
    return uri ? uri.get() : "";
  }
  bool Has(const std::string& path) const { return g_bookmark_file_has_item(file.get(), Uri(path).c_str()) == TRUE; }
  std::string Mime(const std::string& path) const {
    // GLib hands back a copy that the caller frees, and null when the file is not on the list or
    // has no type, which reads as "" here.
    std::unique_ptr<char, decltype(&g_free)> mime(g_bookmark_file_get_mime_type(file.get(), Uri(path).c_str(), nullptr),
                                                  &g_free);
    return mime ? mime.get() : "";
  }
  // How often the program used the file, and the command line it gives for opening it.
  std::pair<unsigned, std::string> Use(const std::string& path, const char* program) const {
    char* exec = nullptr;
    unsigned count = 0;
    // Fails when the file is not listed or the program is not registered for it; both read as zero
    // uses.
    if (!g_bookmark_file_get_application_info(file.get(), Uri(path).c_str(), program, &exec, &count, nullptr, nullptr)) {
      return {0, ""};
    }
    // The command line is copied before GLib's string is freed, as the pair outlives it.
    std::string text = exec ? exec : "";
    g_free(exec);
    return {count, text};
  }
  bool IsPrivate(const std::string& path) const {
    return g_bookmark_file_get_is_private(file.get(), Uri(path).c_str(), nullptr) == TRUE;
  }
  std::unique_ptr<GBookmarkFile, decltype(&g_bookmark_file_free)> file;
  bool loaded = false;
};

class DesktopRecentTest : public ProgramFixture {
 protected:
  std::string List() const { return userDataDir.File("recently-used.xbel"); }
};

// Covers the two ways a file gets on the list here: as an argument of the start, and as the target
// of Save As.
TEST_F(DesktopRecentTest, AFileOpenedOrSavedUnderANewNameIsOnTheDesktopsListAsTheProgramsTextFile) {
  const std::string opened = DataFile("memo.txt");
  WriteBytes(opened, Sj("メモ\r\n"));
  ASSERT_TRUE(Start({opened}));
  {
    const Bookmarks list(List());
    ASSERT_TRUE(list.loaded) << "the list exists and GLib reads it";
    EXPECT_TRUE(list.Has(opened));
    EXPECT_EQ(list.Mime(opened), "text/plain");
    EXPECT_FALSE(list.IsPrivate(opened)) << "every program may show it";
    const auto [count, exec] = list.Use(opened, "zendrile");
    EXPECT_EQ(count, 1u);
    // GLib fills in the file for "%u" when it gives the command line back.
    EXPECT_EQ(exec, "'zendrile' " + list.Uri(opened));
  }

  const std::string saved = DataFile("copy.txt");
  // The answer is queued before the command, because the command runs the dialog and needs its
  // result at once.
  tk->AnswerFileDialog(toolkit::FileDialogResult{saved, 0, false});
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  // Read anew, since the earlier snapshot was taken before Save As wrote.
  const Bookmarks list(List());
  EXPECT_TRUE(list.Has(saved));
  EXPECT_TRUE(list.Has(opened)) << "the file opened before stays";
  EXPECT_EQ(list.Use(saved, "zendrile").first, 1u);
}

// The list is shared, so adding an entry has to carry over what other programs wrote, down to
// their types and use counts.
TEST_F(DesktopRecentTest, OtherProgramsEntriesStayAndAFileUsedAgainCountsOneMoreUse) {
  const std::string theirs = DataFile("photo.png");
  {
    // Whether it loaded is not checked: without a list on disk this begins empty.
    Bookmarks other(List());
    const std::string uri = other.Uri(theirs);
    // Setting the type creates the entry when the URI is not listed yet; adding the application
    // then registers "viewer" with a count of 1.
    g_bookmark_file_set_mime_type(other.file.get(), uri.c_str(), "image/png");
    g_bookmark_file_add_application(other.file.get(), uri.c_str(), "viewer", "viewer %u");
    // Written before the start, so that the program finds a list with a foreign entry in it.
    ASSERT_TRUE(g_bookmark_file_to_file(other.file.get(), List().c_str(), nullptr));
  }
  const std::string mine = DataFile("notes.txt");
  WriteBytes(mine, "a\r\n");
  ASSERT_TRUE(Start({mine}));
  ASSERT_TRUE(Command(ID_FILE_SAVE)) << "saving under the same name is a use too";

  const Bookmarks list(List());
  EXPECT_TRUE(list.Has(theirs));
  EXPECT_EQ(list.Mime(theirs), "image/png");
  EXPECT_EQ(list.Use(theirs, "viewer").first, 1u);
  // One use for opening at the start and one for the save make 2.
  EXPECT_EQ(list.Use(mine, "zendrile").first, 2u);
}

// A count of 2 for any of the three would mean that one start had registered it twice.
TEST_F(DesktopRecentTest, EveryFileOfAStartWithSeveralGoesOnTheDesktopsListOnce) {
  const std::string files[] = {DataFile("one.txt"), DataFile("two.txt"), DataFile("three.txt")};
  for (const std::string& file : files) WriteBytes(file, "x\r\n");
  ASSERT_TRUE(Start({files[0], files[1], files[2]}));
  const Bookmarks list(List());
  ASSERT_TRUE(list.loaded);
  for (const std::string& file : files) {
    EXPECT_TRUE(list.Has(file)) << file;
    EXPECT_EQ(list.Use(file, "zendrile").first, 1u) << file;
    EXPECT_EQ(list.Mime(file), "text/plain") << file;
  }
}

TEST_F(DesktopRecentTest, TheProgramsOwnRecentFileListIsKeptAsBefore) {
  const std::string path = DataFile("own.txt");
  WriteBytes(path, "x");
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(app->GetRecentFileList(), nullptr);
  // Checked before the next line reads index 0, where the file used last is expected.
  ASSERT_GE(app->GetRecentFileList()->GetCount(), 1);
  EXPECT_EQ((*app->GetRecentFileList())[0].str(), path);
}

// No program runs here: the function is called directly, with the data directory pointed at a
// temporary one so that the path it works out lies in there.
TEST(DesktopRecentFiles, AListThatCannotBeReadIsLeftAloneAndOddNamesAreKept) {
  TempDir home;
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const std::string list = home.File("recently-used.xbel");
  ASSERT_EQ(shell::DesktopRecentFilesPath(), list);

  // The added field is both the expected return value and whether the file is then looked up in
  // the list.
  struct Case {
    const char* name;
    std::string path;
    bool added;
  };
  const Case cases[] = {
      {"a Shift_JIS name, not UTF-8", home.File("\x83\x81\x83\x82.txt"), true},
      {"a name with a space and a percent sign", home.File("a b%20.txt"), true},
      {"a relative path is no file of the desktop's", "relative.txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::AddToDesktopRecentFiles(c.path, "zendrile"), c.added) << c.name;
    // A relative path has no URI to look up.
    if (!c.added) continue;
    const Bookmarks read(list);
    EXPECT_TRUE(read.Has(c.path)) << c.name;
  }

  // XML cut off inside a tag, which GLib refuses to parse. It replaces the good list written by
  // the cases above, so the call has to fail on reading and leave these bytes as they are.
  const std::string broken = "<xbel version=\"1.0\"><bookmark href=";
  WriteBytes(list, broken);
  EXPECT_FALSE(shell::AddToDesktopRecentFiles(home.File("other.txt"), "zendrile"));
  EXPECT_EQ(ReadBytes(list), broken) << "another program's damaged list is not replaced";
}

TEST(DesktopRecentFiles, SeveralFilesAreAddedInOneWriteAndThoseNotAbsoluteArePassedOver) {
  TempDir home;
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const std::string list = home.File("recently-used.xbel");
  // Neither name is absolute, so nothing remains to be added: the call returns false and creates
  // no file.
  const std::vector<std::string> none{"relative.txt", ""};
  EXPECT_FALSE(shell::AddToDesktopRecentFiles(none, "zendrile"));
  EXPECT_FALSE(std::filesystem::exists(list)) << "nothing to add writes no list";

  const std::vector<std::string> paths{home.File("first.txt"), "relative.txt", home.File("second.txt")};
  // True although one of the three names is passed over: the result does not promise that every
  // name was added.
  ASSERT_TRUE(shell::AddToDesktopRecentFiles(paths, "zendrile"));
  const Bookmarks read(list);
  ASSERT_TRUE(read.loaded);
  EXPECT_TRUE(read.Has(paths[0]));
  EXPECT_TRUE(read.Has(paths[2]));
  EXPECT_EQ(read.Use(paths[0], "zendrile").first, 1u);
  EXPECT_EQ(read.Use(paths[2], "zendrile").first, 1u);
  // The array ends in a null pointer and belongs to the caller; g_strfreev frees the strings and
  // the array together.
  gchar** uris = g_bookmark_file_get_uris(read.file.get(), nullptr);
  EXPECT_EQ(g_strv_length(uris), 2u) << "the relative name is not on the list";
  g_strfreev(uris);
}

}  // namespace
}  // namespace zen::test
