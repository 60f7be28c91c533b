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
// - A text that only one reading takes without an error is in that encoding, however little
//   its characters score: a short UTF-8 file of an emoji, é and a byte or two of CP932's that
//   UTF-8 has no use for (0x80) is UTF-8, not undecided.
// - ISO-2022-JP is seven-bit: its escapes (ESC $ B, ESC $ @, ESC $ ( D, ESC ( I) in text with
//   no byte above 0x7F decide it. Text with nothing above 0x7F otherwise is CP932, as is a
//   text that more than one reading takes and no reading of which scores above nothing.
//
// Scores are counted exactly, in tenths. The three readings go through the text side by side,
// a stretch at a time, and the reading stops as soon as the answer is known: a reading that has
// met an error and whose score cannot rise above nothing any more, even were every byte left
// the best it could be, cannot win (one without an error may still be the only one that takes
// the text), and once neither UTF-8 nor EUC-JP can, the text is CP932. Japanese text in CP932,
// most of the files there are, is decided within its first few kilobytes.
#include "Detect.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "DocumentMap.h"
#include "Utf8.h"
#include "framework/base/Cp932.h"

namespace zen::encoding {
namespace {

using Byte = unsigned char;

constexpr int kInvalid = -80;
// What a well-formed UTF-8 sequence of two to four bytes earns besides its character: the
// bytes of another encoding rarely line up as a lead byte with just the continuation bytes
// it asks for.
constexpr int kWellFormedUtf8 = 15;
// The most a byte above 0x7F can earn a reading (an ASCII byte earns nothing), as a fraction:
// in UTF-8, a kana of three bytes (20 + 15); in EUC-JP, a character of two bytes (20).
struct PerByte {
  long score;
  long bytes;
};
constexpr PerByte kBestUtf8Byte{35, 3};
constexpr PerByte kBestEucJpByte{20, 2};
// The readings go on together this many bytes at a time.
constexpr std::size_t kStretch = 1024;

// How likely a character is in Japanese prose (see above), in tenths.
int Likelihood(char32_t u) {
  if (u < 0x80) return 0;
  if ((u >= 0x3041 && u <= 0x3096) || u == 0x309D || u == 0x309E) return 20;      // hiragana
  if ((u >= 0x30A1 && u <= 0x30FA) || (u >= 0x30FC && u <= 0x30FE)) return 20;   // katakana
  if ((u >= 0x3000 && u <= 0x3002) || (u >= 0x300C && u <= 0x300F) || u == 0x30FB) return 10;
  if (u >= 0xFF01 && u <= 0xFF5E) return 5;  // full-width ASCII
  if (u >= 0xFF61 && u <= 0xFF65) return -5;  // half-width punctuation
  if (u >= 0xFF66 && u <= 0xFF9F) return 2;  // half-width katakana, rare in today's text
  if (u >= 0xE000 && u <= 0xF8FF) return -30;  // private use
  if (u >= 0x80 && u <= 0x9F) return -30;  // C1 controls
  const docmap::Jis jis = docmap::UnicodeToJis(u);
  if (u >= 0x4E00 && u <= 0x9FFF) {
    if (jis.set == 0 && jis.row >= 16 && jis.row <= 47) return 10;
    if (jis.set == 0 && jis.row >= 48 && jis.row <= 84) return 3;
    return -10;
  }
  if (jis.set == 0 && jis.row >= 1 && jis.row <= 2) return 5;  // JIS punctuation and symbols
  if (jis.set == 0 && jis.row != 0) return 0;  // Greek, Cyrillic, box drawing
  if (u >= 0x2460 && u <= 0x2473) return 0;  // circled numbers (NEC's row 13)
  return -10;
}

// Likelihood of each character of the basic plane, worked out once.
int LikelihoodOf(char32_t u) {
  static const auto table = [] {
    std::array<std::int8_t, 0x10000> t{};
    for (char32_t c = 0; c < 0x10000; ++c) t[c] = static_cast<std::int8_t>(Likelihood(c));
    return t;
  }();
  return u < 0x10000 ? table[u] : Likelihood(u);
}

// What each CP932 lead and trail pair scores: its character's likelihood, or kNoCharacter.
constexpr int kNoCharacter = -128;
int PairScore(Byte lead, Byte trail) {
  static const auto table = [] {
    std::array<std::int8_t, 0x10000> t{};
    for (unsigned pair = 0; pair < 0x10000; ++pair) {
      const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
      const cp932::Decoded d = cp932::DecodeAt(std::string_view(bytes, 2), 0);
      t[pair] = static_cast<std::int8_t>(d.length != 2 || d.code == 0xFFFD ? kNoCharacter : LikelihoodOf(d.code));
    }
    return t;
  }();
  return table[static_cast<unsigned>(lead) << 8 | trail];
}

// The first byte at or after i (and before until) above 0x7F, eight bytes at a time where it
// can: most of a Japanese text's bytes are often ASCII, and they earn no reading anything.
std::size_t SkipAscii(std::string_view text, std::size_t i, std::size_t until) {
  for (; i + 8 <= until; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080u) break;
  }
  while (i < until && static_cast<Byte>(text[i]) < 0x80) ++i;
  return i;
}

// One reading of the text, taken a stretch at a time: `at` is where it goes on, `done` that
// it has reached the end (or stopped at a character the prefix cuts).
struct Reading {
  long score = 0;
  long errors = 0;
  std::size_t at = 0;
  bool done = false;
  void Add(int likelihood) { score += likelihood; }
  void Error() {
    score += kInvalid;
    ++errors;
  }
  // Whether the score stays at nothing or below whatever the rest of the text holds, of
  // which at most `high` bytes are above 0x7F (only those earn anything).
  bool CannotRiseAboveNothing(long high, PerByte best) const {
    return done ? score <= 0 : score * best.bytes + best.score * high <= 0;
  }
};

void ReadUtf8(Reading& r, std::string_view text, std::size_t until, bool whole) {
  std::size_t i = r.at;
  while ((i = SkipAscii(text, i, until)) < until) {
    const utf8::Read read = utf8::ReadAt(text, i);
    if (read.length == 0) {
      if (read.cut && !whole) {
        r.done = true;
        break;
      }
      r.Error();
      ++i;
      continue;
    }
    r.Add(LikelihoodOf(read.code) + kWellFormedUtf8);
    i += read.length;
  }
  r.at = i;
  if (i >= text.size()) r.done = true;
}

void ReadEucJp(Reading& r, std::string_view text, std::size_t until, bool whole) {
  const auto upper = [](unsigned b) { return b >= 0xA1 && b <= 0xFE; };
  const auto at = [&](std::size_t i) { return static_cast<unsigned>(static_cast<Byte>(text[i])); };
  std::size_t i = r.at;
  while ((i = SkipAscii(text, i, until)) < until) {
    const unsigned b0 = at(i);
    if (!upper(b0) && b0 != 0x8E && b0 != 0x8F) {
      r.Error();
      ++i;
      continue;
    }
    if (i + (b0 == 0x8F ? 3 : 2) > text.size()) {
      if (whole) r.Error();
      r.done = true;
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
    r.Add(LikelihoodOf(u));
    i += jis.set == 1 ? 3 : 2;
  }
  r.at = i;
  if (i >= text.size()) r.done = true;
}

struct Cp932Reading {
  Reading reading;
  long pairs = 0;
  long pairsOf8E = 0;
};

void ReadCp932(Cp932Reading& r, std::string_view text, std::size_t until, bool whole) {
  std::size_t i = r.reading.at;
  while ((i = SkipAscii(text, i, until)) < until) {
    const auto b = static_cast<Byte>(text[i]);
    if (cp932::IsLeadByte(b)) {
      if (i + 1 == text.size() && !whole) {
        r.reading.done = true;
        break;
      }
      const std::size_t length = cp932::CharLength(text, i);
      const int score = length == 2 ? PairScore(b, static_cast<Byte>(text[i + 1])) : kNoCharacter;
      i += length;
      if (score == kNoCharacter) {
        r.reading.Error();
        continue;
      }
      ++r.pairs;
      if (b == 0x8E) ++r.pairsOf8E;
      r.reading.Add(score);
      continue;
    }
    // Single bytes: half-width katakana; 0x80, 0xA0 and 0xFD-0xFF are no text.
    if (b >= 0xA1 && b <= 0xDF) {
      r.reading.Add(LikelihoodOf(0xFF60 + (b - 0xA0)));
    } else {
      r.reading.Error();
    }
    ++i;
  }
  r.reading.at = i;
  if (i >= text.size()) r.reading.done = true;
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
  // The bytes above 0x7F from each stretch's start to the end.
  std::array<long, kDetectionPrefix / kStretch + 2> highFrom{};
  const std::size_t stretches = (start.size() + kStretch - 1) / kStretch;
  for (std::size_t k = stretches; k-- > 0;) {
    long high = 0;
    for (const char c : start.substr(k * kStretch, kStretch)) high += static_cast<Byte>(c) >> 7;
    highFrom[k] = highFrom[k + 1] + high;
  }
  if (highFrom[0] == 0) return {HasJisEscape(start) ? Encoding::Iso2022Jp : Encoding::Cp932, false};

  Cp932Reading cp932;
  Reading utf8;
  Reading euc;
  const FileEncoding sjis{Encoding::Cp932, false};
  for (std::size_t k = 0; !(cp932.reading.done && utf8.done && euc.done); ++k) {
    // Each reading has gone as far as the stretch's start: what is left of it holds no more
    // bytes above 0x7F than from there on. Neither UTF-8 nor EUC-JP can win any more (a reading
    // without errors may yet be the only one, and EUC-JP's rule for half-width katakana asks
    // for one): CP932.
    const bool utf8Lost = utf8.errors > 0 && utf8.CannotRiseAboveNothing(highFrom[k], kBestUtf8Byte);
    const bool eucLost = euc.errors > 0 && euc.CannotRiseAboveNothing(highFrom[k], kBestEucJpByte);
    const std::size_t until = std::min((k + 1) * kStretch, start.size());
    if (utf8Lost && eucLost) return sjis;
    if (!cp932.reading.done) ReadCp932(cp932, start, until, whole);
    if (!utf8.done && !utf8Lost) ReadUtf8(utf8, start, until, whole);
    if (!euc.done && !eucLost) ReadEucJp(euc, start, until, whole);
    if (utf8Lost) utf8.done = true;
    if (eucLost) euc.done = true;
  }
  if (euc.errors == 0 && cp932.pairs >= 2 && cp932.pairsOf8E * 2 > cp932.pairs) {
    euc.score = std::max(euc.score, cp932.reading.score + 10);
  }

  // Well-formed in one reading only.
  const bool cp932Valid = cp932.reading.errors == 0;
  const bool utf8Valid = utf8.errors == 0;
  const bool eucValid = euc.errors == 0;
  if (utf8Valid && !cp932Valid && !eucValid) return {Encoding::Utf8, false};
  if (eucValid && !cp932Valid && !utf8Valid) return {Encoding::EucJp, false};

  // CP932 on a tie: it is what such a file opened as before.
  FileEncoding best = sjis;
  long bestScore = cp932.reading.score;
  if (utf8.score > bestScore) {
    best = {Encoding::Utf8, false};
    bestScore = utf8.score;
  }
  if (euc.score > bestScore) {
    best = {Encoding::EucJp, false};
    bestScore = euc.score;
  }
  return bestScore > 0 ? best : sjis;
}

}  // namespace zen::encoding
