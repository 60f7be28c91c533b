// The steps of reading a file into the edit control's text (LineEnds.h), shared by the reader
// that takes a file in one stream and the one that takes it in parts at once.
#pragma once

#include <cstddef>

#include "BreakScan.h"
#include "LargeBuffer.h"
#include "LineEnds.h"
#include "Parallel.h"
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

// The text of the `length` bytes already in storage (decoded from a file in another encoding)
// as ReadNormalizedAt makes a file's: its breaks found in parts at once, lone breaks made
// CR LF, the style and marks worked out and the longest paragraph found.
NormalizedText NormalizeStored(LargeBuffer storage, std::size_t length, long long maxLength, const PartedReading& how);

}  // namespace zen::edit::reading
