// Turning the lone LFs of a large file (one written on Unix, say) into CR LF at memory speed:
// the LFs are known from the scan, so the text between them is copied in runs, and ranges of
// paragraphs are converted at once, each knowing from a first count how far its bytes move.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "ReadSteps.h"
#include "TextLimit.h"

namespace zen::edit::reading {

void ConvertLoneLfs(NormalizedText& out, LargeBuffer storage, std::size_t read, long long maxLength, int threads) {
  CheckTextLength(static_cast<long long>(read), maxLength);
  const char* const file = GapVector<char>::Values(storage);
  const std::span<int> starts = out.paragraphStarts.Edit();  // 0, then the position after each LF
  const std::size_t breaks = starts.size() - 1;
  const auto ranges = static_cast<std::size_t>(std::max(threads, 1));
  // Range k holds the breaks first(k) to first(k + 1) - 1, counted from 1.
  const auto first = [&](std::size_t k) { return 1 + breaks * k / ranges; };
  const auto lone = [&](std::size_t i) {
    const auto lf = static_cast<std::size_t>(starts[i]) - 1;
    return lf == 0 || file[lf - 1] != '\r';
  };
  std::vector<long long> shift(ranges + 1, 0);  // lone LFs before each range
  std::vector<int> from(ranges);                // where each range's bytes start in the file
  for (std::size_t k = 0; k < ranges; ++k) from[k] = starts[first(k) - 1];
  InParallel(static_cast<int>(ranges), [&](int k) {
    const auto range = static_cast<std::size_t>(k);
    long long count = 0;
    for (std::size_t i = first(range); i < first(range + 1); ++i) count += lone(i) ? 1 : 0;
    shift[range + 1] = count;
  });
  std::partial_sum(shift.begin(), shift.end(), shift.begin());
  const long long loneCount = shift[ranges];
  const long long newSize = static_cast<long long>(read) + loneCount;
  CheckTextLength(newSize, maxLength);
  // The most common kind is the style (on a tie CR LF); the breaks of the other kind are marked.
  const auto pairs = static_cast<long long>(breaks) - loneCount;
  out.style = loneCount > pairs ? LineBreakStyle::Lf : LineBreakStyle::CrLf;
  const bool markLone = out.style == LineBreakStyle::CrLf;

  LargeBuffer converted = TextStorage(newSize);
  char* const text = GapVector<char>::Values(converted);
  std::vector<std::vector<BreakMark>> marks(ranges);
  InParallel(static_cast<int>(ranges), [&](int k) {
    const auto range = static_cast<std::size_t>(k);
    long long moved = shift[range];
    auto pos = static_cast<std::size_t>(from[range]);
    const auto copy = [&](std::size_t end) {
      std::memcpy(text + pos + static_cast<std::size_t>(moved), file + pos, end - pos);
      pos = end;
    };
    std::vector<BreakMark>& found = marks[range];
    for (std::size_t i = first(range); i < first(range + 1); ++i) {
      const auto lf = static_cast<std::size_t>(starts[i]) - 1;
      if (lone(i)) {
        copy(lf);
        const auto cr = static_cast<std::size_t>(static_cast<long long>(lf) + moved);
        text[cr] = '\r';
        text[cr + 1] = '\n';
        if (markLone) found.push_back({static_cast<int>(cr), LineBreakStyle::Lf});
        ++moved;
        pos = lf + 1;
      } else {
        copy(lf + 1);
        if (!markLone) found.push_back({static_cast<int>(static_cast<long long>(lf) - 1 + moved), LineBreakStyle::CrLf});
      }
      starts[i] = static_cast<int>(static_cast<long long>(lf) + 1 + moved);
    }
    if (range + 1 == ranges) copy(read);
  });
  for (std::vector<BreakMark>& found : marks) out.marks.insert(out.marks.end(), found.begin(), found.end());
  out.bytes = GapVector<char>::Adopt(std::move(converted), static_cast<int>(newSize));
}

}  // namespace zen::edit::reading
