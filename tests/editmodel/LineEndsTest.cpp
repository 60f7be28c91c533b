// Loading keeps a file's bytes but makes every break CR LF; saving writes each break back in
// the kind it had, new breaks in the file's most common kind.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "EditTestSupport.h"
#include "framework/editmodel/BreakScan.h"

using zen::edit::EditModel;
using zen::edit::LineBreakStyle;

TEST(LineEnds, LoadNormalisesAndSaveRestoresTheFilesStyle) {
  struct Case {
    const char* name;
    std::string file;
    std::string text;   // as the control holds it
    std::string saved;  // written back unchanged
    LineBreakStyle style;
  };
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n", LineBreakStyle::CrLf},
      {"unix", "a\nb\n", "a\r\nb\r\n", "a\nb\n", LineBreakStyle::Lf},
      {"old mac", "a\rb\r", "a\r\nb\r\n", "a\rb\r", LineBreakStyle::Cr},
      {"mixed", "a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd", "a\nb\r\nc\rd", LineBreakStyle::CrLf},
      {"cr before crlf", "a\r\r\nb", "a\r\n\r\nb", "a\r\r\nb", LineBreakStyle::CrLf},
      {"mostly lf", "a\nb\nc\r\nd\re", "a\r\nb\r\nc\r\nd\r\ne", "a\nb\nc\r\nd\re", LineBreakStyle::Lf},
      {"mostly cr", "\r\r\r\n\r", "\r\n\r\n\r\n\r\n", "\r\r\r\n\r", LineBreakStyle::Cr},
      {"no breaks", "abc", "abc", "abc", LineBreakStyle::CrLf},
      {"empty", "", "", "", LineBreakStyle::CrLf},
      {"lf only", "\n\n", "\r\n\r\n", "\n\n", LineBreakStyle::Lf},
      {"double-byte and nul", std::string("\x83\x5C\n\0x", 5), std::string("\x83\x5C\r\n\0x", 6),
       std::string("\x83\x5C\n\0x", 5), LineBreakStyle::Lf},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load(c.file);
    EXPECT_EQ(m.GetText(), c.text) << c.name;
    EXPECT_EQ(m.GetLineBreakStyle(), c.style) << c.name;
    EXPECT_EQ(m.SaveBytes(), c.saved) << c.name;
    EXPECT_EQ(m.GetLineCount(), 1 + static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n'))) << c.name;
  }
}

TEST(LineEnds, EditedUnixFileKeepsItsStyleForNewBreaks) {
  EditModel m;
  m.Load("one\ntwo\n");
  m.SetSel(3, 3);
  m.ReplaceSel("\r\nmiddle");
  EXPECT_EQ(m.SaveBytes(), "one\nmiddle\ntwo\n");
}

TEST(LineEnds, LargeUnixFileSavesInChunksByteForByte) {
  std::string file;
  for (int i = 0; i < 20000; ++i) file += "line " + std::to_string(i) + "\n";
  EditModel m;
  m.Load(file);
  EXPECT_EQ(m.GetLineCount(), 20001);
  int pieces = 0;
  std::string saved;
  m.Save([&](std::string_view piece) {
    ++pieces;
    saved += piece;
  });
  EXPECT_EQ(saved, file);
  EXPECT_GT(pieces, 1);
}

TEST(LineEnds, LoadFromReadsInPiecesWhateverTheSizeHint) {
  std::string file;
  for (int i = 0; i < 3000; ++i) file += (i % 7 == 0) ? "\x83\x5C\n" : "some text\n";
  struct Case {
    std::size_t hint;
    std::size_t piece;
  };
  const Case cases[] = {{file.size(), 1 << 20}, {0, 333}, {10, 1}, {file.size() * 3, 4096}};
  for (const Case& c : cases) {
    std::size_t offset = 0;
    EditModel m;
    m.LoadFrom(
        [&](char* buffer, std::size_t capacity) {
          const std::size_t n = std::min({capacity, c.piece, file.size() - offset});
          std::memcpy(buffer, file.data() + offset, n);
          offset += n;
          return n;
        },
        c.hint);
    EXPECT_EQ(m.GetLineCount(), 3001) << c.hint << "/" << c.piece;
    EXPECT_EQ(m.GetLineBreakStyle(), LineBreakStyle::Lf);
    EXPECT_EQ(m.SaveBytes(), file) << c.hint << "/" << c.piece;
    EXPECT_EQ(m.LineIndex(7), 4 + 6 * 11);  // "ソ" and CR LF, then six lines of "some text" and CR LF
  }
}

TEST(LineEnds, BreaksAreFoundAtEveryOffsetOfALongText) {
  // One break (of each kind in turn) at every offset, so that it also falls on the edges of
  // the blocks the scan reads at once; the rest of the text is CR LF lines or has no breaks.
  for (const std::string brk : {"\r\n", "\n", "\r"}) {
    for (int at = 0; at < 140; ++at) {
      for (bool crlfAround : {false, true}) {
        std::string file(200, 'x');
        file.insert(static_cast<std::size_t>(at), brk);
        if (crlfAround) file += "\r\nend";
        EditModel m;
        m.Load(file);
        const bool uniform = !crlfAround || brk == "\r\n";
        const LineBreakStyle style = !uniform || brk == "\r\n" ? LineBreakStyle::CrLf
                                     : brk == "\n"             ? LineBreakStyle::Lf
                                                               : LineBreakStyle::Cr;
        ASSERT_EQ(m.GetLineBreakStyle(), style) << at << " " << crlfAround << " " << brk.size();
        ASSERT_EQ(m.GetLineCount(), crlfAround ? 3 : 2) << at;
        ASSERT_EQ(m.LineIndex(1), at + 2) << at;
        ASSERT_EQ(m.SaveBytes(), file) << at;
      }
    }
  }
}

TEST(LineEnds, ABreakSplitBetweenTwoReadsIsStillOneBreak) {
  struct Case {
    std::string file;
    std::string text;
    LineBreakStyle style;
  };
  const std::string pad(63, 'x');  // puts the break across the edge of a 64-byte block too
  const Case cases[] = {
      {pad + "\r\nb\r\n", pad + "\r\nb\r\n", LineBreakStyle::CrLf},
      {pad + "\rb\r", pad + "\r\nb\r\n", LineBreakStyle::Cr},
      {pad + "\r\r\nb", pad + "\r\n\r\nb", LineBreakStyle::CrLf},
      {pad + "\n\r", pad + "\r\n\r\n", LineBreakStyle::CrLf},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {1, 2, 3, 64, 65, 1000}) {
      std::size_t offset = 0;
      EditModel m;
      m.LoadFrom(
          [&](char* buffer, std::size_t capacity) {
            const std::size_t n = std::min({capacity, piece, c.file.size() - offset});
            std::memcpy(buffer, c.file.data() + offset, n);
            offset += n;
            return n;
          },
          c.file.size());
      EXPECT_EQ(m.GetText(), c.text) << piece;
      EXPECT_EQ(m.GetLineBreakStyle(), c.style) << piece;
      EXPECT_EQ(m.SaveBytes(), c.file) << piece;
    }
  }
}

TEST(LineEnds, EveryWayOfScanningFindsTheSameBreaks) {
  using zen::edit::BreakScanner;
  std::mt19937 random(3);
  const char alphabet[] = {'a', '\r', '\n', '\x83', ' '};
  for (int round = 0; round < 300; ++round) {
    // From texts thick with breaks to ones with long lines, in pieces of any size.
    const int breakEvery = 1 + static_cast<int>(random() % 90);
    std::string text(static_cast<std::size_t>(random() % 700), 'a');
    for (char& c : text) c = random() % breakEvery == 0 ? alphabet[1 + random() % 2] : alphabet[random() % 5];
    std::vector<int> expected{0};
    zen::edit::BreakKinds kinds;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool afterCr = i > 0 && text[i - 1] == '\r';
      if (text[i] == '\n') {
        expected.push_back(static_cast<int>(i) + 1);
        (afterCr ? kinds.pairs : kinds.loneLf) = true;
      } else if (afterCr) {
        kinds.loneCr = true;
      }
    }
    if (!text.empty() && text.back() == '\r') kinds.loneCr = true;
    const std::size_t piece = 1 + random() % 200;
    for (BreakScanner::Method method : {BreakScanner::Method::Fastest, BreakScanner::Method::Sse2,
                                        BreakScanner::Method::Bytes}) {
      zen::edit::PositionList starts;
      starts.push_back(0);
      BreakScanner scanner(0, method);
      for (std::size_t at = 0; at < text.size(); at += piece) scanner.Scan(std::string_view(text).substr(at, piece), starts);
      const std::vector<int> found(starts.View().begin(), starts.View().end());
      ASSERT_EQ(found, expected) << "round " << round << " method " << static_cast<int>(method);
      const zen::edit::BreakKinds k = scanner.Kinds();
      ASSERT_EQ(k.pairs, kinds.pairs) << round;
      ASSERT_EQ(k.loneLf, kinds.loneLf) << round;
      ASSERT_EQ(k.loneCr, kinds.loneCr) << round;
    }
  }
}

// Each break keeps its own kind through edits around it; a break typed in takes the file's
// most common kind; a break deleted is gone with its kind.
TEST(LineEnds, EditsKeepEachBreaksKindAndNewBreaksTakeTheFilesStyle) {
  struct Case {
    const char* name;
    std::string file;
    int start, end;
    std::string typed;
    std::string saved;
  };
  // "a\nb\nc\r\nd": held as "a\r\nb\r\nc\r\nd", its style LF, the break after c marked.
  const std::string file = "a\nb\nc\r\nd";
  const Case cases[] = {
      {"typing before the marked break", file, 7, 7, "x", "a\nb\ncx\r\nd"},
      {"a new break", file, 4, 4, "\r\n", "a\nb\n\nc\r\nd"},
      {"the marked break deleted", file, 7, 9, "", "a\nb\ncd"},
      {"the marked break replaced by a typed one", file, 7, 9, "\r\n", "a\nb\nc\nd"},
      {"a new file", "", 0, 0, "x\ny", "x\r\ny"},
      {"a lone cr kept after an edit before it", "a\rb\r\nc\r\n", 0, 1, "zz", "zz\rb\r\nc\r\n"},
  };
  for (const Case& c : cases) {
    EditModel m;
    m.Load(c.file);
    m.SetSel(c.start, c.end);
    m.ReplaceSel(c.typed);
    EXPECT_EQ(m.SaveBytes(), c.saved) << c.name;
  }
  // A replace-all that takes a marked break away and one that leaves the breaks.
  EditModel m;
  m.Load("x\ry\r\nx\r\n");
  EXPECT_EQ(m.ReplaceAll("x", "long x", true, false), 2);
  EXPECT_EQ(m.SaveBytes(), "long x\ry\r\nlong x\r\n");
  m.SetSel(0, 0);
  EXPECT_EQ(m.ReplaceAll("x\r\ny", "-", true, false), 1);
  EXPECT_EQ(m.SaveBytes(), "long -\r\nlong x\r\n");
  m.Undo();
  EXPECT_EQ(m.GetText(), "long x\r\ny\r\nlong x\r\n");
}

// Whatever a file holds (binary data, every mix of breaks, bytes that form no character), it
// is written back unchanged.
TEST(LineEnds, AnyFileOpenedAndSavedUnchangedIsByteForByteTheSame) {
  std::mt19937 random(7);
  const char alphabet[] = {'\r', '\n', '\0', 'a', '\x83', '\x5C', '\xFF', ' '};
  for (int round = 0; round < 300; ++round) {
    std::string file(static_cast<std::size_t>(random() % 200), '\0');
    for (char& c : file) c = alphabet[random() % sizeof alphabet];
    EditModel m;
    m.Load(file);
    ASSERT_EQ(m.SaveBytes(), file) << round;
  }
}
