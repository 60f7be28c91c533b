#include "FileScan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "FileText.h"
#include "framework/base/Descriptor.h"
#include "framework/base/Cp932.h"
#include "framework/editmodel/LineScan.h"
#include "framework/encoding/Unicode.h"

namespace zen::filesearch {

namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::size_t kLongestLine = std::size_t{32} << 20;
constexpr std::size_t kBinaryProbe = std::size_t{64} << 10;

// Reads up to `want` bytes, fewer only at the file's end; -1 on a failure.
long long ReadFully(int fd, char* out, std::size_t want) {
  std::size_t got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd, out + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(got);
}

// Where the last whole line of the text ends (past its break), or 0 when no line is whole. A
// CR as the last byte may be the first half of a CR LF: it waits for the next piece.
std::size_t WholeLines(std::string_view text) {
  const std::size_t lf = text.rfind('\n');
  if (lf != std::string_view::npos) return lf + 1;
  const std::size_t cr = text.size() > 1 ? text.rfind('\r', text.size() - 2) : std::string_view::npos;
  return cr == std::string_view::npos ? 0 : cr + 1;
}

// The characters of text[from, to), both on character boundaries.
int Characters(std::string_view text, int from, int to) {
  int count = 0;
  for (auto p = static_cast<std::size_t>(from); p < static_cast<std::size_t>(to); p += cp932::CharLength(text, p)) {
    ++count;
  }
  return count;
}

// The line [start, end) as shown: cut to kShownLineBytes at a character boundary.
std::string ShownLine(std::string_view text, int start, int end) {
  if (static_cast<std::size_t>(end - start) <= kShownLineBytes) {
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  }
  auto p = static_cast<std::size_t>(start);
  const std::size_t limit = std::min(static_cast<std::size_t>(end), p + kShownLineBytes);
  while (p < limit) {
    const std::size_t length = cp932::CharLength(text, p);
    if (p + length > limit) break;
    p += length;
  }
  return std::string(text.substr(static_cast<std::size_t>(start), p - static_cast<std::size_t>(start)));
}

}  // namespace

FileScanner::FileScanner(const Query& query, const DecoderFor& decoderFor) : m_query(query), m_decoderFor(decoderFor) {}

void FileScanner::Prepare() {
  const encoding::CodeTable* codes = Codes();
  FileText text = TextInFile(m_query, codes);
  m_whole = text.whole;
  m_codesSeen = codes ? codes->Size() : 0;
  if ((m_plain || m_regex) && text.bytes == m_bytes && text.lacking == m_lacking) return;
  m_bytes = std::move(text.bytes);
  m_lacking = std::move(text.lacking);
  m_plain.reset();
  m_regex.reset();
  if (m_query.regex) {
    m_regex.emplace(m_bytes, m_query.matchCase, m_lacking);
  } else {
    m_plain.emplace(m_bytes, m_query.matchCase, false);
  }
}

FileOutcome FileScanner::Search(const WalkEntry& entry, const std::function<void(std::vector<Hit>&&)>& take,
                                const std::stop_token& stop) {
  FileOutcome outcome;
  const auto skip = [&](SkipReason reason, int error = 0) {
    outcome.skipped = Skipped{entry.path, reason, error};
    return outcome;
  };
  // Never blocks (a FIFO put in the file's place opens at once, and is then seen for what it
  // is), and never follows a link put in the place of a file.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (entry.viaLink ? 0 : O_NOFOLLOW);
  const Descriptor file(::open(entry.path.c_str(), flags));
  if (file.Get() < 0) return skip(errno == ELOOP ? SkipReason::NotAFile : SkipReason::Unreadable, errno);
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0) return skip(SkipReason::Unreadable, errno);
  if (!S_ISREG(st.st_mode)) return skip(SkipReason::NotAFile);
  ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);

  m_text.clear();
  m_decoder.reset();
  m_line = 1;
  auto left = static_cast<unsigned long long>(st.st_size);  // what grows meanwhile is not read
  std::size_t unbroken = 0;  // bytes at the text's start known to hold no break
  for (bool first = true, end = false; !end; first = false) {
    if (stop.stop_requested()) {
      outcome.cancelled = true;
      return outcome;
    }
    const std::size_t want = static_cast<std::size_t>(std::min<unsigned long long>(kPieceBytes, left));
    std::size_t got = 0;
    int error = 0;
    if (!ReadPiece(file.Get(), want, want == left, &got, &error)) return skip(SkipReason::Unreadable, error);
    left -= got;
    end = got < want || left == 0;
    if (first) {
      if (m_decoderFor) {
        const std::string_view head = std::string_view(m_text).substr(0, kDetectionBytes);
        m_decoder = m_decoderFor(head, end && m_text.size() <= kDetectionBytes);
      }
      if (m_decoder) {
        m_raw = std::move(m_text);
        m_text.clear();
        m_decoder->Decode(m_raw, end, m_text);
      }
      if (std::memchr(m_text.data(), '\0', std::min(m_text.size(), kBinaryProbe))) return skip(SkipReason::Binary);
      Prepare();
    }
    // The text carried over holds no break: its first line ends in the new piece at the
    // earliest.
    unbroken = static_cast<std::size_t>(edit::FindBreak(m_text, static_cast<int>(unbroken)));
    if (unbroken > kLongestLine) return skip(SkipReason::TooLarge);
    const std::size_t whole = end ? m_text.size() : WholeLines(m_text);
    if (whole == 0) continue;
    // Codes the piece brought may be the query's characters.
    if (const encoding::CodeTable* codes = Codes(); !m_whole && codes && codes->Size() != m_codesSeen) Prepare();
    if (!SearchBlock(std::string_view(m_text).substr(0, whole), entry.path, outcome, take, stop)) return outcome;
    m_text.erase(0, whole);
    unbroken = 0;
  }
  return outcome;
}

bool FileScanner::ReadPiece(int fd, std::size_t want, bool last, std::size_t* got, int* error) {
  // Straight into the text when it is searched as it is; through m_raw when it is decoded.
  std::string& into = m_decoder ? m_raw : m_text;
  const std::size_t at = m_decoder ? 0 : m_text.size();
  into.resize(at + want);
  const long long n = ReadFully(fd, into.data() + at, want);
  if (n < 0) {
    *error = errno;
    return false;
  }
  into.resize(at + static_cast<std::size_t>(n));
  *got = static_cast<std::size_t>(n);
  if (m_decoder) m_decoder->Decode(m_raw, last || *got < want, m_text);
  return true;
}

bool FileScanner::SearchBlock(std::string_view block, const std::string& path, FileOutcome& outcome,
                              const std::function<void(std::vector<Hit>&&)>& take, const std::stop_token& stop) {
  m_countedTo = 0;
  m_lineStart = -1;
  std::vector<Hit> hits;
  bool more = true;
  if (m_plain) {
    const int length = m_plain->PatternLength();
    // A text with a character this file has no bytes for (yet) is nowhere in it.
    if (m_whole) {
      for (const int at : m_plain->FindAll(block, 0)) Place(block, at, length, path, hits);
    }
  } else {
    const edit::RegexResult found = m_regex->FindAll(block, 0, stop);
    for (const edit::RegexMatch& m : found.matches) Place(block, m.Position(), m.Length(), path, hits);
    if (found.cancelled) {
      outcome.cancelled = true;
      more = false;
    } else if (!found.stopped.empty()) {
      outcome.skipped = Skipped{path, SkipReason::PatternLimit, 0};
      outcome.limitMessage = found.stopped;
      more = false;
    }
  }
  m_line += static_cast<int>(edit::CountBreaks(block, static_cast<std::size_t>(m_countedTo), block.size()));
  outcome.matches += static_cast<long long>(hits.size());
  if (!hits.empty()) take(std::move(hits));
  return more;
}

void FileScanner::Place(std::string_view block, int at, int length, const std::string& path, std::vector<Hit>& hits) {
  const auto breaks = edit::CountBreaks(block, static_cast<std::size_t>(m_countedTo), static_cast<std::size_t>(at));
  m_line += static_cast<int>(breaks);
  m_countedTo = at;
  if (breaks > 0 || m_lineStart < 0) {
    // A new line: its columns are counted from its start.
    m_lineStart = edit::LineStartOf(block, at);
    m_lineEnd = edit::FindBreak(block, at);
    m_walkedTo = m_lineStart;
    m_walkedColumn = 1;
  }
  m_walkedColumn += Characters(block, m_walkedTo, at);
  m_walkedTo = at;
  Hit hit;
  hit.path = path;
  hit.line = m_line;
  hit.column = m_walkedColumn;
  hit.length = Characters(block, at, at + length);
  hit.text = ShownLine(block, m_lineStart, m_lineEnd);
  // The file's own codes mean nothing beyond it: such a line goes out as its characters.
  if (const encoding::CodeTable* codes = Codes(); codes && codes->Size() > 0) {
    hit.text = encoding::ToUtf8(hit.text, codes);
    hit.utf8 = true;
  }
  hits.push_back(std::move(hit));
}

}  // namespace zen::filesearch
