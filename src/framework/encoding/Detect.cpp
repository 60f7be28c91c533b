// The rules, and why:
//
// - Validity first. Japanese text in one of the three encodings is rarely well-formed in
//   another: CP932's hiragana and katakana lead bytes (0x82, 0x83) and most of its kanji lead
//   bytes (0x88-0x9F) are no bytes of EUC-JP, and stray continuation bytes end UTF-8 at once;
//   EUC-JP's pairs are no UTF-8. Each byte that forms no character of a reading costs it far
//   more than any character can earn, so a reading that fails loses to one that does not.
// - Then what real Japanese prose is made of. Where two readings are both well-formed (short
//   pieces, text of kanji or half-width katakana alone), each character of a reading scores
//   how likely it is in prose: hiragana and katakana most (prose is largely kana), then the
//   common punctuation, then the kanji of JIS level 1 (the common ones), less for JIS's other
//   symbols, little for level 2 and for half-width katakana (rare in today's text, and what
//   EUC-JP's kanji turn into when read as CP932), and less than nothing for what misread
//   bytes produce (IBM and NEC extension kanji, JIS X 0212, the user-defined area, C1
//   controls, the half-width punctuation that EUC-JP's hiragana turns into when read as
//   CP932). A well-formed UTF-8 sequence earns a little besides its character, since other
//   encodings' bytes rarely form one. The best total wins.
// - EUC-JP's half-width katakana (0x8E and a byte) read as CP932 are kanji that all share the
//   lead byte 0x8E; real CP932 text spreads its kanji over dozens of lead bytes, so a CP932
//   reading whose pairs mostly lead with 0x8E is taken for what it is.
// - ISO-2022-JP is seven-bit: its escapes (ESC $ B, ESC $ @, ESC $ ( D, ESC ( I) in text with
//   no byte above 0x7F decide it. Text with nothing above 0x7F otherwise is CP932, as is a
//   text no reading of which scores above nothing.
#include "Detect.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "DocumentMap.h"
#include "Utf8.h"
#include "framework/base/Cp932.h"

namespace zen::encoding {
namespace {

using Byte = unsigned char;

constexpr double kInvalid = -8.0;
// What a well-formed UTF-8 sequence of two to four bytes earns besides its character: the
// bytes of another encoding rarely line up as a lead byte with just the continuation bytes
// it asks for.
constexpr double kWellFormedUtf8 = 1.5;

// How likely a character is in Japanese prose (see above).
double Likelihood(char32_t u) {
  if (u < 0x80) return 0.0;
  if ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E) return 2.0;      // hiragana
  if ((u >= 0x30A1 && u <= 0x30FA) || (u >= 0x30FC && u <= 0x30FE)) return 2.0;   // katakana
  if ((u >= 0x3000 && u <= 0x3002) || (u >= 0x300C && u <= 0x300F) || u == 0x30FB) return 1.0;
  if (u >= 0xFF01 && u <= 0xFF5E) return 0.5;  // full-width ASCII
  if (u >= 0xFF61 && u <= 0xFF65) return -0.5;  // half-width punctuation
  if (u >= 0xFF66 && u <= 0xFF9F) return 0.2;  // half-width katakana, rare in today's text
  if (u >= 0xE000 && u <= 0xF8FF) return -3.0;  // private use
  if (u >= 0x80 && u <= 0x9F) return -3.0;  // C1 controls
  const docmap::Jis jis = docmap::UnicodeToJis(u);
  if (u >= 0x4E00 && u <= 0x9FFF) {
    if (jis.set == 0 && jis.row >= 16 && jis.row <= 47) return 1.0;
    if (jis.set == 0 && jis.row >= 48 && jis.row <= 84) return 0.3;
    return -1.0;
  }
  if (jis.set == 0 && jis.row >= 1 && jis.row <= 2) return 0.5;  // JIS punctuation and symbols
  if (jis.set == 0 && jis.row != 0) return 0.0;  // Greek, Cyrillic, box drawing
  if (u >= 0x2460 && u <= 0x2473) return 0.0;  // circled numbers (NEC's row 13)
  return -1.0;
}

struct Reading {
  double score = 0.0;
  long errors = 0;
  long characters = 0;  // above ASCII
  void Add(char32_t u) {
    score += Likelihood(u);
    ++characters;
  }
  void Error() {
    score += kInvalid;
    ++errors;
  }
};

Reading ReadUtf8(std::string_view text, bool whole) {
  Reading r;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<Byte>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const utf8::Read read = utf8::ReadAt(text, i);
    if (read.length == 0) {
      if (read.cut && !whole) break;
      r.Error();
      ++i;
      continue;
    }
    r.Add(read.code);
    r.score += kWellFormedUtf8;
    i += read.length;
  }
  return r;
}

Reading ReadEucJp(std::string_view text, bool whole) {
  Reading r;
  const auto upper = [](unsigned b) { return b >= 0xA1 && b <= 0xFE; };
  const auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<Byte>(text[i])); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned b0 = at(i);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    if (!upper(b0) && b0 != 0x8E && b0 != 0x8F) {
      r.Error();
      ++i;
      continue;
    }
    if (i + (b0 == 0x8F ? 3 : 2) > text.size()) {
      if (!whole) break;
      r.Error();
      break;
    }
    docmap::Jis jis;
    if (b0 == 0x8E && at(i + 1) >= 0xA1 && at(i + 1) <= 0xDF) {
      jis = {2, 1, static_cast<std::uint8_t>(at(i + 1) - 0xA0)};
    } else if (upper(b0) && upper(at(i + 1))) {
      jis = {0, static_cast<std::uint8_t>(b0 - 0xA0), static_cast<std::uint8_t>(at(i + 1) - 0xA0)};
    } else if (b0 == 0x8F && upper(at(i + 1)) && upper(at(i + 2))) {
      jis = {1, static_cast<std::uint8_t>(at(i + 1) - 0xA0), static_cast<std::uint8_t>(at(i + 2) - 0xA0)};
    }
    const char16_t u = jis.row == 0 ? docmap::kNoChar : docmap::JisToUnicode(jis);
    if (u == docmap::kNoChar) {
      r.Error();
      ++i;
      continue;
    }
    r.Add(u);
    i += jis.set == 1 ? 3 : 2;
  }
  return r;
}

struct Cp932Reading {
  Reading reading;
  long pairs = 0;
  long pairsOf8E = 0;
};

Cp932Reading ReadCp932(std::string_view text, bool whole) {
  Cp932Reading r;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<Byte>(text[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (cp932::IsLeadByte(b)) {
      if (i + 1 == text.size() && !whole) break;
      const std::size_t length = cp932::CharLength(text, i);
      const cp932::Decoded d = cp932::DecodeAt(text, i);
      i += length;
      if (length == 1 || d.code == 0xFFFD) {
        r.reading.Error();
        continue;
      }
      ++r.pairs;
      if (b == 0x8E) ++r.pairsOf8E;
      r.reading.Add(d.code);
      continue;
    }
    // Single bytes: half-width katakana; 0x80, 0xA0 and 0xFD-0xFF are no text.
    if (b >= 0xA1 && b <= 0xDF) {
      r.reading.Add(0xFF60 + (b - 0xA0));
    } else {
      r.reading.Error();
    }
    ++i;
  }
  return r;
}

bool HasJisEscape(std::string_view text) {
  constexpr std::array<std::string_view, 5> kEscapes = {"\x1B$B", "\x1B$@", "\x1B$(D", "\x1B(I", "\x1B(J"};
  for (std::size_t at = text.find('\x1B'); at != std::string_view::npos; at = text.find('\x1B', at + 1)) {
    for (const std::string_view e : kEscapes) {
      if (text.substr(at, e.size()) == e) return true;
    }
  }
  return false;
}

}  // namespace

FileEncoding Detect(std::string_view start, bool whole) {
  for (const Encoding kind : {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be}) {
    if (start.starts_with(ByteOrderMark(kind))) return {kind, true};
  }
  if (start.size() > kDetectionPrefix) {
    start = start.substr(0, kDetectionPrefix);
    whole = false;
  }
  const bool eightBit = std::any_of(start.begin(), start.end(), [](char c) { return static_cast<Byte>(c) >= 0x80; });
  if (!eightBit) return {HasJisEscape(start) ? Encoding::Iso2022Jp : Encoding::Cp932, false};

  const Cp932Reading cp932 = ReadCp932(start, whole);
  const Reading utf8 = ReadUtf8(start, whole);
  Reading euc = ReadEucJp(start, whole);
  if (euc.errors == 0 && cp932.pairs >= 2 && cp932.pairsOf8E * 2 > cp932.pairs) euc.score = std::max(euc.score, cp932.reading.score + 1);

  // CP932 on a tie: it is what such a file opened as before.
  FileEncoding best{Encoding::Cp932, false};
  double bestScore = cp932.reading.score;
  if (utf8.score > bestScore) {
    best = {Encoding::Utf8, false};
    bestScore = utf8.score;
  }
  if (euc.score > bestScore) {
    best = {Encoding::EucJp, false};
    bestScore = euc.score;
  }
  return bestScore > 0 ? best : FileEncoding{Encoding::Cp932, false};
}

}  // namespace zen::encoding
