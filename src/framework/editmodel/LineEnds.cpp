#include "LineEnds.h"

#include "BreakScan.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace zen::edit {

namespace {

LineBreakStyle StyleOf(const BreakKinds& k) {
  if (k.loneLf && !k.pairs && !k.loneCr) return LineBreakStyle::Lf;
  if (k.loneCr && !k.pairs && !k.loneLf) return LineBreakStyle::Cr;
  return LineBreakStyle::CrLf;
}

int Capacity(long long size) { return static_cast<int>(size + GapVector<char>::SuggestedGap(size)); }

// Bytes read and scanned at a time: small enough that the scan finds them in the cache.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;

// Reads the whole source into storage with room left for editing, finding the paragraph
// starts on the way; grows when the source holds more than the hint said.
LargeBuffer ReadAll(const ByteSource& source, std::size_t sizeHint, int& size, BreakScanner& scanner,
                    PositionList& starts) {
  LargeBuffer storage = GapVector<char>::Storage(Capacity(static_cast<long long>(sizeHint)));
  std::size_t done = 0;
  while (true) {
    char* const bytes = GapVector<char>::Values(storage);
    const std::size_t got = source(bytes + done, std::min(kReadPiece, storage.size() - done));
    if (got == 0) break;
    scanner.Scan(std::string_view(bytes + done, got), starts);
    done += got;
    if (done == storage.size()) {  // full: there may be more
      LargeBuffer bigger = GapVector<char>::Storage(Capacity(static_cast<long long>(done) * 2));
      std::memcpy(bigger.data(), storage.data(), done);
      storage = std::move(bigger);
    }
  }
  size = static_cast<int>(done);
  return storage;
}

}  // namespace

NormalizedText ReadNormalized(const ByteSource& source, std::size_t sizeHint) {
  NormalizedText out;
  int size = 0;
  out.paragraphStarts.reserve(1 + sizeHint / 40);
  out.paragraphStarts.push_back(0);
  BreakScanner scanner;
  LargeBuffer storage = ReadAll(source, sizeHint, size, scanner, out.paragraphStarts);
  const std::string_view file(GapVector<char>::Values(storage), static_cast<std::size_t>(size));
  const BreakKinds kinds = scanner.Kinds();
  out.style = StyleOf(kinds);
  if (!kinds.loneLf && !kinds.loneCr) {
    out.bytes = GapVector<char>::Adopt(std::move(storage), size);
    return out;
  }
  const long long lone = LoneBreakCount(file);
  // Lone breaks grow into CR LF: copy into new storage, finding the paragraphs again.
  const long long newSize = static_cast<long long>(size) + lone;
  LargeBuffer converted = GapVector<char>::Storage(Capacity(newSize));
  char* const begin = GapVector<char>::Values(converted);
  char* w = begin;
  out.paragraphStarts.resize(1);
  for (std::size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    if (c == '\r' || c == '\n') {
      *w++ = '\r';
      *w++ = '\n';
      if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
      out.paragraphStarts.push_back(static_cast<int>(w - begin));
    } else {
      *w++ = c;
    }
  }
  out.bytes = GapVector<char>::Adopt(std::move(converted), static_cast<int>(newSize));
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

StyledWriter::StyledWriter(LineBreakStyle style, const ByteSink& sink) : m_style(style), m_sink(sink) {
  if (m_style != LineBreakStyle::CrLf) m_buffer.reserve(1 << 16);
}

StyledWriter::~StyledWriter() { Flush(); }

void StyledWriter::Write(std::string_view piece) {
  if (m_style == LineBreakStyle::CrLf) {
    if (!piece.empty()) m_sink(piece);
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
