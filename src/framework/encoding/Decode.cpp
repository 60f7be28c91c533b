/*
 * Turns a file's bytes into CP932 text, piece by piece. Decoder::Decode settles the byte-order
 * mark, finishes a character held from the piece before, then hands the rest to Run, which picks
 * the reader for the encoding. The readers write through PutCharacter, PutRaw or the docmap
 * tables, and what CP932 lacks takes a code in the shared m_state.table. Pieces must come in file
 * order, since m_held and the ISO-2022-JP line and mode fields carry over from call to call. When
 * the table runs full, m_full stops everything, and the free function Decode falls back to the raw
 * bytes.
 */
#include "Decode.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "DocumentMap.h"
#include "JisWriter.h"

namespace zen::encoding {
namespace {

using Byte = unsigned char;

// ASCII as it is: the bytes at p before the first that is not, up to eight at a time (their
// output copies all eight: it has room for eight more than a piece's input). False when p
// is at a byte that is not ASCII.
bool TakeAscii(const Byte*& p, const Byte* end, char*& o) {
  std::size_t ascii = 0;
  if (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t high = word & 0x8080808080808080ull;
    if (high == 0) {
      ascii = 8;
    } else if constexpr (std::endian::native == std::endian::little) {
      // The lowest set bit marks the first byte that is not ASCII: for 41 42 E3 it is bit 23, and
      // 23 / 8 = 2 bytes are kept.
      ascii = static_cast<std::size_t>(std::countr_zero(high)) / 8;
    }
    if (ascii > 0) std::memcpy(o, p, 8);
  } else if (*p < 0x80) {
    ascii = 1;
    *o = static_cast<char>(*p);
  }
  p += ascii;
  o += ascii;
  return ascii > 0;
}

void PutPair(char*& out, std::uint16_t pair) {
  out[0] = static_cast<char>(pair >> 8);
  out[1] = static_cast<char>(pair & 0xFF);
  out += 2;
}

// Document values below 0x100 are single CP932 bytes, such as half-width katakana; the others are
// pairs, lead byte first.
void PutDocument(char*& out, std::uint16_t value) {
  if (value < 0x100) {
    *out++ = static_cast<char>(value);
  } else {
    PutPair(out, value);
  }
}

struct Escape {
  std::string_view bytes;
  JisMode mode;
};
// No sequence is the start of another, so at most one can match in full. Two of them select JIS X
// 0208, which is why the bytes used are remembered and not just the mode.
constexpr std::array<Escape, 6> kEscapes = {{
    {"\x1B(B", JisMode::Ascii},
    {"\x1B(J", JisMode::Roman},
    {"\x1B(I", JisMode::Kana},
    {"\x1B$@", JisMode::Jis0208},
    {"\x1B$B", JisMode::Jis0208},
    {"\x1B$(D", JisMode::Jis0212},
}};

}  // namespace

Decoder::Decoder(Encoding kind, CodeState& state, bool fileStart)
    : m_kind(kind), m_state(state), m_atStart(fileStart && !ByteOrderMark(kind).empty()) {}

// Tries ASCII, then the Unicode table, then the document's own codes. The table covers the basic
// plane, so a character from 0x10000 up goes straight to a code of its own.
bool Decoder::PutCharacter(char32_t c, char*& out) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
    return true;
  }
  if (c < 0x10000) {
    const std::uint16_t value = docmap::FromUnicodeTable()[c];
    if (value != docmap::kNone) {
      PutDocument(out, value);
      return true;
    }
  }
  const auto code = m_state.table.CodeFor(c);
  if (!code) {
    // Set for good: the caller breaks off, and later calls of Decode write nothing.
    m_full = true;
    return false;
  }
  PutPair(out, *code);
  return true;
}

bool Decoder::PutRaw(const Byte* bytes, std::size_t length, char*& out, int mode) {
  const auto code = m_state.table.CodeForRaw(std::string_view(reinterpret_cast<const char*>(bytes), length), mode);
  if (!code) {
    m_full = true;
    return false;
  }
  PutPair(out, *code);
  return true;
}

std::size_t Decoder::Decode(std::string_view in, char* out, bool last) {
  if (m_full) return 0;
  const auto* p = reinterpret_cast<const Byte*>(in.data());
  const Byte* const end = p + in.size();
  char* const begin = out;
  if (m_atStart) {
    // The mark is decided once the file has as many bytes as it, or ends.
    const std::string_view mark = ByteOrderMark(m_kind);
    // The mark may arrive in several pieces. Its bytes gather in m_held, and nothing is written
    // until there are enough to compare.
    const std::size_t take = std::min<std::size_t>(mark.size() - m_held.size(), static_cast<std::size_t>(end - p));
    m_held.append(reinterpret_cast<const char*>(p), take);
    p += take;
    if (m_held.size() < mark.size() && !last) return 0;
    m_atStart = false;
    // Bytes that turn out not to be the mark stay in m_held and are decoded as text by the loop
    // below.
    if (m_held == mark) {
      m_state.encoding.bom = true;
      m_held.clear();
    }
  }
  while (!m_held.empty()) {
    // The held bytes with enough of the new ones to finish their character.
    const std::size_t extra = std::min<std::size_t>(8, static_cast<std::size_t>(end - p));
    std::string joined = m_held;
    joined.append(reinterpret_cast<const char*>(p), extra);
    const auto* j = reinterpret_cast<const Byte*>(joined.data());
    // The file's end is passed on only if the joined bytes reach it; otherwise a character cut by
    // the eight-byte limit would be taken as invalid.
    const Step step = Run(j, j + joined.size(), out, last && p + extra == end);
    out += step.written;
    if (m_full) return static_cast<std::size_t>(out - begin);
    if (step.consumed >= m_held.size()) {
      // Only the bytes beyond the held ones come from this piece. With E3 81 held and 82 arriving,
      // three bytes are consumed and p moves by one.
      p += step.consumed - m_held.size();
      m_held.clear();
    } else {
      // Eight more bytes would finish any character, so getting here means the piece is used up.
      // The joined rest therefore contains all of its bytes, and none is lost by returning.
      m_held = joined.substr(step.consumed);
      return static_cast<std::size_t>(out - begin);
    }
  }
  const Step step = Run(p, end, out, last);
  out += step.written;
  // What the reader left is a character cut by the end of the piece.
  if (!m_full) m_held.assign(reinterpret_cast<const char*>(p + step.consumed), static_cast<std::size_t>(end - p) - step.consumed);
  return static_cast<std::size_t>(out - begin);
}

// A reader stops early for two reasons: a character is cut and more input will come, or the table
// is full. It reports the bytes it took and wrote, and leaves a cut character unconsumed.
Decoder::Step Decoder::Run(const Byte* p, const Byte* end, char* out, bool last) {
  switch (m_kind) {
    case Encoding::Utf8: return Utf8(p, end, out, last);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: return Utf16(p, end, out, last);
    case Encoding::EucJp: return EucJp(p, end, out, last);
    case Encoding::Iso2022Jp: return Iso2022Jp(p, end, out, last);
    case Encoding::Cp932: break;
  }
  // CP932 needs no conversion, so its bytes are copied as they are.
  std::memcpy(out, p, static_cast<std::size_t>(end - p));
  return {static_cast<std::size_t>(end - p), static_cast<std::size_t>(end - p)};
}

// Each byte that starts no well-formed character is one unit of its own, so that any byte
// that is not a continuation byte starts a unit wherever decoding began (PartedDecode.h).
Decoder::Step Decoder::Utf8(const Byte* p, const Byte* end, char* out, bool last) {
  const Byte* const start = p;
  char* o = out;
  const std::uint16_t* const table = docmap::FromUnicodeTable();
  while (p < end) {
    // Mixed text the quick way (the word's bytes read in order on a little-endian machine):
    // the ASCII before the next other byte (eight bytes copied, as many kept), then at once
    // the character of three bytes that CP932 holds which most often follows, so that no
    // branch turns on whether ASCII or kanji comes next.
    if (std::endian::native == std::endian::little && end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      // With no high bit set, countr_zero gives 64, and 64 / 8 = 8 means all eight bytes are
      // ASCII.
      const auto ascii = static_cast<std::size_t>(std::countr_zero(word & 0x8080808080808080ull)) / 8;
      std::memcpy(o, &word, 8);
      p += ascii;
      o += ascii;
      // The four-byte load below needs four bytes left. If there are fewer, at least five were
      // just taken, so the loop still moves on.
      if (ascii == 8 || end - p < 4) continue;
      std::uint32_t w;
      std::memcpy(&w, p, 4);
      // Tests for a lead byte E0-EF and two continuation bytes at once; the fourth byte loaded is
      // masked out.
      if ((w & 0xC0C0F0u) == 0x8080E0u) {
        // For E3 81 82 the parts are 0x3000, 0x40 and 0x02, together U+3042.
        const unsigned c = (w & 0x0Fu) << 12 | (w >> 2 & 0xFC0u) | (w >> 16 & 0x3Fu);
        const std::uint16_t value = table[c];
        // Values below 0x800 are overlong forms and D800-DFFF are surrogates. Neither is a
        // character in UTF-8, so they go on to the checks below and end as raw bytes.
        if (c >= 0x800 && value != docmap::kNone && (c < 0xD800 || c > 0xDFFF)) {
          PutDocument(o, value);
          p += 3;
          continue;
        }
      }
    } else if (TakeAscii(p, end, o)) {
      continue;
    }
    const unsigned b0 = *p;
    // The common case first: a character of three bytes that CP932 holds as a pair.
    if ((b0 & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      const unsigned c = (b0 & 0x0F) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF) && table[c] >= 0x100) {
        PutPair(o, table[c]);
        p += 3;
        continue;
      }
    }
    std::size_t need = 0;
    char32_t c = 0;
    // The second byte has a narrower range after four lead bytes: E0 and F0 exclude overlong
    // forms, ED excludes surrogates, and F4 excludes values above U+10FFFF. So in ED A0 80, A0
    // exceeds 9F and the three bytes become three raw units.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 2, c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 3, c = b0 & 0x0F;
      if (b0 == 0xE0) low = 0xA0;
      if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 4, c = b0 & 0x07;
      if (b0 == 0xF0) low = 0x90;
      if (b0 == 0xF4) high = 0x8F;
    }
    // Stray continuation bytes, C0, C1 and F5-FF have no length and are invalid at once.
    bool ok = need != 0;
    std::size_t k = 1;
    for (; ok && k < need && p + k < end; ++k) {
      const unsigned b = p[k];
      if (b < (k == 1 ? low : 0x80u) || b > (k == 1 ? high : 0xBFu)) ok = false;
      c = c << 6 | (b & 0x3F);
    }
    // The bytes present were all good, but the character is incomplete. At the end of the file its
    // lead byte becomes raw, and the bytes after it follow one by one.
    if (ok && k < need) {
      if (!last) break;  // cut by the end of the piece: wait for the rest
      ok = false;
    }
    // When the table is full p stays put, so the character is not counted as consumed.
    if (ok ? !PutCharacter(c, o) : !PutRaw(p, 1, o)) break;
    p += ok ? need : 1;
  }
  return {static_cast<std::size_t>(p - start), static_cast<std::size_t>(o - out)};
}

// A code unit that is half of no surrogate pair, and an odd last byte, are units of their own.
Decoder::Step Decoder::Utf16(const Byte* p, const Byte* end, char* out, bool last) {
  const Byte* const start = p;
  char* o = out;
  const bool little = m_kind == Encoding::Utf16Le;
  const auto unit = [little](const Byte* at) {
    // Put together from single bytes, so neither the machine's byte order nor the alignment of the
    // text matters.
    return little ? static_cast<unsigned>(at[0] | at[1] << 8) : static_cast<unsigned>(at[0] << 8 | at[1]);
  };
  while (end - p >= 2) {
    const unsigned u = unit(p);
    if (u < 0x80) {
      *o++ = static_cast<char>(u);
      p += 2;
      continue;
    }
    bool ok = true;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (end - p < 4) {
        if (!last) break;
        ok = false;
      } else {
        const unsigned low = unit(p + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
          if (!PutCharacter(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), o)) break;
          p += 4;
          continue;
        }
        // Only the high half is taken as raw; the unit after it is read afresh and may be a
        // character.
        ok = false;
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      ok = false;
    }
    if (ok ? !PutCharacter(u, o) : !PutRaw(p, 2, o)) break;
    p += 2;
  }
  if (last && end - p == 1 && !m_full && PutRaw(p, 1, o)) ++p;
  return {static_cast<std::size_t>(p - start), static_cast<std::size_t>(o - out)};
}

// A byte of EUC-JP's upper half that starts no well-formed character is a unit of its own; a
// well-formed pair (or triple) with no character is one unit. Bytes below 0x80 are always
// characters of their own.
Decoder::Step Decoder::EucJp(const Byte* p, const Byte* end, char* out, bool last) {
  const Byte* const start = p;
  char* o = out;
  const auto upper = [](unsigned b) { return b >= 0xA1 && b <= 0xFE; };
  while (p < end) {
    if (TakeAscii(p, end, o)) continue;
    const unsigned b0 = *p;
    // Bytes that can start nothing get a need of 1, so they go straight to PutRaw without waiting
    // for more input.
    const std::size_t need = b0 == 0x8F ? 3 : (b0 == 0x8E || upper(b0)) ? 2 : 1;
    if (static_cast<std::size_t>(end - p) < need && !last) break;
    std::size_t length = 1;  // of the unit taken
    bool done = false;
    if (static_cast<std::size_t>(end - p) >= need) {
      // The second byte is already the CP932 byte of the half-width katakana: 8E B1 becomes B1.
      if (b0 == 0x8E && p[1] >= 0xA1 && p[1] <= 0xDF) {
        *o++ = static_cast<char>(p[1]);
        p += 2;
        continue;
      }
      docmap::Jis jis;
      if (upper(b0) && upper(p[1])) {
        // Row and cell count from 1, so A4 A2 is row 4, cell 2.
        jis = {0, static_cast<std::uint8_t>(b0 - 0xA0), static_cast<std::uint8_t>(p[1] - 0xA0)};
        length = 2;
      } else if (b0 == 0x8F && upper(p[1]) && upper(p[2])) {
        jis = {1, static_cast<std::uint8_t>(p[1] - 0xA0), static_cast<std::uint8_t>(p[2] - 0xA0)};
        length = 3;
      }
      if (length > 1) {
        const std::uint16_t document = docmap::JisToDocument(jis);
        if (document != docmap::kNone) {
          PutDocument(o, document);
          done = true;
        } else {
          const char16_t u = docmap::JisToUnicode(jis);
          const docmap::Jis back = docmap::UnicodeToJis(u);
          // The character may stand for the pair only if it maps back to the same set, row and
          // cell. Otherwise writing the file would yield other bytes, so the pair is kept raw.
          if (u != docmap::kNoChar && back.set == jis.set && back.row == jis.row && back.cell == jis.cell) {
            const auto code = m_state.table.CodeFor(u);
            if (!code) {
              m_full = true;
              break;
            }
            PutPair(o, *code);
            done = true;
          }
        }
      }
    }
    // Here length is 1 for a malformed start and 2 or 3 for a well-formed position without a
    // usable character.
    if (!done && !PutRaw(p, length, o)) break;
    p += length;
  }
  return {static_cast<std::size_t>(p - start), static_cast<std::size_t>(o - out)};
}

Decoder::Step Decoder::Iso2022Jp(const Byte* p, const Byte* end, char* out, bool last) {
  const Byte* const start = p;
  char* o = out;
  while (p < end) {
    const Byte* const unitStart = p;
    char* const textStart = o;
    const unsigned b = *p;
    const bool twoByte = m_mode == JisMode::Jis0208 || m_mode == JisMode::Jis0212;
    // Taken before any escape changes the set. The same bytes met in two sets thus get two codes.
    const int mode = static_cast<int>(m_mode);
    bool ok = true;
    if (b == 0x1B) {
      const auto have = static_cast<std::size_t>(end - p);
      const Escape* matched = nullptr;
      bool cut = false;
      for (const Escape& e : kEscapes) {
        const std::size_t n = std::min(have, e.bytes.size());
        if (std::memcmp(p, e.bytes.data(), n) != 0) continue;
        if (n == e.bytes.size()) {
          matched = &e;
        } else {
          // All the remaining bytes agree with the start of an escape. A piece ending in 1B 24,
          // for example, may go on as any of three.
          cut = true;
        }
      }
      if (!matched && cut && !last) break;
      if (matched) {
        m_mode = matched->mode;
        // The first escape of each kind becomes the one the writer uses; lines that differ from it
        // are kept by EndJisLine.
        if (m_mode == JisMode::Jis0208 && !m_sawKanjiEscape) {
          m_state.jis.kanjiEscape = matched->bytes;
          m_sawKanjiEscape = true;
        }
        if ((m_mode == JisMode::Ascii || m_mode == JisMode::Roman) && !m_sawRomanEscape) {
          m_state.jis.romanEscape = matched->bytes;
          m_sawRomanEscape = true;
        }
        p += matched->bytes.size();
      } else {
        // Only the ESC byte is raw; what follows is read as ordinary bytes of the set in force.
        ok = PutRaw(p, 1, o, mode);
        ++p;
      }
    } else if (b >= 0x80 || b == 0x0E || b == 0x0F) {
      ok = PutRaw(p, 1, o, mode);
      ++p;
    } else if (twoByte && b >= 0x21 && b <= 0x7E) {
      if (end - p < 2 && !last) break;
      if (end - p >= 2 && p[1] >= 0x21 && p[1] <= 0x7E) {
        const docmap::Jis jis{static_cast<std::uint8_t>(m_mode == JisMode::Jis0208 ? 0 : 1),
                              static_cast<std::uint8_t>(b - 0x20), static_cast<std::uint8_t>(p[1] - 0x20)};
        const std::uint16_t document = docmap::JisToDocument(jis);
        const char16_t u = docmap::JisToUnicode(jis);
        const docmap::Jis back = docmap::UnicodeToJis(u);
        if (document != docmap::kNone) {
          PutDocument(o, document);
        } else if (u != docmap::kNoChar && back.set == jis.set && back.row == jis.row && back.cell == jis.cell) {
          const auto code = m_state.table.CodeFor(u);
          ok = code.has_value();
          if (ok) PutPair(o, *code);
          if (!ok) m_full = true;
        } else {
          ok = PutRaw(p, 2, o, mode);
        }
        p += 2;
      } else {
        // The second byte cannot end a pair, so only the first is raw. The second, perhaps a line
        // break or an escape, is read on its own.
        ok = PutRaw(p, 1, o, mode);
        ++p;
      }
    } else if (m_mode == JisMode::Kana && b >= 0x21 && b <= 0x7E) {
      // Seven-bit katakana lie 0x80 below their CP932 bytes: 31 becomes B1. Codes from 60 to 7E
      // have no character.
      if (b <= 0x5F) {
        *o++ = static_cast<char>(b + 0x80);
      } else {
        ok = PutRaw(p, 1, o, mode);
      }
      ++p;
    } else {
      *o++ = static_cast<char>(b);
      ++p;
    }
    if (!ok) break;
    // Escapes add to the file bytes but not to the text, so the comparison in EndJisLine can see
    // where they stood.
    m_lineFile.append(reinterpret_cast<const char*>(unitStart), static_cast<std::size_t>(p - unitStart));
    m_lineText.append(textStart, static_cast<std::size_t>(o - textStart));
    if (b == '\n') EndJisLine(false);
  }
  // Decode may call Run twice with last set, once for held bytes and once for an empty rest;
  // m_ended keeps the final line from being closed twice.
  if (last && p == end && !m_full && !m_ended) EndJisLine(true);
  return {static_cast<std::size_t>(p - start), static_cast<std::size_t>(o - out)};
}

// A line the way this program would write it needs nothing kept; any other is kept with its
// bytes (JisLines).
void Decoder::EndJisLine(bool last) {
  std::string written;
  std::size_t unencodable = 0;
  JisWriter writer(m_state.jis, m_state.table, written, unencodable);
  writer.SetMode(m_lineMode);
  writer.Write(m_lineText);
  if (last) writer.End();
  // The starting set is part of the key, so equal text that begins in another set is counted
  // separately.
  std::string key(1, static_cast<char>(m_lineMode));
  key += m_lineText;
  // Lines that need nothing kept are counted too. If only the third of three equal lines differs,
  // it is stored with occurrence 2.
  const std::size_t occurrence = m_lineCounts[key]++;
  if (written != m_lineFile) {
    m_state.jis.lines[std::pair(m_lineMode, m_lineText)].push_back({m_lineFile, m_mode, occurrence});
  }
  // The set in force carries over the line break, so the next line is compared from there.
  m_lineMode = m_mode;
  m_ended = last;
  m_lineFile.clear();
  m_lineText.clear();
}

Decoded Decode(Encoding kind, std::string_view file) {
  Decoded result;
  result.state.encoding.kind = kind;
  // One invalid byte can become a two-byte code, so the buffer is sized for the worst case and cut
  // to the written length afterwards.
  result.text.resize(Decoder::MaxOutput(file.size()));
  Decoder decoder(kind, result.state);
  const std::size_t written = decoder.Decode(file, result.text.data(), true);
  if (decoder.Full()) {
    result.text.assign(file);
    // Codes handed out before the table ran full mean nothing in the raw text, so the whole state
    // is dropped with them.
    result.state = CodeState{};
    result.rawFallback = true;
    return result;
  }
  result.text.resize(written);
  result.text.shrink_to_fit();
  return result;
}

}  // namespace zen::encoding
