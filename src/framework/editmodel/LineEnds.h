// Line breaks between files and the edit control. Inside the control every paragraph ends in
// CR LF; a file keeps its bytes except that a lone LF or a lone CR becomes CR LF. The file's
// most common kind of break (CR LF on any tie, and for a file without breaks) is its style, in
// which new breaks are written; every break of another kind is remembered by a mark at its
// CR and written back in its own kind, so a file opened and saved unchanged is byte for byte
// the same, whatever breaks it mixes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GapVector.h"
#include "PositionList.h"
#include "TextLimit.h"

namespace zen::edit {

enum class LineBreakStyle { CrLf, Lf, Cr };

// A break of the text (the CR of its CR LF at `position`) that the file had in another kind
// than its style.
struct BreakMark {
  int position = 0;
  LineBreakStyle kind = LineBreakStyle::CrLf;
};

struct NormalizedText {
  GapVector<char> bytes;            // the text, with spare room for editing
  PositionList paragraphStarts;     // 0 and the position after each LF
  LineBreakStyle style = LineBreakStyle::CrLf;
  std::vector<BreakMark> marks;     // sorted
  int longestParagraph = -1;        // the first with the most bytes; -1 when not worked out
};

// Fills `buffer` with up to `capacity` bytes of a file and returns how many; 0 at its end.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t capacity)>;

// Reads a file of about sizeHint bytes straight into the text's storage, converts it in one
// pass and tells which break style to write back. Throws TextTooLarge (TextLimit.h) as soon
// as the file, or the text it becomes, is longer than maxLength.
NormalizedText ReadNormalized(const ByteSource& source, std::size_t sizeHint, long long maxLength = kMaxTextLength);
NormalizedText NormalizeFile(std::string_view file);

// Fills `buffer` with up to `capacity` bytes of a file from `offset` on (counted from where
// the text starts) and returns how many; fewer only at its end. Called from several threads
// at once, for parts that do not overlap.
using ByteSourceAt = std::function<std::size_t(char* buffer, std::size_t capacity, std::uint64_t offset)>;

// How a large file is read in parts at once.
struct PartedReading {
  int parts = 0;                                  // 0: as many as the processor suits, up to 8
  std::size_t from = std::size_t{32} << 20;       // smaller files are read in one stream
  std::size_t alignment = std::size_t{2} << 20;   // parts start at multiples of this (a huge page)
};

// What ReadNormalized gives, from a source that reads at any offset: a large file is read
// and scanned in parts by several threads at once, so that the kernel's work of handing out
// and clearing fresh memory for it is shared out as well. Also finds the longest paragraph.
NormalizedText ReadNormalizedAt(const ByteSourceAt& source, std::size_t sizeHint, long long maxLength = kMaxTextLength,
                                const PartedReading& how = {});

// Text to insert, with every lone CR or LF turned into CR LF.
std::string NormalizeBreaks(std::string_view text);
bool NeedsNormalizing(std::string_view text);

// Writes text held in the control (in pieces, e.g. the halves of a gap buffer, in order) in
// the given break style, the marked breaks in their own kinds, handing the output to sink in
// large chunks. The pieces may be a stretch of the text from `start` on (never between the CR
// and the LF of a break), the marks being the whole text's.
using ByteSink = std::function<void(std::string_view)>;
class StyledWriter {
 public:
  StyledWriter(LineBreakStyle style, const ByteSink& sink, std::span<const BreakMark> marks = {}, int start = 0);
  ~StyledWriter();
  StyledWriter(const StyledWriter&) = delete;
  StyledWriter& operator=(const StyledWriter&) = delete;
  void Write(std::string_view piece);

 private:
  void WriteInStyle(std::string_view piece);
  void Append(char c);
  void Flush();

  LineBreakStyle m_style;
  const ByteSink& m_sink;
  std::span<const BreakMark> m_marks;
  std::size_t m_nextMark = 0;
  long long m_offset = 0;  // where the next piece starts in the text
  std::string m_buffer;
};

}  // namespace zen::edit
