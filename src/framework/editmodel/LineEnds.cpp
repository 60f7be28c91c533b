#include "LineEnds.h"

#include "BreakScan.h"
#include "ReadSteps.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace zen::edit {

namespace {

LineBreakStyle StyleOf(const BreakKinds& k) {
  if (k.loneLf && !k.pairs && !k.loneCr) return LineBreakStyle::Lf;
  if (k.loneCr && !k.pairs && !k.loneLf) return LineBreakStyle::Cr;
  return LineBreakStyle::CrLf;
}

// Bytes read and scanned at a time: small enough that the scan finds them in the cache.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;

}  // namespace

namespace reading {

long long HintedSize(std::size_t sizeHint, long long maxLength) {
  return std::min<long long>(static_cast<long long>(std::min<std::size_t>(sizeHint, LLONG_MAX)), maxLength);
}

LargeBuffer TextStorage(long long size) {
  return GapVector<char>::Storage(static_cast<int>(size + GapVector<char>::SuggestedGap(size)));
}

void ReadRest(const ByteSource& source, LargeBuffer& storage, std::size_t& done, long long maxLength,
              BreakScanner& scanner, PositionList& starts) {
  while (true) {
    char* const bytes = GapVector<char>::Values(storage);
    const std::size_t got = source(bytes + done, std::min(kReadPiece, storage.size() - done));
    if (got == 0) break;
    scanner.Scan(std::string_view(bytes + done, got), starts);
    done += got;
    if (done == storage.size()) {  // full: there may be more
      // One byte past the limit is enough to know the file does not fit.
      const long long held = static_cast<long long>(done);
      if (held > maxLength) throw TextTooLarge();
      LargeBuffer bigger = TextStorage(std::min(held * 2, maxLength + 1));
      std::memcpy(bigger.data(), storage.data(), done);
      storage = std::move(bigger);
    }
  }
}

void Finish(NormalizedText& out, LargeBuffer storage, std::size_t read, const BreakKinds& kinds, long long maxLength) {
  CheckTextLength(static_cast<long long>(read), maxLength);
  const int size = static_cast<int>(read);
  const std::string_view file(GapVector<char>::Values(storage), read);
  out.style = StyleOf(kinds);
  if (!kinds.loneLf && !kinds.loneCr) {
    out.bytes = GapVector<char>::Adopt(std::move(storage), size);
    return;
  }
  const long long loneCount = LoneBreakCount(file);
  // Lone breaks grow into CR LF: copy into new storage, finding the paragraphs again and
  // noting the kind of every break.
  const long long newSize = static_cast<long long>(size) + loneCount;
  CheckTextLength(newSize, maxLength);
  LargeBuffer converted = TextStorage(newSize);
  char* const begin = GapVector<char>::Values(converted);
  char* w = begin;
  out.paragraphStarts.resize(1);
  std::vector<BreakMark> lone;  // the breaks that were not CR LF, in order
  long long counts[3] = {0, 0, 0};  // CR LF, LF, CR
  for (std::size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    if (c == '\r' || c == '\n') {
      LineBreakStyle kind = c == '\n' ? LineBreakStyle::Lf : LineBreakStyle::Cr;
      if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
        kind = LineBreakStyle::CrLf;
        ++i;
      } else {
        lone.push_back({static_cast<int>(w - begin), kind});
      }
      ++counts[static_cast<int>(kind)];
      *w++ = '\r';
      *w++ = '\n';
      out.paragraphStarts.push_back(static_cast<int>(w - begin));
    } else {
      *w++ = c;
    }
  }
  out.bytes = GapVector<char>::Adopt(std::move(converted), static_cast<int>(newSize));
  // The most common kind is the style; on a tie, CR LF.
  out.style = LineBreakStyle::CrLf;
  if (counts[1] > counts[0] && counts[1] > counts[2]) out.style = LineBreakStyle::Lf;
  if (counts[2] > counts[0] && counts[2] > counts[1]) out.style = LineBreakStyle::Cr;
  if (out.style == LineBreakStyle::CrLf) {
    out.marks = std::move(lone);
    return;
  }
  // Every break not of the style is marked, the pairs among them too.
  std::size_t next = 0;
  for (std::size_t p = 1; p < out.paragraphStarts.size(); ++p) {
    const int at = out.paragraphStarts[p] - 2;
    LineBreakStyle kind = LineBreakStyle::CrLf;
    if (next < lone.size() && lone[next].position == at) kind = lone[next++].kind;
    if (kind != out.style) out.marks.push_back({at, kind});
  }
}

}  // namespace reading

NormalizedText ReadNormalized(const ByteSource& source, std::size_t sizeHint, long long maxLength) {
  const long long hint = reading::HintedSize(sizeHint, maxLength);
  NormalizedText out;
  out.paragraphStarts.reserve(1 + static_cast<std::size_t>(hint) / 40);
  out.paragraphStarts.push_back(0);
  BreakScanner scanner;
  LargeBuffer storage = reading::TextStorage(hint);
  std::size_t read = 0;
  reading::ReadRest(source, storage, read, maxLength, scanner, out.paragraphStarts);
  reading::Finish(out, std::move(storage), read, scanner.Kinds(), maxLength);
  return out;
}

NormalizedText NormalizeFile(std::string_view file) {
  std::size_t offset = 0;
  return ReadNormalized(
      [&](char* buffer, std::size_t capacity) {
        const std::size_t n = std::min(capacity, file.size() - offset);
        std::memcpy(buffer, file.data() + offset, n);
        offset += n;
        return n;
      },
      file.size());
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

StyledWriter::StyledWriter(LineBreakStyle style, const ByteSink& sink, std::span<const BreakMark> marks, int start)
    : m_style(style), m_sink(sink), m_marks(marks), m_offset(start) {
  m_nextMark = static_cast<std::size_t>(
      std::lower_bound(marks.begin(), marks.end(), start, [](const BreakMark& m, int p) { return m.position < p; }) -
      marks.begin());
  if (m_style != LineBreakStyle::CrLf || !m_marks.empty()) m_buffer.reserve(1 << 16);
}

StyledWriter::~StyledWriter() { Flush(); }

void StyledWriter::Write(std::string_view piece) {
  while (!piece.empty()) {
    const long long next = m_nextMark < m_marks.size() ? m_marks[m_nextMark].position : -1;
    if (next < 0 || m_offset < next) {
      // Up to the next marked break, in the style.
      const std::size_t n = next < 0 ? piece.size() : std::min<std::size_t>(piece.size(), static_cast<std::size_t>(next - m_offset));
      WriteInStyle(piece.substr(0, n));
      piece.remove_prefix(n);
      m_offset += static_cast<long long>(n);
      continue;
    }
    // The CR or the LF of a marked break (the two may lie in different pieces).
    const LineBreakStyle kind = m_marks[m_nextMark].kind;
    const bool cr = m_offset == next;
    if (cr ? kind != LineBreakStyle::Lf : kind != LineBreakStyle::Cr) Append(piece.front());
    if (!cr) ++m_nextMark;
    piece.remove_prefix(1);
    ++m_offset;
  }
}

void StyledWriter::Append(char c) {
  if (m_buffer.size() >= (1 << 16)) Flush();
  m_buffer += c;
}

void StyledWriter::WriteInStyle(std::string_view piece) {
  if (piece.empty()) return;
  if (m_style == LineBreakStyle::CrLf) {
    Flush();
    m_sink(piece);
    return;
  }
  // Every break in the control is CR LF, so dropping one byte of each pair gives the style.
  const char drop = m_style == LineBreakStyle::Lf ? '\r' : '\n';
  while (!piece.empty()) {
    const std::size_t cut = piece.find(drop);
    const std::string_view keep = piece.substr(0, cut);
    if (m_buffer.size() + keep.size() > (1 << 16)) Flush();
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
