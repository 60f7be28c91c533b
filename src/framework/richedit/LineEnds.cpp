/*
 * Converts between the line breaks of outside text and the CR LF pairs the control holds. On
 * reading, a survey counts the breaks by kind, which settles the file's style and whether its
 * bytes can be copied whole; otherwise a second pass rewrites each break and collects the
 * paragraph starts again. On writing, StyledWriter takes the text in pieces, drops one byte of
 * each pair where the style asks for it, and buffers the result until it is flushed or destroyed.
 */
#include "LineEnds.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace zen::edit {

namespace {

struct BreakCounts {
  long long pairs = 0;     // CR LF
  long long loneLf = 0;
  long long loneCr = 0;
};

const char* FindByte(const char* p, const char* end, char byte) {
  return static_cast<const char*>(std::memchr(p, byte, static_cast<std::size_t>(end - p)));
}

// Counts the breaks and, when the text needs no conversion, collects the paragraph starts.
BreakCounts Survey(std::string_view text, std::vector<int>& starts) {
  // For "a\r\nb\nc" this gives one pair, one lone LF and the starts 3 and 5.
  BreakCounts counts;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; (p = FindByte(p, end, '\n')) != nullptr; ++p) {
    if (p > begin && p[-1] == '\r') {
      ++counts.pairs;
    } else {
      ++counts.loneLf;
    }
    // Only an LF yields a start. Lone CRs are missed here, but a text that has any is converted
    // and its starts are collected anew.
    starts.push_back(static_cast<int>(p - begin) + 1);
  }
  long long crs = 0;
  for (const char* p = begin; (p = FindByte(p, end, '\r')) != nullptr; ++p) ++crs;
  // Each pair holds exactly one CR, so the CRs left over stand alone.
  counts.loneCr = crs - counts.pairs;
  return counts;
}

// Mixed breaks, and a text without any, count as CR LF.
LineBreakStyle StyleOf(const BreakCounts& c) {
  if (c.loneLf > 0 && c.pairs == 0 && c.loneCr == 0) return LineBreakStyle::Lf;
  if (c.loneCr > 0 && c.pairs == 0 && c.loneLf == 0) return LineBreakStyle::Cr;
  return LineBreakStyle::CrLf;
}

}  // namespace

NormalizedText NormalizeFile(std::string_view file) {
  NormalizedText out;
  out.paragraphStarts.reserve(1 + file.size() / 40);
  out.paragraphStarts.push_back(0);
  const BreakCounts counts = Survey(file, out.paragraphStarts);
  out.style = StyleOf(counts);

  // Each lone break grows by one byte when it becomes a pair.
  const long long lone = counts.loneLf + counts.loneCr;
  const long long size = static_cast<long long>(file.size()) + lone;
  const int capacity = static_cast<int>(size + GapVector<char>::SuggestedGap(size));
  auto body = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(capacity));
  if (lone == 0) {
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!file.empty()) std::memcpy(body.get(), file.data(), file.size());
  } else {
    // The surveyed starts are offsets into the unconverted file, so only the leading 0 is kept.
    out.paragraphStarts.resize(1);
    char* w = body.get();
    for (std::size_t i = 0; i < file.size(); ++i) {
      const char c = file[i];
      if (c == '\r' || c == '\n') {
        *w++ = '\r';
        *w++ = '\n';
        // Steps over the LF of a pair, which would otherwise count as a second break.
        if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
        out.paragraphStarts.push_back(static_cast<int>(w - body.get()));
      } else {
        *w++ = c;
      }
    }
  }
  out.bytes = GapVector<char>::Adopt(std::move(body), static_cast<int>(size), capacity);
  return out;
}

bool NeedsNormalizing(std::string_view text) {
  for (std::size_t i = text.find_first_of("\r\n"); i != std::string_view::npos;
       i = text.find_first_of("\r\n", i + 1)) {
    if (text[i] == '\n') return true;  // an LF not consumed as part of a pair
    if (i + 1 >= text.size() || text[i + 1] != '\n') return true;
    ++i;
  }
  return false;
}

std::string NormalizeBreaks(std::string_view text) {
  if (!NeedsNormalizing(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

StyledWriter::StyledWriter(LineBreakStyle style, const ByteSink& sink) : m_style(style), m_sink(sink) {
  if (m_style != LineBreakStyle::CrLf) m_buffer.reserve(1 << 16);
}

// The sink may be called one last time here, so whatever it writes to must still exist.
StyledWriter::~StyledWriter() { Flush(); }

void StyledWriter::Write(std::string_view piece) {
  if (m_style == LineBreakStyle::CrLf) {
    if (!piece.empty()) m_sink(piece);
    return;
  }
  // Every break in the control is CR LF, so dropping one byte of each pair gives the style.
  const char drop = m_style == LineBreakStyle::Lf ? '\r' : '\n';
  while (!piece.empty()) {
    // With style Lf, "a\r\nb" is kept as "a" and then "\nb". Only one byte is looked for, so a
    // pair split between two calls comes out right too.
    const std::size_t cut = piece.find(drop);
    const std::string_view keep = piece.substr(0, cut);
    if (m_buffer.size() + keep.size() > (1 << 16)) Flush();
    // A run this long has already forced the flush above, so sending it directly keeps the order.
    if (keep.size() > (1 << 16)) {
      m_sink(keep);
    } else {
      m_buffer += keep;
    }
    if (cut == std::string_view::npos) break;
    piece.remove_prefix(cut + 1);
  }
}

void StyledWriter::Flush() {
  if (!m_buffer.empty()) m_sink(m_buffer);
  m_buffer.clear();
}

}  // namespace zen::edit
