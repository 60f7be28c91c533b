// Loading keeps a file's bytes but makes every break CR LF; saving writes them back in the
// file's own style when it had one kind only.
#include <gtest/gtest.h>

#include "EditTestSupport.h"

using zen::edit::EditModel;
using zen::edit::LineBreakStyle;

// A bare CR, a bare LF and a CR LF pair each load as one CR LF break, and the model remembers the
// style for saving. A file with mixed breaks or none counts as CR LF, so a mixed file is not
// written back byte for byte.
TEST(LineEnds, LoadNormalisesAndSaveRestoresTheFilesStyle) {
  struct Case {
    const char* name;
    std::string file;
    std::string text;   // as the control holds it
    std::string saved;  // written back unchanged
    LineBreakStyle style;
  };
  // In "a\r\r\nb" the first CR is a break of its own and the CR LF after it a second one, hence
  // two breaks of different kinds. The NUL case passes explicit lengths because a plain literal
  // would end at the NUL.
  const Case cases[] = {
      {"crlf", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n", LineBreakStyle::CrLf},
      {"unix", "a\nb\n", "a\r\nb\r\n", "a\nb\n", LineBreakStyle::Lf},
      {"old mac", "a\rb\r", "a\r\nb\r\n", "a\rb\r", LineBreakStyle::Cr},
      {"mixed", "a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd", "a\r\nb\r\nc\r\nd", LineBreakStyle::CrLf},
      {"cr before crlf", "a\r\r\nb", "a\r\n\r\nb", "a\r\n\r\nb", LineBreakStyle::CrLf},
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
    // A break at the end opens one more, empty line: "a\r\nb\r\n" has two breaks and three lines.
    EXPECT_EQ(m.GetLineCount(), 1 + static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n'))) << c.name;
  }
}

TEST(LineEnds, EditedUnixFileKeepsItsStyleForNewBreaks) {
  EditModel m;
  m.Load("one\ntwo\n");
  // An empty selection right after "one", before its break, so the text is inserted and nothing is
  // replaced.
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
  // The callback must receive the file in more than one piece, and joined in order the pieces
  // equal it.
  EXPECT_GT(pieces, 1);
}
