/*
 * Turns CP932 text that arrives in pieces into the file's encoding, gathering output in m_out and
 * passing it to the sink in chunks. Write chooses the route: CP932 is copied, ISO-2022-JP is
 * collected into lines for WriteJisLine, and the other encodings go through EncodeRun, which has
 * quick ways for ASCII and UTF-8 and otherwise hands characters to EncodePair or EncodeSingle.
 * What a piece leaves incomplete waits in m_carry, so pieces must come in order and Finish must
 * come last.
 */
#include "Encode.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DocumentMap.h"
#include "DocumentText.h"
#include "JisWriter.h"
#include "Utf8.h"

namespace zen::encoding {
namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;

void AppendUnit(std::string& out, unsigned unit, bool little) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += little ? low : high;
  out += little ? high : low;
}

void AppendUtf16(std::string& out, char32_t c, bool little) {
  if (c < 0x10000) {
    AppendUnit(out, c, little);
  } else {
    // Above the BMP a surrogate pair is written, high half first in either byte order: U+1F600
    // leaves 0xF600, giving D83D and DE00.
    AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10), little);
    AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), little);
  }
}

// The UTF-8 bytes of every document character that CP932 itself holds both ways (a single
// byte or a pair, by its value), for the UTF-8 writer's inner loop; length 0 for one that
// goes the long way (a code of the table, a lead byte on its own, a byte that is none).
struct Utf8Form {
  // Three bytes are enough because the table's characters all lie in the BMP.
  char bytes[3];
  std::uint8_t length;
};

const Utf8Form* Utf8Forms() {
  static const std::vector<Utf8Form> forms = [] {
    std::vector<Utf8Form> table(0x10000, Utf8Form{{0, 0, 0}, 0});
    const auto put = [&table](std::uint16_t value, char32_t c) {
      std::string bytes;
      utf8::Append(bytes, c);
      Utf8Form& form = table[value];
      form.length = static_cast<std::uint8_t>(bytes.size());
      std::memcpy(form.bytes, bytes.data(), bytes.size());
    };
    for (unsigned b = 0; b < 0x80; ++b) put(static_cast<std::uint16_t>(b), b);
    for (unsigned b = 0x80; b < 0x100; ++b) {
      const char16_t u = cp932::IsLeadByte(static_cast<unsigned char>(b)) ? docmap::kNoChar : docmap::SingleToUnicode(static_cast<unsigned char>(b));
      if (u != docmap::kNoChar) put(static_cast<std::uint16_t>(b), u);
    }
    // Pairs in the code table's areas read as kNoChar and keep length 0, which sends them to
    // EncodePair and its table lookup.
    for (unsigned pair = 0x8100; pair < 0x10000; ++pair) {
      const char16_t u = docmap::PairToUnicode(static_cast<std::uint16_t>(pair));
      if (u != docmap::kNoChar) put(static_cast<std::uint16_t>(pair), u);
    }
    return table;
  }();
  return forms.data();
}

}  // namespace

// State and sink are held by reference and must outlive the encoder, including its destructor,
// which may still call the sink.
Encoder::Encoder(const CodeState& state, const ByteSink& sink) : m_state(state), m_sink(sink) {
  m_out.reserve(kChunk + 64);
  if (m_state.encoding.bom) m_out += ByteOrderMark(m_state.encoding.kind);
}

// Destructors are noexcept by default, so an exception from the sink here would end the program. A
// caller whose sink can throw should call Finish itself first.
Encoder::~Encoder() { Finish(); }

// The sink gets a view of m_out, which is cleared right after the call, so it has to use or copy
// the bytes before returning. It is not called with an empty view.
void Encoder::Flush(bool always) {
  if (m_out.size() >= kChunk || (always && !m_out.empty())) {
    m_sink(m_out);
    m_out.clear();
  }
}

void Encoder::PutUnencodable() {
  // The UTF-16 forms need explicit lengths, since a zero byte would otherwise end the literal.
  m_out += m_state.encoding.kind == Encoding::Utf16Le ? std::string_view("?\0", 2)
           : m_state.encoding.kind == Encoding::Utf16Be ? std::string_view("\0?", 2)
                                                        : std::string_view("?");
  ++m_unencodable;
}

void Encoder::EncodeUnicode(char32_t c) {
  switch (m_state.encoding.kind) {
    case Encoding::Utf8: utf8::Append(m_out, c); return;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: AppendUtf16(m_out, c, m_state.encoding.kind == Encoding::Utf16Le); return;
    case Encoding::EucJp: {
      if (c < 0x80) {
        m_out += static_cast<char>(c);
        return;
      }
      const docmap::Jis jis = docmap::UnicodeToJis(c);
      if (jis.row == 0) break;
      // EUC-JP marks set 2 with 0x8E and set 1 with 0x8F, while set 0 has no prefix: row 16, cell
      // 1 becomes B0 A1.
      if (jis.set == 2) m_out += '\x8E';
      if (jis.set == 1) m_out += '\x8F';
      if (jis.set != 2) m_out += static_cast<char>(0xA0 + jis.row);
      m_out += static_cast<char>(0xA0 + jis.cell);
      return;
    }
    default: break;
  }
  PutUnencodable();
}

void Encoder::EncodePair(std::uint16_t pair) {
  if (m_state.encoding.kind == Encoding::EucJp) {
    // EUC-JP goes by place, not by character: 0x81E0 and 0x8790 share U+2252 and would become the
    // same bytes if sent through Unicode.
    const docmap::Jis jis = docmap::PairToJis(pair);
    if (jis.row != 0) {
      if (jis.set == 1) m_out += '\x8F';
      m_out += static_cast<char>(0xA0 + jis.row);
      m_out += static_cast<char>(0xA0 + jis.cell);
      return;
    }
  } else {
    const char16_t u = docmap::PairToUnicode(pair);
    if (u != docmap::kNoChar) {
      EncodeUnicode(u);
      return;
    }
  }
  // Reached by pairs with no direct form. A raw entry gives back its stored bytes unchanged; any
  // other entry's character is encoded like ordinary text and can still end as "?".
  if (const CodeTable::Entry* entry = m_state.table.Lookup(pair)) {
    if (entry->IsRaw()) {
      m_out += entry->raw;
    } else {
      EncodeUnicode(entry->character);
    }
    return;
  }
  PutUnencodable();
}

void Encoder::EncodeSingle(unsigned char b) {
  if (b < 0x80) {
    EncodeUnicode(b);
    return;
  }
  if (m_state.encoding.kind == Encoding::EucJp && b >= 0xA1 && b <= 0xDF) {
    m_out += '\x8E';
    m_out += static_cast<char>(b);
    return;
  }
  const char16_t u = cp932::IsLeadByte(b) ? docmap::kNoChar : docmap::SingleToUnicode(b);
  // In EUC-JP, ASCII and half-width katakana have already returned, so other single bytes count as
  // unencodable.
  if (u != docmap::kNoChar && m_state.encoding.kind != Encoding::EucJp) {
    EncodeUnicode(u);
  } else {
    PutUnencodable();
  }
}

void Encoder::EncodeRun(std::string_view text, bool final) {
  const bool asciiSame = m_state.encoding.kind == Encoding::Utf8 || m_state.encoding.kind == Encoding::EucJp;
  const Utf8Form* const utf8Forms = m_state.encoding.kind == Encoding::Utf8 ? Utf8Forms() : nullptr;
  // What the quick ways write (ASCII eight bytes at a time, CP932's own characters in UTF-8
  // from the table) is gathered here and moved on a block at a time.
  constexpr std::size_t kStage = 4096;
  char staged[kStage + 8];
  std::size_t used = 0;
  const auto unstage = [&] {
    m_out.append(staged, used);
    used = 0;
    Flush();
  };
  for (std::size_t i = 0; i < text.size();) {
    // Checked before each write: at most 4095 bytes are then in use, so an eight-byte copy fits in
    // the slack.
    if (used >= kStage) unstage();
    // ASCII is the same bytes in UTF-8 and EUC-JP: the bytes before the first that is not.
    if (asciiSame && i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      // The position is always at a character's start, and a lead byte has its high bit set, so
      // the run stops before it and a trail such as 0x5C is not taken for ASCII.
      const std::uint64_t high = word & 0x8080808080808080ull;
      // On a little-endian machine the lowest set bit belongs to the first non-ASCII byte: after
      // three ASCII bytes it is bit 31, and 31 / 8 = 3. All eight are copied, but only three are
      // counted, and later writes cover the rest.
      const std::size_t ascii = high == 0 ? 8 : std::endian::native == std::endian::little ? std::countr_zero(high) / 8 : 0;
      if (ascii > 0) {
        std::memcpy(staged + used, &word, 8);  // the room has slack for all eight
        used += ascii;
        i += ascii;
        continue;
      }
    }
    const DocumentChar c = DocumentCharAt(text, i);
    if (utf8Forms && !c.lone && utf8Forms[c.value].length != 0) {
      const Utf8Form& form = utf8Forms[c.value];
      std::memcpy(staged + used, form.bytes, sizeof form.bytes);  // the room has slack for it
      used += form.length;
      i += c.length;
      continue;
    }
    // The calls below append to m_out directly, so staged bytes must go out first to keep the
    // order.
    unstage();
    if (c.length == 2) {
      EncodePair(c.value);
    } else if (c.lone && !final && i + 1 == text.size()) {
      m_carry.assign(1, text[i]);  // its trail may start the next piece
    } else if (c.lone) {
      PutUnencodable();
    } else {
      EncodeSingle(static_cast<unsigned char>(c.value));
    }
    i += c.length;
    Flush();
  }
  unstage();
}

void Encoder::WriteJisLine(std::string_view line, bool last) {
  // An unedited line that the file wrote otherwise than this program would: its own bytes.
  const auto key = std::pair(m_jisMode, std::string(line));
  const auto kept = m_state.jis.lines.find(key);
  const JisLines::Original* original = nullptr;
  if (kept != m_state.jis.lines.end()) {
    // Counts from 0 how often this line has come up. If only occurrence 2 was kept, the first two
    // go through the writer and the third gets its own bytes. The search needs the kept list in
    // ascending order of occurrence.
    const std::size_t occurrence = m_jisUses[key]++;
    const auto it = std::lower_bound(kept->second.begin(), kept->second.end(), occurrence,
                                     [](const JisLines::Original& o, std::size_t k) { return o.occurrence < k; });
    if (it != kept->second.end() && it->occurrence == occurrence) original = &*it;
  }
  if (original) {
    m_out += original->bytes;
    // The next line starts in the mode these bytes end in, which affects both its key and its
    // escape sequences.
    m_jisMode = original->endMode;
  } else {
    JisWriter writer(m_state.jis, m_state.table, m_out, m_unencodable);
    writer.SetMode(m_jisMode);
    writer.Write(line);
    if (last) writer.End();
    m_jisMode = writer.Mode();
  }
  Flush();
}

void Encoder::Write(std::string_view piece) {
  if (m_state.encoding.kind == Encoding::Cp932) {
    m_out += piece;
    Flush();
    return;
  }
  if (m_state.encoding.kind == Encoding::Iso2022Jp) {
    // Line by line, so that each can be matched against the file's own lines.
    while (!piece.empty()) {
      const std::size_t lf = piece.find('\n');
      if (lf == std::string_view::npos) {
        m_carry += piece;
        return;
      }
      m_carry += piece.substr(0, lf + 1);
      piece.remove_prefix(lf + 1);
      WriteJisLine(m_carry, false);
      m_carry.clear();
    }
    return;
  }
  if (!m_carry.empty()) {
    if (piece.empty()) return;
    // One byte is enough to settle the held lead. Every CP932 lead value is also a valid trail, so
    // a following lead byte completes the pair and the joined text leaves nothing new in m_carry.
    m_carry += piece.front();
    piece.remove_prefix(1);
    const std::string joined = std::move(m_carry);
    m_carry.clear();
    EncodeRun(joined, false);
  }
  EncodeRun(piece, false);
}

void Encoder::Finish() {
  if (m_finished) return;
  // Set before any output, so if the sink throws, the destructor does not try again.
  m_finished = true;
  if (m_state.encoding.kind == Encoding::Iso2022Jp) {
    // Runs even with an empty carry, because the writer's End may still have to return to ASCII.
    WriteJisLine(m_carry, true);
  } else if (!m_carry.empty()) {
    const std::string held = std::move(m_carry);
    m_carry.clear();
    EncodeRun(held, true);
  }
  Flush(true);
}

std::string Encode(std::string_view text, const CodeState& state, std::size_t* unencodable) {
  std::string out;
  out.reserve(text.size() + text.size() / 2 + 8);
  const ByteSink sink = [&out](std::string_view piece) { out += piece; };
  Encoder encoder(state, sink);
  encoder.Write(text);
  // Must precede both the count and the return, as the encoder's destructor runs too late to
  // supply the tail of either.
  encoder.Finish();
  if (unencodable) *unencodable = encoder.Unencodable();
  return out;
}

}  // namespace zen::encoding
