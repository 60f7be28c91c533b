// What page rendering reads from an edit control: its text paragraph by paragraph and the
// character formats over it. An edit control offers this view of itself for printing, so
// that the page layout knows nothing of how the control keeps its text.
#pragma once

#include <string>
#include <vector>

#include "framework/base/CharFormat.h"

namespace zen::print {

class FormattedText {
 public:
  virtual ~FormattedText() = default;

  struct Run {
    int start = 0;  // text position
    int length = 0;
    CHARFORMAT format;
  };

  virtual int Length() const = 0;
  // The paragraph holding pos: where its text ends (before its CR LF) and where the next
  // paragraph starts (the text's length for the last one).
  virtual void Paragraph(int pos, int& textEnd, int& next) const = 0;
  virtual std::string Bytes(int start, int end) const = 0;
  // [start, end) cut into runs of one format each, of whole characters, covering it.
  virtual std::vector<Run> Runs(int start, int end) const = 0;
  virtual CHARFORMAT DefaultFormat() const = 0;
};

}  // namespace zen::print
