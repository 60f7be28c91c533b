// Line breaks between files and the edit control. Inside the control every paragraph ends in
// CR LF; a file keeps its bytes except that a lone LF or a lone CR becomes CR LF. A file whose
// breaks were all of one other kind (all LF, or all CR) is written back in that kind, so an
// unchanged Unix file saves byte for byte; every other file is written with CR LF.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GapVector.h"
#include "PositionList.h"

namespace zen::edit {

enum class LineBreakStyle { CrLf, Lf, Cr };

struct NormalizedText {
  GapVector<char> bytes;            // the text, with spare room for editing
  PositionList paragraphStarts;     // 0 and the position after each LF
  LineBreakStyle style = LineBreakStyle::CrLf;
};

// Fills `buffer` with up to `capacity` bytes of a file and returns how many; 0 at its end.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t capacity)>;

// Reads a file of about sizeHint bytes straight into the text's storage, converts it in one
// pass and tells which break style to write back.
NormalizedText ReadNormalized(const ByteSource& source, std::size_t sizeHint);
NormalizedText NormalizeFile(std::string_view file);

// Text to insert, with every lone CR or LF turned into CR LF.
std::string NormalizeBreaks(std::string_view text);
bool NeedsNormalizing(std::string_view text);

// Writes text held in the control (in pieces, e.g. the halves of a gap buffer) in the given
// break style, handing the output to sink in large chunks.
using ByteSink = std::function<void(std::string_view)>;
class StyledWriter {
 public:
  StyledWriter(LineBreakStyle style, const ByteSink& sink);
  ~StyledWriter();
  StyledWriter(const StyledWriter&) = delete;
  StyledWriter& operator=(const StyledWriter&) = delete;
  void Write(std::string_view piece);

 private:
  void Flush();

  LineBreakStyle m_style;
  const ByteSink& m_sink;
  std::string m_buffer;
};

}  // namespace zen::edit
