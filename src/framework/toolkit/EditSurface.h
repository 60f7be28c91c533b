// The painting side of an edit control, as its toolkit peer (PeerKind::EditView) sees it: a
// part of the toolkit port (see Toolkit.h), implemented by the framework's edit control.
// Everything needed to draw the visible display lines, the caret and the selection, where the
// framework has scrolled to and the scroll bars' ranges; and the little the peer tells back
// (its viewport's size, a scroll bar moved by the user). Texts are CP932; x coordinates are
// pixels from the start of a display line, measured with the toolkit's own text metrics, so
// that drawing and hit testing agree.
#pragma once

#include <string>
#include <vector>

#include "framework/base/CharFormat.h"
#include "framework/base/Types.h"

namespace zen::toolkit {

class EditSurface {
 public:
  virtual ~EditSurface() = default;

  // ---- Display lines ----
  virtual int LineCount() const = 0;
  // The bytes of a display line without its line break.
  virtual std::string LineText(int line) const = 0;
  struct Run {
    int start = 0;   // offset in the line's bytes
    int length = 0;
    CHARFORMAT format;
  };
  // The line's bytes cut into runs of one format each, covering the whole line.
  virtual std::vector<Run> LineRuns(int line) const = 0;
  // The part of a display line that shows from x = left to x = right (pixels from its
  // start): its bytes from the first character that reaches past left to the end of the one
  // at right, where they start, and their runs. Costs what is shown, however long the line.
  struct Piece {
    int offset = 0;          // in the line's bytes
    int x = 0;               // pixels from the line's start to the piece
    std::string text;
    std::vector<Run> runs;   // offsets in the line's bytes, as LineRuns gives them
    bool toLineEnd = false;  // the piece ends where the line's text does
  };
  virtual Piece LinePiece(int line, int left, int right) const = 0;
  virtual int LineStart(int line) const = 0;     // text position of the line's first byte
  virtual int LineOfPosition(int pos) const = 0;
  virtual int XOfPosition(int pos) const = 0;    // pixels from its line's start
  // Pixels from one display line to the next (the default format's font).
  virtual int LineHeight() const = 0;
  // Tab stops are this many pixels apart.
  virtual int TabWidth() const = 0;

  // ---- Caret, selection, colours ----
  virtual int Caret() const = 0;
  virtual void GetSelection(int& start, int& end) const = 0;  // start <= end
  virtual CHARFORMAT DefaultFormat() const = 0;
  // The background: false means the system's window colour.
  virtual bool HasBackgroundColor() const = 0;
  virtual COLORREF BackgroundColor() const = 0;
  // 0 while typing inserts; while it overwrites, the width in pixels of the block the caret
  // shows as (the character it stands on).
  virtual int BlockCaretWidth() const = 0;
  // True once after the caret moved by editing, typing or a key: its blinking starts over.
  virtual bool TakeCaretMoved() = 0;

  // ---- Scrolling, decided by the framework ----
  // The first display line shown at the top and the horizontal scroll in pixels.
  virtual int FirstVisibleLine() const = 0;
  virtual int HorizontalOffset() const = 0;
  struct ScrollRanges {
    int maxFirstLine = 0;
    int pageLines = 1;
    int maxOffset = 0;
    int pageWidth = 1;
  };
  virtual ScrollRanges GetScrollRanges() const = 0;

  // ---- Told by the toolkit ----
  // The user moved a scroll bar (the framework clamps).
  virtual void SetScrollPosition(int firstLine, int xOffset) = 0;
  // The size in pixels of the area the lines are painted in.
  virtual void SetViewportSize(int width, int height) = 0;
};

}  // namespace zen::toolkit
