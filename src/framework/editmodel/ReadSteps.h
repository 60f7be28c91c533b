// The steps of reading a file into the edit control's text (LineEnds.h), shared by the reader
// that takes a file in one stream and the one that takes it in parts at once.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

#include "BreakScan.h"
#include "LargeBuffer.h"
#include "LineEnds.h"
#include "PositionList.h"

namespace zen::edit::reading {

// The size the storage is first made for: the hint, but never past the limit.
long long HintedSize(std::size_t sizeHint, long long maxLength);
// Storage for a text of `size` bytes with room left for editing.
LargeBuffer TextStorage(long long size);
// Reads the rest of the source into storage after the `done` bytes already there, finding
// the paragraph starts on the way; grows the storage when the source holds more than it
// was made for. Throws TextTooLarge as soon as the source is longer than maxLength.
void ReadRest(const ByteSource& source, LargeBuffer& storage, std::size_t& done, long long maxLength,
              BreakScanner& scanner, PositionList& starts);
// Makes the text of the `read` bytes in storage, whose paragraph starts are already in out
// and whose breaks are of the given kinds: lone breaks become CR LF, and the style and marks
// are worked out.
void Finish(NormalizedText& out, LargeBuffer storage, std::size_t read, const BreakKinds& kinds, long long maxLength);

// As Finish, for a text whose only breaks besides CR LF are lone LFs: the text is cut into
// `threads` ranges of paragraphs converted at once.
void ConvertLoneLfs(NormalizedText& out, LargeBuffer storage, std::size_t read, long long maxLength, int threads);

// Runs work(k) for every k below count, each on a thread of its own (the last on this one).
template <typename Work>
void InParallel(int count, const Work& work) {
  std::vector<std::jthread> threads;
  threads.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k + 1 < count; ++k) threads.emplace_back([&work, k] { work(k); });
  if (count > 0) work(count - 1);
}

}  // namespace zen::edit::reading
