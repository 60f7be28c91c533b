// Detection: a byte-order mark decides; otherwise the bytes, on a prefix of the file only;
// pure ASCII and anything undecided is CP932. And on a fixed sample of the detection corpus
// (bench/detection, written out by bench/detection/run --sample), each piece written in each
// encoding by our encoder is named rightly at least as often as measured when the detector
// was written (the whole corpus, beside nkf and uchardet, is bench/detection/run).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Support.h"
#include "framework/base/Cp932.h"
#include "framework/encoding/Detect.h"
#include "framework/encoding/Unicode.h"

using zen::encoding::Detect;
using zen::encoding::Encoding;
using zen::encoding::FileEncoding;
using zen::encoding::StatusName;

namespace {

std::string Written(FileEncoding encoding, const std::string& utf8, bool& complete) {
  zen::encoding::CodeState state;
  state.encoding = encoding;
  const zen::encoding::Converted text =
      zen::encoding::FromUtf8(utf8, encoding.kind == Encoding::Cp932 ? nullptr : &state.table);
  std::size_t unencodable = 0;
  std::string bytes = zen::encoding::Encode(text.bytes, state, &unencodable);
  complete = text.replaced == 0 && unencodable == 0;
  return bytes;
}

struct Piece {
  std::string cls;
  int length = 0;
  std::string text;
};

std::vector<Piece> Sample() {
  std::ifstream in(ZEN_DETECTION_SAMPLE);
  std::vector<Piece> pieces;
  std::string line;
  // Each record's lines end in a line feed; the last one is the record's own end.
  const auto finish = [&pieces] {
    if (!pieces.empty() && !pieces.back().text.empty()) pieces.back().text.pop_back();
  };
  while (std::getline(in, line)) {
    if (line.starts_with("#") && pieces.empty()) continue;
    if (line.starts_with("@ ")) {
      finish();
      Piece piece;
      std::istringstream(line.substr(2)) >> piece.cls >> piece.length;
      pieces.push_back(piece);
    } else if (!pieces.empty()) {
      pieces.back().text += line + "\n";
    }
  }
  finish();
  return pieces;
}

}  // namespace

TEST(Detect, AByteOrderMarkDecides) {
  EXPECT_EQ(Detect("\xEF\xBB\xBF", true), (FileEncoding{Encoding::Utf8, true}));
  EXPECT_EQ(Detect("\xFF\xFE" "a\x00", true), (FileEncoding{Encoding::Utf16Le, true}));
  EXPECT_EQ(Detect("\xFE\xFF\x00" "a", true), (FileEncoding{Encoding::Utf16Be, true}));
  // A mark decides even before bytes of another encoding.
  EXPECT_EQ(Detect("\xEF\xBB\xBF\x93\xFA\x96\x7B", true), (FileEncoding{Encoding::Utf8, true}));
}

TEST(Detect, PureAsciiEmptyAndUndecidedFilesAreCp932) {
  for (const std::string& file : {std::string(), std::string("plain ASCII\r\n"), std::string("\x80\xFF\xFD\xA0")}) {
    EXPECT_EQ(Detect(file, true), (FileEncoding{Encoding::Cp932, false}));
  }
}

TEST(Detect, ATextOnlyOneReadingTakesWithoutAnErrorIsInThatEncoding) {
  const std::pair<const char*, Encoding> cases[] = {
      // UTF-8 of characters that score little in Japanese prose; as CP932 0x80 is none, as
      // EUC-JP 0xF0 0x9F is none.
      {"A😀é\uE000Z\n", Encoding::Utf8},
      {"\uE000\uE001\n", Encoding::Utf8},
      // EUC-JP of a kanji of JIS X 0212 (seldom in prose), 伳: as CP932 a kanji and a lead
      // byte that the file's end cuts off, as UTF-8 nothing.
      {"\x8F\xB0\xE0", Encoding::EucJp},
  };
  for (const auto& [file, kind] : cases) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Detect(file, true), (FileEncoding{kind, false}));
  }
}

TEST(Detect, IsoTwentyTwentyTwoJpShowsItselfByItsEscapes) {
  EXPECT_EQ(Detect("abc \x1B$B$\x22\x1B(B\n", true), (FileEncoding{Encoding::Iso2022Jp, false}));
  EXPECT_EQ(Detect("\x1B(I6E\x1B(B", true), (FileEncoding{Encoding::Iso2022Jp, false}));
  // An escape of ASCII alone is no sign of it.
  EXPECT_EQ(Detect("abc \x1B(B", true), (FileEncoding{Encoding::Cp932, false}));
}

TEST(Detect, OnlyThePrefixIsRead) {
  // CP932 for the whole prefix, UTF-8 after it: the prefix decides.
  std::string file;
  while (file.size() < zen::encoding::kDetectionPrefix) file += "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8E\x9A ";
  const std::size_t prefix = file.size();
  for (int i = 0; i < 20000; ++i) file += "日本語の文字 ";
  EXPECT_EQ(Detect(file, false), (FileEncoding{Encoding::Cp932, false}));
  EXPECT_EQ(Detect(std::string_view(file).substr(prefix), false), (FileEncoding{Encoding::Utf8, false}));
}

TEST(Detect, AReadingIsGivenUpOnlyWhenTheRestOfThePrefixCannotMakeItWin) {
  // これは日本語の文章です。 in UTF-8, CP932 and EUC-JP.
  const std::string utf8 = "これは日本語の文章です。 ";
  const std::string sjis = cp932::FromUtf8(utf8).bytes;
  const std::string euc = "\xA4\xB3\xA4\xEC\xA4\xCF\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xCA\xB8\xBE\xCF\xA4\xC7\xA4\xB9\xA1\xA3 ";
  const auto repeated = [](const std::string& piece, std::size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    return out;
  };
  struct Case {
    const char* name;
    std::string start;
    Encoding found;
  };
  const Case cases[] = {
      // Each first part makes the other readings fail for kilobytes, but what follows wins.
      {"a little CP932, then UTF-8", repeated(sjis, 3000) + repeated(utf8, 60000), Encoding::Utf8},
      {"more CP932, then more UTF-8", repeated(sjis, 10000) + repeated(utf8, 54000), Encoding::Utf8},
      {"a little CP932, then EUC-JP", repeated(sjis, 3000) + repeated(euc, 60000), Encoding::EucJp},
      {"CP932, then too little UTF-8", repeated(sjis, 20000) + repeated(utf8, 44000), Encoding::Cp932},
      {"UTF-8 only at the prefix's end", repeated(sjis, 60000) + repeated(utf8, 4000), Encoding::Cp932},
  };
  for (const Case& c : cases) {
    ASSERT_LE(c.start.size(), zen::encoding::kDetectionPrefix) << c.name;
    EXPECT_EQ(Detect(c.start, false).kind, c.found) << c.name;
  }
}

TEST(Detect, ACharacterCutByThePrefixsEndIsNoErrorButOneCutByTheFilesEndIs) {
  const std::string cut = "日本語のテキスト\xE3\x81";
  EXPECT_EQ(Detect(cut, false), (FileEncoding{Encoding::Utf8, false}));
  // As a whole file it is still UTF-8 text with a broken end.
  EXPECT_EQ(Detect(cut, true), (FileEncoding{Encoding::Utf8, false}));
}

TEST(Detect, TheCorpusSampleIsNamedRightlyAtLeastAsOftenAsMeasured) {
  const std::vector<Piece> pieces = Sample();
  ASSERT_GE(pieces.size(), 90u);
  const std::vector<FileEncoding> encodings = {
      {Encoding::Cp932, false}, {Encoding::EucJp, false}, {Encoding::Utf8, false}, {Encoding::Iso2022Jp, false}};
  // Share named rightly, measured over this sample when the rules were written: every piece
  // of every class, 60 to 1,000 characters, in each of the four encodings (earlier weights,
  // which took some mostly-ASCII pieces with one kanji for CP932, got 12 of them wrong).
  const std::map<std::string, double> measured = {{"prose", 1.0}, {"ascii", 1.0}, {"halfwidth", 1.0}, {"nec", 1.0}};
  std::map<std::string, std::pair<int, int>> counts;  // right, all
  for (const Piece& piece : pieces) {
    for (const FileEncoding& encoding : encodings) {
      bool complete = false;
      const std::string bytes = Written(encoding, piece.text, complete);
      ASSERT_TRUE(complete) << piece.text;
      auto& [right, all] = counts[piece.cls];
      ++all;
      const FileEncoding found = Detect(bytes, true);
      if (found == encoding) {
        ++right;
      } else {
        ADD_FAILURE() << StatusName(encoding) << " taken for " << StatusName(found) << ": " << piece.text;
      }
    }
  }
  for (const auto& [cls, share] : measured) {
    const auto [right, all] = counts[cls];
    ASSERT_GT(all, 0) << cls;
    EXPECT_GE(static_cast<double>(right) / all, share) << cls << ": " << right << " of " << all;
  }
}

TEST(Detect, TheStatusBarNamesEachEncoding) {
  const std::pair<FileEncoding, std::string_view> names[] = {
      {{Encoding::Cp932, false}, "SJIS"},       {{Encoding::Utf8, false}, "UTF-8"},
      {{Encoding::Utf8, true}, "UTF-8 BOM"},    {{Encoding::Utf16Le, true}, "UTF-16LE"},
      {{Encoding::Utf16Le, false}, "UTF-16LE"}, {{Encoding::Utf16Be, true}, "UTF-16BE"},
      {{Encoding::EucJp, false}, "EUC-JP"},     {{Encoding::Iso2022Jp, false}, "JIS"},
  };
  for (const auto& [encoding, name] : names) EXPECT_EQ(StatusName(encoding), name);
}
