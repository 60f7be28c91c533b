// What a folder search's results window shows for a small tree, searched through the dialog:
// one line a match in walk order (each folder's files by name, then its subfolders) against a
// list the test works out itself, with subfolders on and off and several file patterns; a
// binary file, a FIFO and a link to a folder (a loop) passed over and counted; a summary line
// and the title; a text no user can change; Save As writing a copy; a stop with Esc; and the
// search's threads gone once it ends.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>

#include "FileSearchFixture.h"
#include "framework/base/Cp932.h"
#include "framework/base/FileName.h"

namespace zen::test {
namespace {

namespace fs = std::filesystem;

// ---- The list the search should give, worked out plainly ----

bool PatternTakes(std::string_view patterns, std::string_view name) {
  if (patterns == "*.*") return true;
  for (std::size_t start = 0; start <= patterns.size();) {
    const std::size_t end = std::min(patterns.find(';', start), patterns.size());
    const std::string_view pattern = patterns.substr(start, end - start);  // "*.ext" only here
    const std::string_view ext = pattern.substr(1);
    if (name.size() >= ext.size() && name.substr(name.size() - ext.size()) == ext) return true;
    start = end + 1;
  }
  return false;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The characters before a byte offset of a CP932 line.
int ColumnOf(std::string_view line, std::size_t offset) {
  int column = 1;
  for (std::size_t i = 0; i < offset; i += cp932::CharLength(line, i)) ++column;
  return column;
}

void Expect(const std::string& folder, std::string_view text, std::string_view patterns, bool subfolders,
            std::vector<std::string>& out) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    struct stat link {};
    struct stat target {};
    ::lstat(path.c_str(), &link);
    if (::stat(path.c_str(), &target) != 0) continue;
    if (S_ISDIR(target.st_mode)) {
      if (S_ISDIR(link.st_mode)) folders.push_back(path);  // a link to a folder is not entered
      continue;
    }
    if (!S_ISREG(target.st_mode) || !PatternTakes(patterns, name)) continue;
    const std::string bytes = ReadBytes(path).value_or("");
    if (bytes.find('\0') != std::string::npos) continue;  // binary
    int number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find_first_of("\r\n", start);
      if (end == std::string::npos) end = bytes.size();
      const std::string line = bytes.substr(start, end - start);
      ++number;
      const std::string haystack = Lower(line);
      for (std::size_t at = haystack.find(Lower(text)); at != std::string::npos;
           at = haystack.find(Lower(text), at + text.size())) {
        out.push_back(DisplayNameFromPath(path).str() + "(" + std::to_string(number) + "," +
                      std::to_string(ColumnOf(line, at)) + "): " + line);
      }
      start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  }
  if (!subfolders) return;
  for (const std::string& sub : folders) Expect(sub, text, patterns, subfolders, out);
}

class SearchResults : public FileSearchTest {
 protected:
  void SetUp() override {
    Put("a.txt", "alpha foo\r\nbar\r\nfoo FOO\r\n");
    Put("b.c", "int foo;\n");
    Put("notes.md", "nothing here\n");
    Put("bin.txt", std::string("foo\0binary", 10));
    Put("日本語.txt", Sj("日本 foo") + "\r\n");  // a name in UTF-8
    Put("sub/c.txt", "Foo and foo\n");
    Put("sub/deeper/d.h", "#define FOO\n");
    ASSERT_EQ(::mkfifo(tree.File("pipe.txt").c_str(), 0600), 0);
    fs::create_symlink("..", tree.path() / "sub" / "up");    // a loop, were links to folders followed
    fs::create_symlink("a.txt", tree.path() / "link.txt");  // a link to a file is searched
    ASSERT_TRUE(Start());
  }
  // A search of enough files that it is still walking them when the test goes on; its results.
  CResultsDoc* StartALongSearch() {
    for (int i = 0; i < 3000; ++i) Put("many/f" + std::to_string(i) + ".txt", "foo\n");
    WithDialog([&](CFileSearchDlg& dialog) {
      TypeInto(dialog, IDC_SEARCH_TEXT, "foo");
      TypeInto(dialog, IDC_SEARCH_FOLDER, tree.File("many"));
      tk->ClickDlgButton(dialog.m_hWnd, IDOK);
    });
    return ActiveResults();
  }
};

struct TreeCase {
  const char* name;
  const char* patterns;
  bool subfolders;
};

class SearchResultsOfATree : public SearchResults, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(SearchResultsOfATree, ShowEveryMatchInWalkOrderAndSkipWhatIsNoText) {
  const TreeCase& c = GetParam();
  CResultsDoc* results = Search("foo", tree.path().string(), c.patterns, c.subfolders);
  ASSERT_NE(results, nullptr);
  std::vector<std::string> expected;
  Expect(tree.path().string(), "foo", c.patterns, c.subfolders, expected);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ResultLines(*results), expected);
  EXPECT_THAT(Summary(*results), ::testing::StartsWith(std::to_string(expected.size()) + Sj(" 件 (")));
  if (PatternTakes(c.patterns, "bin.txt")) {
    EXPECT_THAT(Summary(*results), ::testing::HasSubstr(Sj("バイナリ 1")));
    EXPECT_THAT(Summary(*results), ::testing::HasSubstr(Sj("通常のファイルでない 1"))) << "the FIFO, never opened";
  }
  EXPECT_THAT(Summary(*results), ::testing::EndsWith(Sj(" 秒")));
  EXPECT_EQ(TitleOf(*results), Sj("「foo」の検索結果"));
}

INSTANTIATE_TEST_SUITE_P(Tree, SearchResultsOfATree,
                         ::testing::Values(TreeCase{"Everything", "*.*", true}, TreeCase{"NoSubfolders", "*.*", false},
                                           TreeCase{"TextFiles", "*.txt", true}, TreeCase{"TwoPatterns", "*.c;*.h", true},
                                           TreeCase{"TextFilesHere", "*.txt", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SearchResults, TheFirstLineNamesTheSearchAndTheSummaryCountsFilesAndReasons) {
  CResultsDoc* results = Search("FOO", tree.path().string(), "*.txt", true, true);
  ASSERT_NE(results, nullptr);
  const std::vector<std::string> lines = Lines(*results);
  EXPECT_EQ(lines.front(), Sj("検索する文字列「FOO」 フォルダ ") + tree.path().string() +
                               Sj(" ファイルの種類 *.txt (サブフォルダも、大文字と小文字を区別)"));
  // a.txt and link.txt have one FOO each; four text files read to their end, bin.txt and
  // pipe.txt skipped.
  EXPECT_THAT(lines.back(), ::testing::StartsWith(Sj("2 件 (2 ファイル) 見つかりました。4 ファイルを検索、スキップ 2 (バイナリ 1、通常のファイルでない 1)。")));
}

TEST_F(SearchResults, NothingTypedPastedOrReplacedChangesTheResults) {
  CResultsDoc* results = Search("foo", tree.path().string());
  ASSERT_NE(results, nullptr);
  const std::string text = results->GetTextDocument().Text();
  CResultsView* view = ActiveResultsView();
  tk->PressKeyIn(view->m_hWnd, VK_END);
  tk->TypeIn(view->m_hWnd, "typed");
  tk->PressKeyIn(view->m_hWnd, VK_BACK);
  tk->PressKeyIn(view->m_hWnd, VK_TAB);  // no indent here
  tk->PressKeyIn(view->m_hWnd, VK_DELETE);
  tk->clipboard = "pasted";
  Press('V', false, true);
  Press('X', false, true);
  EXPECT_EQ(results->GetTextDocument().Text(), text);
  EXPECT_FALSE(results->IsModified());
  EXPECT_FALSE(Command(ID_EDIT_GREP)) << "the Grep command is not offered here";
  // With all of it selected the toolbar offers copying, not cutting, pasting or undoing.
  Press('A', false, true);
  tk->RunUntilIdle();
  const HWND toolbar = MainFrame().m_wndToolBar.m_hWnd;
  EXPECT_FALSE(tk->ClickToolButton(toolbar, ID_EDIT_CUT));
  EXPECT_FALSE(tk->ClickToolButton(toolbar, ID_EDIT_PASTE));
  EXPECT_FALSE(tk->ClickToolButton(toolbar, ID_EDIT_UNDO));
  EXPECT_TRUE(tk->ClickToolButton(toolbar, ID_EDIT_COPY));
  ASSERT_TRUE(tk->clipboard.has_value());
  std::string copied;
  for (const std::string& line : Lines(*results)) copied += (copied.empty() ? "" : "\r\n") + line;
  EXPECT_EQ(encoding::ProgramTextFromUtf8(*tk->clipboard), copied) << "the whole text, as its characters";
  EXPECT_EQ(tk->MenuItemAsShown(MainHwnd(), ID_EDIT_REPLACE), std::nullopt) << "no replace in its menu";
}

TEST_F(SearchResults, SaveAsWritesTheTextAndTheWindowStaysAsItWas) {
  CResultsDoc* results = Search("foo", tree.path().string());
  ASSERT_NE(results, nullptr);
  const std::string saved = DataFile("results.txt");
  tk->AnswerFileDialog(toolkit::FileDialogResult{saved, 0, false});
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  ASSERT_EQ(tk->fileDialogs.size(), 1u);
  EXPECT_FALSE(tk->fileDialogs[0].open);
  EXPECT_EQ(tk->fileDialogs[0].initialName, "\xe6\xa4\x9c\xe7\xb4\xa2\xe7\xb5\x90\xe6\x9e\x9c.txt");  // 検索結果.txt
  const std::string text = results->GetTextDocument().Text();
  EXPECT_EQ(ReadBytes(saved), cp932::ToUtf8(text)) << "UTF-8, its own encoding, CR LF between lines";
  EXPECT_EQ(TitleOf(*results), Sj("「foo」の検索結果"));
  EXPECT_TRUE(results->GetPathName().IsEmpty());
  // The encoding chosen beside the name: SJIS, the first entry.
  ASSERT_EQ(tk->fileDialogs[0].choice.items.size(), 7u);
  EXPECT_EQ(tk->fileDialogs[0].choice.selected, 1) << "UTF-8 selected at start";
  tk->AnswerFileDialog(toolkit::FileDialogResult{saved, 0, false, 0});
  ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
  EXPECT_EQ(ReadBytes(saved), text) << "CP932, as the text holds it";
  EXPECT_TRUE(results->GetPathName().IsEmpty());
  // Closing it asks nothing.
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_TRUE(tk->messageBoxes.empty());
  EXPECT_EQ(ActiveResults(), nullptr);
}

TEST_F(SearchResults, EachFileIsSearchedInItsOwnEncodingForTheCharactersTypedAndShowsThem) {
  // 吾輩は猫である and U+1F600 (which CP932 lacks) in UTF-8; U+1F431 in UTF-8, the first
  // character of its file's own codes; 猫である in CP932 beside the user-defined character
  // F040 (U+E000), whose bytes a first code has.
  const std::string smile = "\xF0\x9F\x98\x80";
  Put("enc/utf8.txt", "\xE5\x90\xBE\xE8\xBC\xA9\xE3\x81\xAF\xE7\x8C\xAB\xE3\x81\xA7\xE3\x81\x82\xE3\x82\x8B " + smile + "\r\n");
  Put("enc/cat.txt", "\xF0\x9F\x90\xB1 cat\r\n");
  Put("enc/sjis.txt", Sj("猫である ") + "\xF0\x40\r\n");
  const auto search = [&](std::string_view typed) {
    EXPECT_TRUE(WithDialog([&](CFileSearchDlg& dialog) {
      TypeInto(dialog, IDC_SEARCH_TEXT, "");
      tk->TypeUtf8In(dialog.GetDlgItem(IDC_SEARCH_TEXT)->m_hWnd, typed);
      TypeInto(dialog, IDC_SEARCH_FOLDER, tree.File("enc"));
      tk->ClickDlgButton(dialog.m_hWnd, IDOK);
    }));
    CResultsDoc* results = ActiveResults();
    WaitForEnd(results);
    return results ? ResultLines(*results) : std::vector<std::string>{"no results window"};
  };
  const std::string folder = tree.File("enc");
  const std::string utf8Line = "(1,4): \xE5\x90\xBE\xE8\xBC\xA9\xE3\x81\xAF\xE7\x8C\xAB\xE3\x81\xA7\xE3\x81\x82\xE3\x82\x8B " + smile;
  EXPECT_EQ(search("\xE7\x8C\xAB\xE3\x81\xA7\xE3\x81\x82\xE3\x82\x8B"),  // 猫である
            (std::vector<std::string>{encoding::ProgramTextFromUtf8(folder + "/sjis.txt(1,1): 猫である \xEE\x80\x80"),
                                      encoding::ProgramTextFromUtf8(folder + "/utf8.txt" + utf8Line)}));
  EXPECT_EQ(search(smile), (std::vector<std::string>{encoding::ProgramTextFromUtf8(folder + "/utf8.txt(1,9): " +
                                                                                   utf8Line.substr(7))}))
      << "only where the character is, shown as itself";
  EXPECT_EQ(TitleOf(*ActiveResults()), Sj("「") + std::string(cp932::kUnmappedPair) + Sj("」の検索結果"))
      << "a title shows what CP932 lacks as a file name does";
}

TEST_F(SearchResults, BytesThatAreNoCharacterTakenFromASelectionAreFoundInCp932FilesAsTheyAre) {
  // 85 40 is no CP932 character; the UTF-8 file holds U+FFFD, as which those bytes show.
  Put("raw/cp932.txt", "one \x85\x40 two\r\n");
  Put("raw/utf8.txt", Sj("日本語") + " \xEF\xBF\xBD two\r\n");
  const std::string file = DataFile("notes.txt");
  WriteBytes(file, "see \x85\x40 two\r\n");
  OpenThroughDialog(file);
  Select(4, 10);
  ASSERT_TRUE(WithDialog([&](CFileSearchDlg& dialog) {
    TypeInto(dialog, IDC_SEARCH_FOLDER, tree.File("raw"));
    tk->ClickDlgButton(dialog.m_hWnd, IDOK);
  }));
  CResultsDoc* results = ActiveResults();
  ASSERT_NE(results, nullptr);
  WaitForEnd(results);
  EXPECT_EQ(ResultLines(*results),
            (std::vector<std::string>{encoding::ProgramTextFromUtf8(tree.File("raw") + "/cp932.txt(1,5): one \uFFFD two")}));
}

TEST_F(SearchResults, TheStatusBarNamesTheResultsEncodingAsItDoesADocuments) {
  const auto encodingPane = [this] {
    tk->RunUntilIdle();
    for (const toolkit::StatusPane& pane : tk->Peer(MainFrame().m_wndStatusBar.m_hWnd).statusPanes) {
      if (pane.id == ID_INDICATOR_ENCODING) return pane.text;
    }
    return std::string("no encoding pane");
  };
  EXPECT_EQ(encodingPane(), "SJIS") << "the new document of the start";
  CResultsDoc* results = Search("foo", tree.path().string());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(encodingPane(), "UTF-8") << "the results' text, which Save As writes first";
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD) || Command(ID_WINDOW_PREVIOUS));
  EXPECT_EQ(ActiveResults(), nullptr);
  EXPECT_EQ(encodingPane(), "SJIS");
  ASSERT_TRUE(Command(ID_WINDOW_FORWARD) || Command(ID_WINDOW_PREVIOUS));
  ASSERT_EQ(ActiveResults(), results);
  EXPECT_EQ(encodingPane(), "UTF-8");
}

// The threads of this process.
std::size_t Threads() {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/task")) n += entry.is_directory() ? 1 : 0;
  return n;
}

TEST_F(SearchResults, EscStopsASearchAndTheResultsSaySoAndItsThreadsGo) {
  const std::size_t before = Threads();
  CResultsDoc* results = StartALongSearch();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->IsSearching());
  EXPECT_EQ(TitleOf(*results), Sj("「foo」の検索結果 (検索中)"));
  EXPECT_EQ(tk->MenuItemAsShown(MainHwnd(), ID_SEARCH_STOP)->flags & MF_GRAYED, 0u) << "offered while it runs";
  tk->PressKeyIn(ActiveResultsView()->m_hWnd, VK_ESCAPE);
  WaitForEnd(results);
  EXPECT_THAT(Summary(*results), ::testing::StartsWith(Sj("中止しました。")));
  EXPECT_LT(ResultLines(*results).size(), 3000u) << "stopped before the end";
  EXPECT_EQ(TitleOf(*results), Sj("「foo」の検索結果"));
  EXPECT_NE(tk->MenuItemAsShown(MainHwnd(), ID_SEARCH_STOP)->flags & MF_GRAYED, 0u) << "nothing to stop any more";
  EXPECT_EQ(Threads(), before);
}

TEST_F(SearchResults, ClosingTheWindowStopsItsSearch) {
  const std::size_t before = Threads();
  ASSERT_NE(StartALongSearch(), nullptr);
  ASSERT_TRUE(Command(ID_FILE_CLOSE));
  EXPECT_EQ(ActiveResults(), nullptr);
  EXPECT_EQ(Threads(), before);
  tk->RunUntilIdle();  // nothing arrives for a window that is gone
}

}  // namespace
}  // namespace zen::test
