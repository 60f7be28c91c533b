// Reading a large file in parts at once: each thread reads its part straight into its place
// in the one storage and scans it for breaks while it is in the cache; the parts' paragraph
// starts are then joined in order. A text already in its storage (decoded from another
// encoding) is scanned in parts the same way. A part's first byte is left to the join, which sees the
// byte before it, so a CR LF split between two parts is one break like any other.
#include <algorithm>
#include <vector>

#include "LineEnds.h"
#include "ReadSteps.h"

namespace zen::edit {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;  // read and scanned at a time

struct Part {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t read = 0;
  BreakScanner scanner;
  PositionList starts;  // after the LFs from begin + 1 on (from 0 for the first part)
};

void Include(BreakKinds& kinds, const BreakKinds& more) {
  kinds.pairs = kinds.pairs || more.pairs;
  kinds.loneLf = kinds.loneLf || more.loneLf;
  kinds.loneCr = kinds.loneCr || more.loneCr;
}

// A part already in memory, scanned where it lies.
void ScanPart(const char* bytes, Part& part) {
  part.starts.reserve(1 + (part.end - part.begin) / 40);
  std::string_view piece(bytes + part.begin, part.end - part.begin);
  if (part.begin > 0 && !piece.empty()) {
    if (piece.front() == '\r') part.scanner.FollowCr();
    piece.remove_prefix(1);
  }
  for (std::size_t at = 0; at < piece.size(); at += kPiece) part.scanner.Scan(piece.substr(at, kPiece), part.starts);
  part.read = part.end - part.begin;
}

void ReadPart(const ByteSourceAt& source, char* bytes, Part& part) {
  part.starts.reserve(1 + (part.end - part.begin) / 40);
  while (part.begin + part.read < part.end) {
    const std::size_t at = part.begin + part.read;
    const std::size_t got = source(bytes + at, std::min(kPiece, part.end - at), at);
    if (got == 0) return;
    std::string_view piece(bytes + at, got);
    if (part.read == 0 && part.begin > 0) {
      if (piece.front() == '\r') part.scanner.FollowCr();
      piece.remove_prefix(1);
    }
    part.read += got;
    part.scanner.Scan(piece, part.starts);
  }
}

// The parts' paragraph starts in order into `starts` (which holds the 0), with the breaks
// whose LF opens a part; the parts are copied at once, each by a thread of its own. Gives
// the kinds of the breaks found, leaving a CR that ends the last part to what follows it.
BreakKinds Join(const std::vector<Part>& parts, const char* bytes, PositionList& starts) {
  std::size_t total = parts.size();
  for (const Part& part : parts) total += part.starts.size();
  int* const room = starts.Room(total + 1);
  std::vector<std::size_t> at(parts.size());  // where each part's starts go in room
  std::size_t filled = 0;
  BreakKinds kinds;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const Part& part = parts[k];
    if (k > 0) {
      const bool afterCr = bytes[part.begin - 1] == '\r';
      if (bytes[part.begin] == '\n') {
        (afterCr ? kinds.pairs : kinds.loneLf) = true;
        room[filled++] = static_cast<int>(part.begin) + 1;
      } else if (afterCr) {
        kinds.loneCr = true;
      }
    }
    at[k] = filled;
    filled += part.starts.size();
    Include(kinds, part.scanner.SettledKinds());
  }
  InParallel(static_cast<int>(parts.size()), [&](int k) {
    const std::span<const int> found = parts[static_cast<std::size_t>(k)].starts.View();
    std::copy(found.begin(), found.end(), room + at[static_cast<std::size_t>(k)]);
  });
  starts.Commit(filled);
  return kinds;
}

// The first paragraph with the most bytes, the list cut into `count` ranges looked at at once.
int LongestParagraph(std::span<const int> starts, int length, int count) {
  const int paragraphs = static_cast<int>(starts.size());
  // The span from a paragraph's start to the next one's, the last ending as if in CR LF.
  const auto span = [&](int p) {
    const auto at = static_cast<std::size_t>(p);
    return (p + 1 < paragraphs ? starts[at + 1] : length + 2) - starts[at];
  };
  std::vector<int> best(static_cast<std::size_t>(count), -1);
  InParallel(count, [&](int k) {
    const int first = static_cast<int>(static_cast<long long>(paragraphs) * k / count);
    const int last = static_cast<int>(static_cast<long long>(paragraphs) * (k + 1) / count);
    int found = -1;
    int most = -1;
    for (int p = first; p < last; ++p) {
      const int s = span(p);
      if (s > most) {
        most = s;
        found = p;
      }
    }
    best[static_cast<std::size_t>(k)] = found;
  });
  int longest = 0;
  for (const int p : best) {
    if (p >= 0 && span(p) > span(longest)) longest = p;
  }
  return longest;
}

NormalizedText WithLongest(NormalizedText text, int threads) {
  text.longestParagraph = LongestParagraph(text.paragraphStarts.View(), text.bytes.Length(), threads);
  return text;
}

// Reads the source in one stream from `offset` on.
ByteSource StreamFrom(const ByteSourceAt& source, std::uint64_t offset) {
  return [&source, offset](char* buffer, std::size_t capacity) mutable {
    const std::size_t got = source(buffer, capacity, offset);
    offset += got;
    return got;
  };
}

}  // namespace

namespace reading {

NormalizedText NormalizeStored(LargeBuffer storage, std::size_t length, long long maxLength, const PartedReading& how) {
  // No more parts than bytes, so that each has its first byte after the one before it.
  const std::size_t wanted = length < how.from ? 1 : static_cast<std::size_t>(how.parts > 0 ? how.parts : Workers());
  const std::size_t count = std::max<std::size_t>(1, std::min(wanted, length));
  const char* const bytes = GapVector<char>::Values(storage);
  std::vector<Part> parts(count);
  for (std::size_t k = 0; k < count; ++k) {
    parts[k].begin = length * k / count;
    parts[k].end = length * (k + 1) / count;
    parts[k].scanner = BreakScanner(static_cast<int>(parts[k].begin + (k > 0 ? 1 : 0)));
  }
  InParallel(static_cast<int>(count), [&](int k) { ScanPart(bytes, parts[static_cast<std::size_t>(k)]); });
  NormalizedText out;
  out.paragraphStarts.push_back(0);
  BreakKinds kinds = Join(parts, bytes, out.paragraphStarts);
  Include(kinds, parts.back().scanner.Kinds());
  if (kinds.loneLf && !kinds.loneCr) {
    ConvertLoneLfs(out, std::move(storage), length, maxLength, static_cast<int>(count));
  } else {
    Finish(out, std::move(storage), length, kinds, maxLength);
  }
  return WithLongest(std::move(out), static_cast<int>(count));
}

}  // namespace reading

NormalizedText ReadNormalizedAt(const ByteSourceAt& source, std::size_t sizeHint, long long maxLength,
                                const PartedReading& how) {
  const auto hint = static_cast<std::size_t>(reading::HintedSize(sizeHint, maxLength));
  const int most = how.parts > 0 ? how.parts : Workers();
  const std::size_t alignment = std::max<std::size_t>(how.alignment, 1);
  const std::size_t partSize = (hint / static_cast<std::size_t>(most) + alignment) / alignment * alignment;
  const std::size_t count = hint == 0 ? 0 : (hint + partSize - 1) / partSize;
  if (hint < how.from || count < 2) return WithLongest(ReadNormalized(StreamFrom(source, 0), sizeHint, maxLength), 1);

  LargeBuffer storage = reading::TextStorage(static_cast<long long>(hint));
  char* const bytes = GapVector<char>::Values(storage);
  std::vector<Part> parts(count);
  for (std::size_t k = 0; k < count; ++k) {
    parts[k].begin = k * partSize;
    parts[k].end = std::min(hint, (k + 1) * partSize);
    parts[k].scanner = BreakScanner(static_cast<int>(parts[k].begin + (k > 0 ? 1 : 0)));
  }
  InParallel(static_cast<int>(count), [&](int k) { ReadPart(source, bytes, parts[static_cast<std::size_t>(k)]); });
  // A file that shrank while it was read: once more in one stream, which takes what is there.
  if (std::any_of(parts.begin(), parts.end(), [](const Part& part) { return part.read < part.end - part.begin; })) {
    storage = LargeBuffer();
    return WithLongest(ReadNormalized(StreamFrom(source, 0), sizeHint, maxLength), 1);
  }

  NormalizedText out;
  out.paragraphStarts.push_back(0);
  BreakKinds kinds = Join(parts, bytes, out.paragraphStarts);
  // Whatever the file holds beyond what it claimed when it was opened.
  Part& last = parts.back();
  std::size_t read = hint;
  reading::ReadRest(StreamFrom(source, hint), storage, read, maxLength, last.scanner, out.paragraphStarts);
  Include(kinds, last.scanner.Kinds());
  if (kinds.loneLf && !kinds.loneCr) {
    reading::ConvertLoneLfs(out, std::move(storage), read, maxLength, static_cast<int>(count));
  } else {
    reading::Finish(out, std::move(storage), read, kinds, maxLength);
  }
  return WithLongest(std::move(out), static_cast<int>(count));
}

}  // namespace zen::edit
