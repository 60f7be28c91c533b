// The folder search over a small tree made here: every matching line in walk order against a
// list this test works out from the files' bytes, subfolders on and off, file patterns, the
// files it skips and why (binary, unreadable, special, a loop of links), links to files and
// to folders, Japanese and non-UTF-8 file names, files read in several pieces, a file that
// grows while it is searched, the decoder a file's first bytes choose, and a stop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "OtherUser.h"
#include "TempDir.h"
#include "framework/base/Cp932.h"
#include "framework/filesearch/DetectedEncoding.h"
#include "framework/filesearch/FileSearch.h"

using zen::filesearch::Hit;
using zen::filesearch::Options;
using zen::filesearch::Query;
using zen::filesearch::QueryProblem;
using zen::filesearch::SearchFiles;
using zen::filesearch::SkipReason;
using zen::filesearch::Summary;

namespace {

namespace fs = std::filesystem;

const std::string kSo = "\x83\x5C";  // ソ, whose trail byte is a backslash
const std::string kNeko = "\x94\x4C";  // 猫

// A result as a test compares it.
struct Line {
  std::string path;
  int line, column, length;
  std::string text;
  bool utf8 = false;  // the text is UTF-8, not CP932
  friend bool operator==(const Line&, const Line&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Line& l) {
    return out << l.path << "(" << l.line << "," << l.column << "): " << l.text;
  }
};

struct Found {
  std::vector<Line> lines;
  int batches = 0;
  Summary summary;
};

Found Search(const Query& query, const Options& options, std::stop_token stop = {}) {
  Found found;
  found.summary = SearchFiles(
      query, options,
      [&](std::vector<Hit>&& batch) {
        ++found.batches;
        for (const Hit& h : batch) found.lines.push_back({h.path, h.line, h.column, h.length, h.text, h.utf8});
      },
      stop);
  return found;
}

// What the search must find in a file: each occurrence of `pattern` that starts and ends on a
// character boundary, without overlaps, in lines that end at CR LF, LF or CR.
std::vector<Line> Expected(const std::string& path, const std::string& bytes, const std::string& pattern) {
  std::vector<Line> out;
  int number = 1;
  for (std::size_t start = 0, i = 0;; ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    const std::string line = bytes.substr(start, i - start);
    const auto endsOnBoundary = [&](std::size_t p, std::size_t end) {
      while (p < end && p < line.size()) p += cp932::CharLength(line, p);
      return p == end;
    };
    int column = 1;
    for (std::size_t p = 0; p < line.size(); ++column) {
      const std::size_t end = p + pattern.size();
      if (line.compare(p, pattern.size(), pattern) == 0 && endsOnBoundary(p, end)) {
        int length = 0;
        for (std::size_t q = p; q < end; q += cp932::CharLength(line, q)) ++length;
        out.push_back({path, number, column, length, line});
        column += length - 1;
        p = end;
      } else {
        p += cp932::CharLength(line, p);
      }
    }
    if (i >= bytes.size()) break;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
    ++number;
  }
  return out;
}

class FileSearchTest : public ::testing::Test {
 protected:
  // Writes a file under the tree and remembers its bytes.
  std::string Write(const std::string& relative, const std::string& bytes) {
    const std::string path = Path(relative);
    fs::create_directories(fs::path(path).parent_path());
    WriteBytes(path, bytes);
    m_files[path] = bytes;
    return path;
  }
  std::string Path(const std::string& relative) const { return m_dir.path().string() + "/tree/" + relative; }
  std::string Root() const { return m_dir.path().string() + "/tree"; }

  // The expected results for the files, in the order given.
  std::vector<Line> ExpectedIn(const std::vector<std::string>& relatives, const std::string& pattern) {
    std::vector<Line> all;
    for (const std::string& relative : relatives) {
      const std::string path = Path(relative);
      for (Line& l : Expected(path, m_files.at(path), pattern)) all.push_back(std::move(l));
    }
    return all;
  }

  Options Folder(bool subfolders, const std::string& patterns = "*.*") const {
    Options options;
    options.folder = Root();
    options.subfolders = subfolders;
    options.patterns = patterns;
    return options;
  }

  TempDir m_dir;
  std::map<std::string, std::string> m_files;
};

// Bytes of a file name that are no UTF-8: "日本" in CP932; and bytes that are neither.
const std::string kCp932Name = "\x93\xFA\x96\x7B.txt";
const std::string kByteName = "\xFF\xFE\x80.txt";
// "日本語.txt" in UTF-8.
const std::string kUtf8Name = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt";

class TreeTest : public FileSearchTest {
 protected:
  void SetUp() override {
    Write("a.txt", "alpha foo\r\nbeta\r\nfoo foo\r\n" + kSo + "foo " + kSo + "\\foo\r\n");
    Write("b.c", "int foo;\nint bar;\n\nfoo();");
    Write("binary.txt", std::string("foo\0bar foo", 11));
    Write("c.h", "old mac\rfoo\r\rfoo");
    Write(kCp932Name, kNeko + "foo");
    Write(kUtf8Name, "foo " + kNeko);
    Write(kByteName, "foo\r\n");
    Write("sub/deep/d.txt", "deep foo\r\n");
    Write("sub/e.h", "FOO foo Foo");
    Write("sub/x.txt", "no match here");
    ::mkfifo(Path("pipe.txt").c_str(), 0644);
    fs::create_symlink("a.txt", Path("link.txt"));           // a link to a file: followed
    m_files[Path("link.txt")] = m_files[Path("a.txt")];
    fs::create_directory_symlink("..", Path("sub/up"));       // a link to a folder: not followed
    fs::create_symlink("loop.txt", Path("loop.txt"));         // a link to itself
    fs::create_directory_symlink(Root(), Path("sub/root"));  // back to the top
  }
};

TEST_F(TreeTest, SubfoldersOnFindsEveryLineInWalkOrderAndSaysWhatItSkipped) {
  const Found found = Search({"foo", false, true}, Folder(true));
  // Files by the bytes of their names, then the subfolders; links to folders are not walked.
  const std::vector<std::string> files = {"a.txt",   "b.c",       "c.h",     "link.txt",  kCp932Name,
                                          kUtf8Name, kByteName, "sub/e.h", "sub/x.txt", "sub/deep/d.txt"};
  const std::vector<Line> expected = ExpectedIn(files, "foo");  // the link's under its own name
  EXPECT_EQ(found.lines, expected);
  ASSERT_GE(found.lines.size(), 10u);
  // A few places worked out by hand, to be sure of the reference itself.
  EXPECT_EQ(found.lines[0], (Line{Path("a.txt"), 1, 7, 3, "alpha foo"}));
  EXPECT_EQ(found.lines[3], (Line{Path("a.txt"), 4, 2, 3, kSo + "foo " + kSo + "\\foo"}));
  EXPECT_EQ(found.lines[4], (Line{Path("a.txt"), 4, 8, 3, kSo + "foo " + kSo + "\\foo"}));

  const Summary& s = found.summary;
  EXPECT_EQ(s.problem, QueryProblem::None);
  EXPECT_EQ(s.matches, static_cast<long long>(expected.size()));
  EXPECT_EQ(s.files, 10);
  EXPECT_EQ(s.filesWithMatches, 9);
  EXPECT_FALSE(s.cancelled);
  ASSERT_EQ(s.skipped.size(), 3u);
  EXPECT_EQ(s.skipped[0].path, Path("binary.txt"));
  EXPECT_EQ(s.skipped[0].reason, SkipReason::Binary);
  EXPECT_EQ(s.skipped[1].path, Path("loop.txt"));
  EXPECT_EQ(s.skipped[1].reason, SkipReason::Unreadable);
  EXPECT_EQ(s.skipped[1].error, ELOOP);
  EXPECT_EQ(s.skipped[2].path, Path("pipe.txt"));
  EXPECT_EQ(s.skipped[2].reason, SkipReason::NotAFile);
}

TEST_F(TreeTest, AResultLineShowsThePathAndTheLineInUtf8AndTheHitKeepsItsBytes) {
  const Found found = Search({"foo", false, true}, Folder(false, std::string(kUtf8Name) + ";" + kByteName));
  ASSERT_EQ(found.lines.size(), 2u);
  Hit japanese{found.lines[0].path, found.lines[0].line, found.lines[0].column, found.lines[0].length, found.lines[0].text};
  Hit bytes{found.lines[1].path, found.lines[1].line, found.lines[1].column, found.lines[1].length, found.lines[1].text};
  EXPECT_EQ(japanese.path, Path(kUtf8Name));
  EXPECT_EQ(bytes.path, Path(kByteName));
  const std::string folder = Root() + "/";
  // 日本語.txt as it is, and 猫 of the CP932 line in UTF-8; each byte of the other name that
  // is no UTF-8 a U+FFFD.
  EXPECT_EQ(zen::filesearch::ResultLine(japanese), folder + kUtf8Name + "(1,1): foo \xE7\x8C\xAB");
  EXPECT_EQ(zen::filesearch::ResultLine(bytes), folder + "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.txt(1,1): foo");
}

TEST_F(TreeTest, SubfoldersOffAndFilePatternsChooseTheFiles) {
  struct Case {
    const char* name;
    bool subfolders;
    std::string patterns;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"subfolders off", false, "*.*", {"a.txt", "b.c", "c.h", "link.txt", kCp932Name, kUtf8Name, kByteName}},
      {"two patterns", true, "*.c; *.H", {"b.c", "c.h", "sub/e.h"}},
      {"a question mark for one character", true, "?.txt", {"a.txt", "sub/x.txt", "sub/deep/d.txt"}},
      {"a question mark for a Japanese character", false, "\xE6\x97\xA5??.txt", {kUtf8Name}},
      {"an empty list takes every file", false, "", {"a.txt", "b.c", "c.h", "link.txt", kCp932Name, kUtf8Name, kByteName}},
      {"no file taken", true, "*.md", {}},
  };
  for (const Case& c : cases) {
    const Found found = Search({"foo", false, true}, Folder(c.subfolders, c.patterns));
    EXPECT_EQ(found.lines, ExpectedIn(c.files, "foo")) << c.name;
  }
}

TEST_F(TreeTest, MatchCaseOffAndRegularExpressions) {
  const Found folded = Search({"foo", false, false}, Folder(true, "e.h"));
  EXPECT_EQ(folded.lines.size(), 3u);
  const Found regex = Search({"^fo+", true, true}, Folder(true, "*.c;*.h"));
  const std::vector<Line> expected = {
      {Path("b.c"), 4, 1, 3, "foo();"},
      {Path("c.h"), 2, 1, 3, "foo"},
      {Path("c.h"), 4, 1, 3, "foo"},
  };
  EXPECT_EQ(regex.lines, expected);
  const Found wide = Search({cp932::ToUtf8(kNeko + "f.o$"), true, true}, Folder(false));
  ASSERT_EQ(wide.lines.size(), 1u);
  EXPECT_EQ(wide.lines[0], (Line{Path(kCp932Name), 1, 1, 4, kNeko + "foo"}));
}

TEST_F(FileSearchTest, AQueryThatCannotBeSearchedSaysWhyAndReadsNothing) {
  Write("a.txt", "foo");
  struct Case {
    Query query;
    QueryProblem problem;
  };
  const Case cases[] = {
      {{"", false, true}, QueryProblem::EmptyText},
      {{"foo\r\nbar", false, true}, QueryProblem::LineBreak},
      {{"(foo", true, true}, QueryProblem::BadPattern},
  };
  for (const Case& c : cases) {
    const Found found = Search(c.query, Folder(true));
    EXPECT_EQ(found.summary.problem, c.problem);
    EXPECT_TRUE(found.lines.empty());
    EXPECT_EQ(found.summary.files, 0);
  }
  EXPECT_THAT(Search({"(foo", true, true}, Folder(true)).summary.patternError, ::testing::HasSubstr("parenthesis"));
}

TEST_F(FileSearchTest, AFolderThatIsMissingIsSkipped) {
  Options options = Folder(true);
  options.folder = Path("nowhere");
  const Found found = Search({"foo", false, true}, options);
  ASSERT_EQ(found.summary.skipped.size(), 1u);
  EXPECT_EQ(found.summary.skipped[0].path, Path("nowhere"));
  EXPECT_EQ(found.summary.skipped[0].error, ENOENT);
}

// A folder and a file the searching user may not read are skipped with the reason; the rest
// is searched. Run as the other user when the test runs as root, who reads everything.
TEST_F(FileSearchTest, UnreadableFoldersAndFilesAreSkippedWithTheReason) {
  Write("a/open.txt", "foo\r\n");
  Write("b/locked/hidden.txt", "foo\r\n");
  Write("c/closed.txt", "foo\r\n");
  Write("d.txt", "foo\r\n");
  ::chmod(Path("b/locked").c_str(), 0);
  ::chmod(Path("c/closed.txt").c_str(), 0);
  const auto check = [&] {
    const Found found = Search({"foo", false, true}, Folder(true));
    const std::vector<Line> expected = ExpectedIn({"d.txt", "a/open.txt"}, "foo");
    const Summary& s = found.summary;
    return found.lines == expected && s.skipped.size() == 2 && s.skipped[0].path == Path("b/locked") &&
           s.skipped[0].error == EACCES && s.skipped[1].path == Path("c/closed.txt") &&
           s.skipped[1].reason == SkipReason::Unreadable && s.skipped[1].error == EACCES && s.files == 2;
  };
  if (CanRunAsOtherUser()) {
    fs::permissions(m_dir.path(), fs::perms::all, fs::perm_options::add);
    EXPECT_TRUE(RunAsOtherUser(check));
  } else {
    EXPECT_TRUE(check());
  }
  ::chmod(Path("b/locked").c_str(), 0755);
  ::chmod(Path("c/closed.txt").c_str(), 0644);
}

TEST_F(FileSearchTest, LargeFilesAreReadInPiecesWithTheLinesCountedAcrossThem) {
  // Lines of every kind of break, one CR LF cut by the end of the first piece (1 MB), a
  // match cut by it, and a line longer than a piece.
  std::string bytes;
  int k = 0;
  while (bytes.size() < (1u << 20) - 8) bytes += (k++ % 3 == 0 ? "x foo\r\n" : k % 3 == 1 ? "foo\n" : "y\r");
  bytes.resize((1u << 20) - 1);
  bytes += "\r\nfo";
  bytes.resize((2u << 20) - 2, 'z');
  bytes += "foo" + std::string(3u << 20, kSo[0]) + kSo + "foo\r\nlast foo";
  const std::string path = Write("big.txt", bytes);
  const Found found = Search({"foo", false, true}, Folder(true));
  const std::vector<Line> expected = Expected(path, bytes, "foo");
  ASSERT_EQ(found.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The shown text is cut; the places are exact.
    EXPECT_EQ(found.lines[i].line, expected[i].line) << i;
    EXPECT_EQ(found.lines[i].column, expected[i].column) << i;
    EXPECT_EQ(found.lines[i].text, expected[i].text.substr(0, found.lines[i].text.size())) << i;
    EXPECT_LE(found.lines[i].text.size(), zen::filesearch::kShownLineBytes) << i;
  }
  EXPECT_EQ(found.summary.files, 1);
}

TEST_F(FileSearchTest, ALineLongerThanThirtyTwoMegabytesMakesTheFileTooLarge) {
  Write("huge.txt", "foo\r\n" + std::string((32u << 20) + 10, 'a') + "\r\nfoo");
  Write("small.txt", "foo");
  const Found found = Search({"foo", false, true}, Folder(true));
  ASSERT_EQ(found.summary.skipped.size(), 1u);
  EXPECT_EQ(found.summary.skipped[0].reason, SkipReason::TooLarge);
  EXPECT_EQ(found.lines.back(), (Line{Path("small.txt"), 1, 1, 3, "foo"}));
}

TEST_F(FileSearchTest, ARegularExpressionThatRunsIntoALimitSkipsThatFileOnly) {
  Write("a.txt", "aaaa\r\n" + std::string(40, 'a') + "!\r\n");
  Write("b.txt", "aaaa");
  const Found found = Search({"(\\w+\\s?)+$", true, true}, Folder(true));
  ASSERT_EQ(found.summary.skipped.size(), 1u);
  EXPECT_EQ(found.summary.skipped[0].reason, SkipReason::PatternLimit);
  EXPECT_THAT(found.summary.limitMessage, ::testing::HasSubstr("retry-limit"));
  EXPECT_EQ(found.lines.back(), (Line{Path("b.txt"), 1, 1, 4, "aaaa"}));
}

TEST_F(FileSearchTest, AFileThatGrowsWhileItIsSearchedIsSearchedToTheSizeItHadAndItsLinesStayRight) {
  std::string start;
  for (int i = 1; start.size() < (4u << 20); ++i) start += "line " + std::to_string(i) + " foo\r\n";
  const std::string path = Write("growing.txt", start);
  for (int i = 0; i < 50; ++i) Write("other" + std::to_string(i) + ".txt", "foo " + std::to_string(i));
  std::atomic<bool> done = false;
  std::jthread writer([&] {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (long i = 0; !done; ++i) out << "added foo\r\n" << std::flush;
  });
  const Found found = Search({"foo", false, true}, Folder(true));
  done = true;
  int inGrowing = 0;
  for (const Line& l : found.lines) {
    if (l.path != path) continue;
    ++inGrowing;
    if (l.text != "added foo") {
      EXPECT_EQ(l.text, "line " + std::to_string(l.line) + " foo");
    }
  }
  EXPECT_GE(inGrowing, static_cast<int>(start.size() / 20));
  EXPECT_EQ(found.summary.files, 51);
}

// A toy encoding: files that start with "U16" hold UTF-16LE ASCII text after it. Its NUL
// bytes are no sign of a binary file once it is decoded.
class Utf16Ascii : public zen::filesearch::FileDecoder {
 public:
  void Decode(std::string_view bytes, bool last, std::string& out) override {
    for (char c : bytes) {
      if (m_skip > 0) {
        --m_skip;
      } else if (m_odd++ % 2 == 0) {
        out += c;
      }
    }
    if (last) ++m_lasts;
  }
  int m_skip = 3;
  int m_odd = 0;
  static inline int m_lasts = 0;
};

TEST_F(FileSearchTest, EachFileIsDecodedAsItsFirstBytesSay) {
  std::string utf16 = "U16";
  for (char c : std::string("x foo\r\nfoo y\r\n")) utf16 += std::string{c, '\0'};
  std::string longer = "U16";
  for (int i = 0; i < 200000; ++i) longer += std::string("f\0o\0o\0\r\0\n\0", 10);  // two pieces
  Write("a.txt", utf16);
  Write("b.txt", longer);
  Write("c.txt", "plain foo");
  Options options = Folder(true);
  std::atomic<int> asked = 0;
  options.decoderFor = [&](std::string_view head, bool whole) -> std::unique_ptr<zen::filesearch::FileDecoder> {
    ++asked;
    EXPECT_LE(head.size(), zen::filesearch::kDetectionBytes);
    EXPECT_EQ(whole, head.size() < zen::filesearch::kDetectionBytes);
    if (!head.starts_with("U16")) return nullptr;
    return std::make_unique<Utf16Ascii>();
  };
  Utf16Ascii::m_lasts = 0;
  const Found found = Search({"foo", false, true}, options);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(Utf16Ascii::m_lasts, 2) << "each decoded file's last piece is said to be its last";
  ASSERT_EQ(found.lines.size(), 2u + 200000u + 1u);
  EXPECT_EQ(found.lines[0], (Line{Path("a.txt"), 1, 3, 3, "x foo"}));
  EXPECT_EQ(found.lines[1], (Line{Path("a.txt"), 2, 1, 3, "foo y"}));
  EXPECT_EQ(found.lines[2 + 199999], (Line{Path("b.txt"), 200000, 1, 3, "foo"}));
  EXPECT_EQ(found.lines.back(), (Line{Path("c.txt"), 1, 7, 3, "plain foo"}));
  EXPECT_TRUE(found.summary.skipped.empty());
}

// UTF-8 text as UTF-16LE with its byte-order mark (characters of the basic plane only).
std::string Utf16Le(std::string_view utf8) {
  std::string out = "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : b & 0x0F;
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
    i += length;
  }
  return out;
}

TEST_F(FileSearchTest, FilesInOtherEncodingsAreSearchedInTheEncodingTheirFirstBytesShow) {
  // Soseki's opening lines (1905), in UTF-8.
  const std::string prose = "\xE5\x90\xBE\xE8\xBC\xA9\xE3\x81\xAF\xE7\x8C\xAB\xE3\x81\xA7\xE3\x81\x82\xE3\x82\x8B\xE3\x80\x82"
                            "\xE5\x90\x8D\xE5\x89\x8D\xE3\x81\xAF\xE3\x81\xBE\xE3\x81\xA0\xE7\x84\xA1\xE3\x81\x84\xE3\x80\x82";
  const std::string utf8 = "foo\r\n" + prose + "\r\n";
  Write("a-utf8.txt", utf8);
  Write("b-utf8-bom.txt", "\xEF\xBB\xBF" + utf8);
  Write("c-utf16.txt", Utf16Le(utf8));
  Write("d-cp932.txt", cp932::FromUtf8(utf8).bytes);
  const std::string neko = cp932::FromUtf8("\xE7\x8C\xAB\xE3\x81\xA7\xE3\x81\x82\xE3\x82\x8B").bytes;  // 猫である
  const std::string line = cp932::FromUtf8(prose).bytes;
  Options options = Folder(true);
  options.decoderFor = zen::filesearch::DetectedEncodings();
  const Found found = Search({cp932::ToUtf8(neko), false, true}, options);
  std::vector<Line> expected;
  for (const char* name : {"a-utf8.txt", "b-utf8-bom.txt", "c-utf16.txt", "d-cp932.txt"}) {
    expected.push_back({Path(name), 2, 4, 4, line});
  }
  EXPECT_EQ(found.lines, expected);
  EXPECT_TRUE(found.summary.skipped.empty()) << "UTF-16 is no binary file once decoded";
  // Without the decoder every file is CP932: only that one holds the CP932 bytes.
  const Found raw = Search({cp932::ToUtf8(neko), false, true}, Folder(true));
  ASSERT_EQ(raw.lines.size(), 1u);
  EXPECT_EQ(raw.lines[0].path, Path("d-cp932.txt"));
}

TEST_F(FileSearchTest, ACharacterCp932LacksIsFoundWhereAFileInAnotherEncodingHoldsItAndNowhereElse) {
  // U+1F431 and U+1F600 in UTF-8: CP932 has neither, so a UTF-8 file gives each a code of its
  // own table, in the order they come. 〜 (U+301C) CP932 holds only as ～: a code too.
  const std::string cat = "\xF0\x9F\x90\xB1", smile = "\xF0\x9F\x98\x80", wave = "\xE3\x80\x9C";
  Write("a.txt", cat + " first\r\n");                        // the cat takes the file's first code
  Write("b.txt", "x\r\n" + cat + smile + " then\r\n");      // the smile the second
  // UTF-8 by its 猫, the smile only in the second piece (1 MB) of the file: no code for it in
  // the first.
  Write("c.txt", "\xE7\x8C\xAB" + std::string((1u << 20) + 10, 'y') + "\r\n" + smile + "\r\n");
  Write("d.txt", "\xEF\xBB\xBF" + wave + smile + "\r\n");   // with a byte-order mark
  // A CP932 file whose bytes are a first code's: the user-defined character F040.
  Write("e.txt", std::string("\xF0\x40 \xF0\x41\r\n"));
  Options options = Folder(true);
  options.decoderFor = zen::filesearch::DetectedEncodings();
  const std::vector<Line> expected = {
      {Path("b.txt"), 2, 2, 1, cat + smile + " then", true},
      {Path("c.txt"), 2, 1, 1, smile, true},
      {Path("d.txt"), 1, 2, 1, wave + smile, true},
  };
  EXPECT_EQ(Search({smile, false, true}, options).lines, expected);
  EXPECT_EQ(Search({"(?:" + smile + ")+ t", true, true}, options).lines,
            (std::vector<Line>{{Path("b.txt"), 2, 2, 3, cat + smile + " then", true}}))
      << "a regular expression too";
  const std::vector<Line> waves = {{Path("d.txt"), 1, 1, 2, wave + smile, true}};
  EXPECT_EQ(Search({wave + smile, false, true}, options).lines, waves);
  // Every file the same: a CP932 file holds none of these.
  EXPECT_TRUE(Search({smile, false, true}, Folder(true)).lines.empty());
}

TEST_F(FileSearchTest, ACharacterAFileLacksMatchesNothingThereNotEvenBytesThatStandForItAndTheRestOfAPatternMatches) {
  const std::string smile = "\xF0\x9F\x98\x80";
  // A CP932 file holding the pair FC FC, which is no character, and a UTF-8 one holding the
  // smile (its table's first code) and U+FFFD.
  Write("a.txt", "abc\r\n\xFC\xFC zz\r\n\x85\x40x\r\n");
  Write("b.txt", "x " + smile + "\r\nabc \xEF\xBF\xBDx\r\n");
  Options options = Folder(true);
  options.decoderFor = zen::filesearch::DetectedEncodings();
  const Line cp932Abc{Path("a.txt"), 1, 1, 3, "abc"};
  const Line utf8Smile{Path("b.txt"), 1, 3, 1, "x " + smile, true};
  const Line utf8Abc{Path("b.txt"), 2, 1, 3, "abc \xEF\xBF\xBDx", true};
  struct Row {
    const char* what;
    Query query;
    std::vector<Line> expected;
  };
  const Row rows[] = {
      {"a plain text", {smile, false, true}, {utf8Smile}},
      {"an alternative", {"(" + smile + "|abc)", true, true}, {cp932Abc, utf8Smile, utf8Abc}},
      {"a class", {"[" + smile + "]", true, true}, {utf8Smile}},
      {"left out of a class", {"^[^" + smile + "] z", true, true}, {{Path("a.txt"), 2, 1, 3, "\xFC\xFC zz"}}},
      // Bytes that are no character: a CP932 file's own, found as they are; nothing in UTF-8.
      {"bytes", {"x", false, true, {{0, "\x85\x40"}}}, {{Path("a.txt"), 3, 1, 2, "\x85\x40x"}}},
      {"bytes in a pattern", {"^x", true, true, {{1, "\x85\x40"}}}, {{Path("a.txt"), 3, 1, 2, "\x85\x40x"}}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Search(row.query, options).lines, row.expected) << row.what;
  }
}

TEST_F(FileSearchTest, AStopEndsTheSearchAndSaysSo) {
  const std::string text = [] {
    std::string t;
    while (t.size() < (1u << 20)) t += "some text foo\r\n";
    return t;
  }();
  for (int i = 0; i < 100; ++i) Write("f" + std::to_string(1000 + i) + ".txt", text);
  std::stop_source stop;
  Found found;
  found.summary = SearchFiles(
      {"foo", false, true}, Folder(true),
      [&](std::vector<Hit>&& batch) {
        found.lines.insert(found.lines.end(), batch.size(), Line{});
        stop.request_stop();  // at the first results
      },
      stop.get_token());
  EXPECT_TRUE(found.summary.cancelled);
  EXPECT_LT(found.summary.files, 100);
  EXPECT_EQ(static_cast<long long>(found.lines.size()), found.summary.matches) << "every result counted was handed out";
}

TEST_F(FileSearchTest, ResultsComeInWalkOrderWhicheverThreadFinishesFirst) {
  // Large and small files in turn, so that the threads finish them out of order.
  std::vector<std::string> files;
  for (int i = 0; i < 120; ++i) {
    const std::string name = "f" + std::to_string(1000 + i) + ".txt";
    files.push_back(name);
    Write(name, (i % 4 == 0 ? std::string(3u << 20, 'x') + "\r\n" : std::string()) + "foo " + std::to_string(i) + "\r\nfoo");
  }
  Options options = Folder(true);
  options.threads = 8;
  const Found found = Search({"foo", false, true}, options);
  EXPECT_EQ(found.lines, ExpectedIn(files, "foo"));
  EXPECT_EQ(found.summary.files, 120);
}

}  // namespace
