// Every file opens and is written back byte for byte: each encoding, with a byte-order mark
// or without, and every kind of bad input (cut characters, lone surrogates, odd lengths, a
// mark alone, NUL bytes, half UTF-8 and half CP932, unknown escapes). Where the file is
// text, the document shows its characters. The UTF-16 and EUC-JP files were written by
// Python's codecs and by iconv (EUC-JP-MS, for NEC's characters); the ISO-2022-JP ones by
// Python's iso2022_jp and by hand for the escapes no encoder writes.
#include <gtest/gtest.h>

#include <string>

#include "Support.h"
#include "framework/encoding/Unicode.h"
#include "framework/encoding/Utf8.h"

using zen::encoding::Encoding;

namespace {

// Taking the array by reference keeps its length N, so NUL bytes inside a literal stay and only
// the closing one is dropped. A string made from a plain pointer would end at the first NUL, which
// cuts most UTF-16 text short.
template <std::size_t N>
std::string Bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

struct FileCase {
  const char* name;
  Encoding kind;
  std::string file;
  // Here each byte or unit that forms no character is U+FFFD, while the file field holds the bytes
  // that must come back.
  std::string shown;  // the document's text as Unicode (UTF-8)
  // A mark at the file's start is expected here and not in the shown text; a mark further in is an
  // ordinary U+FEFF of the text.
  bool bom = false;
};

// Kanji, kana, half-width katakana, a circled digit and both CR LF and LF, so that one text serves
// as the expected result for several encodings.
const std::string kProse = "日本語のテキスト、ｶﾀｶﾅと①\r\n二行目\n";

// Literals are split where a hex escape is followed by a character that is itself a hex digit,
// since the escape would take it in: "\xBF" "b" is two characters. Invalid input is shown byte by
// byte: in the file that is half CP932, 93 FA 96 give three U+FFFD and the last byte, 7B, is a
// plain "{". An unknown escape loses only its ESC byte, and the "$Aab" after it stays as text.
const FileCase kFiles[] = {
    {"UTF-8 prose", Encoding::Utf8, kProse, kProse},
    {"UTF-8 with a byte-order mark", Encoding::Utf8, "\xEF\xBB\xBF" "日本語\r\n", "日本語\r\n", true},
    {"UTF-8 byte-order mark alone", Encoding::Utf8, "\xEF\xBB\xBF", "", true},
    {"UTF-8 empty", Encoding::Utf8, "", ""},
    {"UTF-8 characters CP932 lacks", Encoding::Utf8, "😀 é ß 中文简体 한국어\n", "😀 é ß 中文简体 한국어\n"},
    {"UTF-8 the six CP932 writes one way", Encoding::Utf8, "¢£¬‖−〜 ￠￡￢∥－～", "¢£¬‖−〜 ￠￡￢∥－～"},
    {"UTF-8 private use", Encoding::Utf8, "\uE000\uE001\uE757\uE758\uF8F0", "\uE000\uE001\uE757\uE758\uF8F0"},
    {"UTF-8 NEC and IBM duplicates", Encoding::Utf8, "≒≡∫①ⅰ髙纊∵", "≒≡∫①ⅰ髙纊∵"},
    {"UTF-8 C1 controls", Encoding::Utf8, "\xC2\x80\xC2\x81\xC2\x9F", "\xC2\x80\xC2\x81\xC2\x9F"},
    {"UTF-8 NUL bytes", Encoding::Utf8, Bytes("a\0b\0\xE6\x97\xA5\0"), Bytes("a\0b\0\xE6\x97\xA5\0")},
    {"UTF-8 cut at the end", Encoding::Utf8, "日本\xE8\xAA", "日本\uFFFD\uFFFD"},
    {"UTF-8 stray continuation bytes", Encoding::Utf8, "a\x80\xBF b", "a\uFFFD\uFFFD b"},
    {"UTF-8 overlong and surrogate forms", Encoding::Utf8, "\xC0\xAF\xE0\x80\xAF\xED\xA0\x80",
     "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"UTF-8 bytes it never has", Encoding::Utf8, "\xF5\xFF\xFE", "\uFFFD\uFFFD\uFFFD"},
    // The same among longer text, where runs of ASCII and characters of three bytes are read
    // the quick way.
    {"UTF-8 overlong and surrogate forms among text", Encoding::Utf8,
     "abcdefghijklmnop\xE0\x82\xA7xyz12345\xED\xA0\x80" "abcdefgh日本語ｶﾅ😀é\xE3\x81" "abcdefgh\xEF\xBF\xBD.",
     "abcdefghijklmnop\uFFFD\uFFFD\uFFFDxyz12345\uFFFD\uFFFD\uFFFD" "abcdefgh日本語ｶﾅ😀é\uFFFD\uFFFD" "abcdefgh\uFFFD."},
    {"UTF-8 half and CP932 half", Encoding::Utf8, "こんにちは UTF-8\n\x93\xFA\x96\x7B", "こんにちは UTF-8\n\uFFFD\uFFFD\uFFFD{"},
    {"UTF-8 byte-order mark inside", Encoding::Utf8, "a\xEF\xBB\xBF" "b", "a\uFEFFb"},
    {"UTF-8 mixed line breaks", Encoding::Utf8, "一\r\n二\n三\r四", "一\r\n二\n三\r四"},
    {"UTF-16LE prose", Encoding::Utf16Le,
     Bytes("\xE5" "e,g\x9E\x8An0\xC6" "0\xAD" "0\xB9" "0\xC8" "0\x01" "0v\xFF\x80\xFFv\xFF\x85\xFFh0`$\x0D\x00\x0A\x00\x8CNL\x88\xEEv\x0A\x00"),
     kProse},
    {"UTF-16LE with a byte-order mark", Encoding::Utf16Le,
     Bytes("\xFF\xFE\xE5" "e,g\x9E\x8An0\xC6" "0\xAD" "0\xB9" "0\xC8" "0\x01" "0v\xFF\x80\xFFv\xFF\x85\xFFh0`$\x0D\x00\x0A\x00\x8CNL\x88\xEEv\x0A\x00"),
     kProse, true},
    {"UTF-16BE prose", Encoding::Utf16Be,
     Bytes("e\xE5g,\x8A\x9E" "0n0\xC6" "0\xAD" "0\xB9" "0\xC8" "0\x01\xFFv\xFF\x80\xFFv\xFF\x85" "0h$`\x00\x0D\x00\x0AN\x8C\x88Lv\xEE\x00\x0A"),
     kProse},
    {"UTF-16BE with a byte-order mark", Encoding::Utf16Be,
     Bytes("\xFE\xFF" "e\xE5g,\x8A\x9E" "0n0\xC6" "0\xAD" "0\xB9" "0\xC8" "0\x01\xFFv\xFF\x80\xFFv\xFF\x85" "0h$`\x00\x0D\x00\x0AN\x8C\x88Lv\xEE\x00\x0A"),
     kProse, true},
    {"UTF-16LE surrogate pair", Encoding::Utf16Le, Bytes("=\xD8\x00\xDE"), "😀"},
    {"UTF-16LE lone high surrogate", Encoding::Utf16Le, Bytes("=\xD8" "A\x00"), "\uFFFDA"},
    {"UTF-16LE lone low surrogate", Encoding::Utf16Le, Bytes("\x00\xDE" "A\x00"), "\uFFFDA"},
    {"UTF-16LE high surrogate at the end", Encoding::Utf16Le, Bytes("A\x00=\xD8"), "A\uFFFD"},
    {"UTF-16BE high surrogates in a row", Encoding::Utf16Be, Bytes("\xD8=\xD8=\xDE\x00"), "\uFFFD😀"},
    {"UTF-16LE odd byte count", Encoding::Utf16Le, Bytes("A\x00" "B"), "A\uFFFD"},
    {"UTF-16LE byte-order mark alone", Encoding::Utf16Le, "\xFF\xFE", "", true},
    {"UTF-16BE byte-order mark alone", Encoding::Utf16Be, "\xFE\xFF", "", true},
    {"UTF-16LE NUL units", Encoding::Utf16Le, Bytes("\x00\x00" "A\x00"), Bytes("\0A")},
    {"UTF-16LE the other order's mark", Encoding::Utf16Le, Bytes("\xFE\xFF" "A\x00"), "\uFFFEA"},
    {"EUC-JP prose", Encoding::EucJp,
     "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\xA1\xA2\x8E\xB6\x8E\xC0\x8E\xB6\x8E\xC5\xA4\xC8"
     "\xAD\xA1\x0D\x0A\xC6\xF3\xB9\xD4\xCC\xDC\x0A",
     kProse},
    {"EUC-JP JIS X 0212", Encoding::EucJp, "\x8F\xAB\xB1\x8F\xA2\xB7", "é～"},
    {"EUC-JP the six CP932 writes one way", Encoding::EucJp, "\xA1\xC1\xA1\xF1\xA1\xF2\xA2\xCC\xA1\xC2\xA1\xDD", "〜¢£¬‖−"},
    {"EUC-JP IBM extensions in NEC's rows", Encoding::EucJp, "\xF9\xA1\xFC\xFB", "纊￢"},
    {"EUC-JP pair with no character", Encoding::EucJp, "\xA9\xA1", "\uFFFD"},
    {"EUC-JP cut at the end", Encoding::EucJp, "\xC6\xFC\xCB", "日\uFFFD"},
    {"EUC-JP bytes that start nothing", Encoding::EucJp, "\x80\xA1" "A\x8E\xE0\x8F\xA1", "\uFFFD\uFFFDA\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"ISO-2022-JP as Python writes it", Encoding::Iso2022Jp, "\x1B$B$\x22\x1B(B\x0A\x1B$B$$\x1B(B", "あ\nい"},
    {"ISO-2022-JP with ESC $ @ and ESC ( J", Encoding::Iso2022Jp, "\x1B$@$\x22\x1B(J\n\x1B$@$$\x1B(J", "あ\nい"},
    {"ISO-2022-JP kanji across the break", Encoding::Iso2022Jp, "\x1B$B$\x22\n$$\x1B(B", "あ\nい"},
    {"ISO-2022-JP kanji across CR LF", Encoding::Iso2022Jp, "\x1B$B$\x22\r\n$$\x1B(B\r\n", "あ\r\nい\r\n"},
    {"ISO-2022-JP the same line written two ways", Encoding::Iso2022Jp, "\x1B$B$\x22\n\n\x1B(B\n", "あ\n\n\n"},
    {"ISO-2022-JP redundant escapes", Encoding::Iso2022Jp, "\x1B(B\x1B(B" "abc\x1B$B\x1B$B$\x22\x1B(B\x1B(B", "abcあ"},
    {"ISO-2022-JP half-width katakana", Encoding::Iso2022Jp, "\x1B(I6E\x1B(B", "ｶﾅ"},
    {"ISO-2022-JP JIS X 0212", Encoding::Iso2022Jp, "\x1B$(D+1\x1B(B", "é"},
    {"ISO-2022-JP unknown escape", Encoding::Iso2022Jp, "\x1B$A" "ab", "\uFFFD$Aab"},
    {"ISO-2022-JP eight-bit bytes", Encoding::Iso2022Jp, "a\x82\xA0", "a\uFFFD\uFFFD"},
    {"ISO-2022-JP escape cut at the end", Encoding::Iso2022Jp, "a\x1B$", "a\uFFFD$"},
    {"ISO-2022-JP no return at the end", Encoding::Iso2022Jp, "\x1B$B$\x22", "あ"},
    {"ISO-2022-JP SO and SI", Encoding::Iso2022Jp, "\x0E" "1\x0F", "\uFFFD" "1\uFFFD"},
    {"ISO-2022-JP a kanji byte alone", Encoding::Iso2022Jp, "\x1B$B$\x1B(B", "\uFFFD"},
};

}  // namespace

// Each case is checked both ways from one decoding: as characters, where invalid bytes show as
// U+FFFD, and as bytes, where they must be the file's own. Either check alone would miss a fault
// in the other.
TEST(RoundTrip, EveryFileIsWrittenBackByteForByteAndShowsItsText) {
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.name);
    const zen::encoding::Decoded decoded = zen::encoding::Decode(c.kind, c.file);
    ASSERT_FALSE(decoded.rawFallback);
    EXPECT_EQ(decoded.state.encoding.kind, c.kind);
    EXPECT_EQ(decoded.state.encoding.bom, c.bom);
    // A right round trip doesn't prove the text sound, since bytes could pass through unread; this
    // makes sure that each pair in it means something.
    EXPECT_TRUE(encoding_test::WellFormed(decoded.text, decoded.state.table));
    EXPECT_EQ(zen::encoding::ToUtf8(decoded.text, &decoded.state.table), c.shown);
    // Starts at a value that no case expects, so the 0 checked below must have been written by
    // Encode.
    std::size_t unencodable = 99;
    EXPECT_EQ(zen::encoding::Encode(decoded.text, decoded.state, &unencodable), c.file);
    EXPECT_EQ(unencodable, 0u);
  }
}

// The decoding of the whole file is the measure: the pieces must give the same text and an equal
// state, and the encoder must then give back the file.
TEST(RoundTrip, AFileHandedOverInPiecesOfAnySizeDecodesAndEncodesTheSame) {
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.name);
    const zen::encoding::Decoded whole = zen::encoding::Decode(c.kind, c.file);
    // Sizes from 1 to 5 cut the characters and escapes at different places: a UTF-8 character of
    // four bytes arrives in four calls with pieces of 1, and in one or two with pieces of 4.
    for (std::size_t piece = 1; piece <= 5; ++piece) {
      zen::encoding::CodeState state;
      // The encoder below is given no encoding of its own, only this state, so the kind must be
      // set here; the comparison with the whole file's state needs it as well.
      state.encoding.kind = c.kind;
      zen::encoding::Decoder decoder(c.kind, state);
      std::string text;
      // The loop ends from within, so that an empty file still makes one call, with no bytes and
      // the last flag set. A file of three bytes in pieces of 2 makes two calls, of two bytes and
      // of one.
      for (std::size_t at = 0;; at += piece) {
        const std::string_view in = std::string_view(c.file).substr(std::min(at, c.file.size()), piece);
        // Only this flag tells the decoder that a character still incomplete will not be
        // continued. Without it the files cut at their end could not give their U+FFFD.
        const bool last = at + piece >= c.file.size();
        // The decoder writes through a bare pointer, so the room is made first for the most that
        // this piece can give, and the string is then cut to the length returned.
        std::string out(zen::encoding::Decoder::MaxOutput(in.size()), '\0');
        out.resize(decoder.Decode(in, out.data(), last));
        text += out;
        if (last) break;
      }
      ASSERT_EQ(text, whole.text) << "pieces of " << piece;
      // Compared only after the last piece, when the state holds all that writing back needs.
      ASSERT_TRUE(state == whole.state) << "pieces of " << piece;
      // Written back in pieces of the same size, a pair cut between two of them included.
      std::string written;
      // The sink appends to the string at once, since it is handed only a view of the bytes.
      const zen::encoding::ByteSink sink = [&written](std::string_view bytes) { written += bytes; };
      zen::encoding::Encoder encoder(state, sink);
      for (std::size_t at = 0; at < text.size(); at += piece) encoder.Write(std::string_view(text).substr(at, piece));
      // The output is complete only after this call. For a byte-order mark alone the text is empty
      // and Write is not called at all, yet the mark must be written.
      encoder.Finish();
      ASSERT_EQ(written, c.file) << "pieces of " << piece;
    }
  }
}

TEST(RoundTrip, EveryCharacterCp932HoldsComesBackFromUtf8AndUtf16) {
  // Every character CP932 has, the one-way six and the private-use area among them.
  std::string utf8;
  // ASCII is left out. The characters are added in rising order, which also fixes the order in
  // which codes are handed out.
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    // Surrogates are no characters and have no valid UTF-8 form.
    if (c >= 0xD800 && c < 0xE000) continue;
    if (cp932::EncodeChar(c)) zen::encoding::utf8::Append(utf8, c);
  }
  // The private-use characters that need codes are U+E000 to U+E757, 0x758 or 1880 of them: the
  // ten lead bytes F0 to F9 with 188 trail bytes each.
  const zen::encoding::Decoded decoded = zen::encoding::Decode(Encoding::Utf8, utf8);
  ASSERT_FALSE(decoded.rawFallback);
  // Codes only for the six and the private-use characters that CP932 puts in the table's area.
  EXPECT_EQ(decoded.state.table.Size(), 6u + 1880u);
  EXPECT_EQ(zen::encoding::Encode(decoded.text, decoded.state), utf8);
  for (const Encoding kind : {Encoding::Utf16Le, Encoding::Utf16Be}) {
    // The codes in the text mean something only with the table that handed them out, so the state
    // is copied whole and only its encoding is changed.
    zen::encoding::CodeState state = decoded.state;
    state.encoding.kind = kind;
    const std::string utf16 = zen::encoding::Encode(decoded.text, state);
    // Decoding starts with an empty table, but the characters come in the same order and so take
    // the same codes; that is why the two texts can be compared byte for byte.
    const zen::encoding::Decoded again = zen::encoding::Decode(kind, utf16);
    EXPECT_EQ(again.text, decoded.text);
    EXPECT_EQ(zen::encoding::Encode(again.text, again.state), utf16);
  }
}

// The files hold every pair of the grid, also those that stand for no character, which must come
// back as well.
TEST(RoundTrip, EveryPairAndTripleOfEucJpAndEveryPairOfIso2022JpComesBack) {
  // JIS X 0208 whole; JIS X 0212, which CP932 mostly lacks, twenty rows at a time so that
  // each file's codes fit in the table.
  std::vector<std::pair<Encoding, std::string>> files;
  std::string euc;
  // One escape at the start selects JIS X 0208 for all the pairs that follow, with no line break
  // among them.
  std::string jis = "\x1B$B";
  for (unsigned row = 0xA1; row <= 0xFE; ++row) {
    for (unsigned cell = 0xA1; cell <= 0xFE; ++cell) {
      euc += {static_cast<char>(row), static_cast<char>(cell)};
      // The seven-bit form of the same pair: EUC-JP's A1 A1 is 21 21 here, and FE FE is 7E 7E.
      jis += {static_cast<char>(row - 0x80), static_cast<char>(cell - 0x80)};
    }
  }
  // Half-width katakana, one byte each after the prefix 8E. They go into the EUC-JP file only.
  for (unsigned b = 0xA1; b <= 0xDF; ++b) euc += {'\x8E', static_cast<char>(b)};
  files.emplace_back(Encoding::EucJp, euc);
  files.emplace_back(Encoding::Iso2022Jp, jis + "\x1B(B\n");
  // Twenty rows of 94 cells are 1880 pairs, the most that one file holds. The groups start at A1,
  // B5, C9, DD and F1.
  for (unsigned first = 0xA1; first <= 0xFE; first += 20) {
    std::string supplement;
    std::string jisSupplement = "\x1B$(D";
    // The second condition cuts the last group short: from F1 to FE it has 14 rows.
    for (unsigned row = first; row < first + 20 && row <= 0xFE; ++row) {
      for (unsigned cell = 0xA1; cell <= 0xFE; ++cell) {
        // EUC-JP marks each JIS X 0212 character with its own 8F, three bytes in all, where
        // ISO-2022-JP names the set once in the escape at the start.
        supplement += {'\x8F', static_cast<char>(row), static_cast<char>(cell)};
        jisSupplement += {static_cast<char>(row - 0x80), static_cast<char>(cell - 0x80)};
      }
    }
    files.emplace_back(Encoding::EucJp, supplement);
    files.emplace_back(Encoding::Iso2022Jp, jisSupplement + "\x1B(B");
  }
  for (const auto& [kind, file] : files) {
    const zen::encoding::Decoded decoded = zen::encoding::Decode(kind, file);
    ASSERT_FALSE(decoded.rawFallback);
    // Pairs that stand for no character must have become codes of the table, for the pair would
    // otherwise be found meaningless here even if its bytes came back.
    EXPECT_TRUE(encoding_test::WellFormed(decoded.text, decoded.state.table));
    EXPECT_EQ(zen::encoding::Encode(decoded.text, decoded.state), file);
  }
}
