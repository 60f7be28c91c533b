// The painting side of an edit control, as its toolkit peer (PeerKind::EditView) sees it: a
// part of the toolkit port (see Toolkit.h), implemented by the framework's edit control.
// Everything needed to draw the visible display lines, the caret and the selection, where the
// framework has scrolled to and the scroll bars' ranges; the text as a screen reader reads it;
// and the little the peer tells back (its viewport's size, a scroll bar moved by the user, a
// screen reader's requests).
//
// The framework measures the text (with the toolkit's text metrics) and lays it out: a
// display line comes as pieces of glyphs, each at the x where it is drawn, in runs of one
// font, colour and selection state. A toolkit draws what a piece says and measures nothing,
// so that drawing, the caret and hit testing agree. x coordinates are pixels from the start
// of a display line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/CharFormat.h"
#include "framework/base/ScrollRanges.h"
#include "framework/base/Types.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::toolkit {

class EditSurface {
 public:
  virtual ~EditSurface() = default;

  // ---- Display lines ----
  virtual int LineCount() const = 0;
  // The bytes (CP932) of a display line without its line break.
  virtual std::string LineText(int line) const = 0;
  struct Run {
    int start = 0;   // offset in the line's bytes
    int length = 0;
    CHARFORMAT format;
  };
  // The line's bytes cut into runs of one format each, covering the whole line.
  virtual std::vector<Run> LineRuns(int line) const = 0;

  // ---- Display lines as they are drawn ----
  // A character where it is drawn. It carries the character itself, not the text's bytes, so
  // that a piece can show what is not in the text too (an input method's text being composed,
  // standing where the caret is).
  struct Glyph {
    int offset = 0;     // in the line's bytes, of its first byte (or where it stands)
    int x = 0;          // pixels from the line's start to its left edge
    int width = 0;      // pixels to the next glyph (a tab's to its stop)
    char32_t code = 0;  // the Unicode character drawn
    bool empty = false;  // nothing is drawn (a tab, room up to its stop)
  };
  // Glyphs drawn alike: in one font and colour, selected or not.
  struct GlyphRun {
    int begin = 0;  // the run's glyphs: [begin, end) of the piece's
    int end = 0;
    FontSpec font;
    std::optional<COLORREF> color;  // none: the system's text colour
    int ascent = 0;                 // the font's: the glyphs stand on the line's baseline
    bool selected = false;          // drawn on the selection's colours
    // An input method's text being composed (SetComposition), drawn as its clause looks
    // (underlined when it is in none); -1: in no clause.
    bool composing = false;
    int clause = -1;
  };
  // The part of a display line that shows from x = left to x = right (pixels from its
  // start): its glyphs from the first whose right edge passes left to the first whose right
  // edge passes right, in runs covering them in order. Costs what is shown, however long the
  // line.
  struct Piece {
    std::vector<Glyph> glyphs;
    std::vector<GlyphRun> runs;
    int right = 0;               // x after the last glyph (the line's end when there is none)
    bool breakSelected = false;  // the piece reaches a line break, and the break is selected
  };
  virtual Piece LinePiece(int line, int left, int right) const = 0;
  virtual int LineStart(int line) const = 0;     // text position of the line's first byte
  virtual int LineOfPosition(int pos) const = 0;
  virtual int XOfPosition(int pos) const = 0;    // pixels from its line's start
  // Pixels from one display line to the next, and from a line's top to its baseline (the
  // default format's font).
  virtual int LineHeight() const = 0;
  virtual int Baseline() const = 0;

  // ---- Caret, selection, colours ----
  virtual int Caret() const = 0;
  virtual void GetSelection(int& start, int& end) const = 0;  // start <= end
  // The default format: the font and colour (FontSpecOf, ColorOf) of the caret and of an
  // input method's text.
  virtual CHARFORMAT DefaultFormat() const = 0;
  // The background: false means the system's window colour.
  virtual bool HasBackgroundColor() const = 0;
  virtual COLORREF BackgroundColor() const = 0;
  // 0 while typing inserts; while it overwrites, the width in pixels of the block the caret
  // shows as (the character it stands on).
  virtual int BlockCaretWidth() const = 0;
  // True once after the caret moved by editing, typing or a key: its blinking starts over.
  virtual bool TakeCaretMoved() = 0;

  // ---- An input method's text being composed ----
  // Shown as if it were typed in place of the selection (whose text it hides), until it is
  // committed (then typed, as text from the input method) or given up, while the text, its
  // undo and its modified flag stay as they are: from SetComposition on, the display lines,
  // pieces, positions and scrolling of this interface show it (all but LineText and LineRuns,
  // the text's own lines), wrapped with the line when lines wrap, the window scrolled so that
  // it shows where the candidates go. Clauses and the cursor count its characters.
  struct Clause {
    int start = 0;
    int end = 0;
    bool focused = false;  // the one being converted: the input method's candidates stand at it
  };
  struct Composition {
    std::string utf8;  // empty: nothing is being composed
    int cursor = -1;   // characters before the input method's cursor; -1: none is shown
    std::vector<Clause> clauses;
  };
  virtual void SetComposition(const Composition& composition) = 0;
  // A display line and the x on it (pixels from its start).
  struct LinePoint {
    int line = 0;
    int x = 0;
  };
  // Where the caret is drawn: the composition's cursor while there is one (none when the input
  // method shows none), else the caret.
  virtual std::optional<LinePoint> CaretAt() const = 0;
  // Where the input method's candidates belong: the focused clause's start, else the cursor
  // (the composition's end when it shows none), else the caret.
  virtual LinePoint CandidatesAt() const = 0;
  // The text around the caret as an input method reads it (to take a selected word back into
  // a composition): the caret's paragraph, or the part of it around the caret and the selection
  // that an input method takes (a few thousand characters at most), with the caret and the
  // selection's other end in bytes of it (that end clamped to the part).
  struct Surrounding {
    std::string utf8;
    int cursor = 0;
    int anchor = 0;
  };
  virtual Surrounding SurroundingText() const = 0;
  // A commit of the input method's that replaces text around the caret: the selection goes, then
  // `length` units from `from` units after the caret left there (before it when negative), in
  // UTF-16 units as the surrounding text counts them; both as edits that can be undone. The
  // commit's text is typed after it.
  virtual void RemoveAroundCaret16(int from, int length) = 0;

  // ---- Scrolling, decided by the framework ----
  // The first display line shown at the top and the horizontal scroll in pixels.
  virtual int FirstVisibleLine() const = 0;
  virtual int HorizontalOffset() const = 0;
  using ScrollRanges = zen::ScrollRanges;
  virtual ScrollRanges GetScrollRanges() const = 0;

  // ---- The text as a screen reader reads it ----
  // Unicode in offsets of UTF-16 code units, as the toolkit's accessible text counts them: each
  // character as it shows, each line break one "\n", a byte that is no character one U+FFFD.
  // An offset far into a large text costs no walk from its start.
  virtual int TextLength16() const = 0;
  virtual std::u16string Text16(int start, int end) const = 0;  // clamped to the text
  virtual int Offset16(int pos) const = 0;     // of a text position (Caret, GetSelection...)
  virtual int PositionOf16(int offset) const = 0;
  struct Range16 {
    int start = 0;
    int end = 0;
  };
  // The display line that holds the offset, with its line break when it ends in one; the
  // paragraph likewise.
  virtual Range16 LineAt16(int offset) const = 0;
  virtual Range16 ParagraphAt16(int offset) const = 0;
  // What the text's changes since the last call did, as one change: [position, position +
  // removed) of the text then is [position, position + inserted) now. Nothing when nothing
  // changed, or when it cannot be told (a text loaded or shown anew, a replace-all, a change
  // made before the text was first read this way).
  struct TextChange16 {
    int position = 0;
    int removed = 0;
    int inserted = 0;
    std::optional<std::u16string> removedText;  // when known
  };
  virtual std::optional<TextChange16> TakeTextChange16() = 0;
  // The text's name: its document's title (CP932).
  virtual std::string AccessibleName() const = 0;
  // The text position nearest to a point of the painted area, in pixels.
  virtual int PositionAtPoint(int x, int y) const = 0;
  // A screen reader's requests, made as the framework's messages: the selection from anchor to
  // caret; [start, end) replaced by text (UTF-8) as an edit that can be undone.
  virtual void SetSelection16(int anchor, int caret) = 0;
  virtual void ReplaceText16(int start, int end, std::string_view utf8) = 0;

  // ---- Told by the toolkit ----
  // The user moved a scroll bar (the framework clamps).
  virtual void SetScrollPosition(int firstLine, int xOffset) = 0;
  // The size in pixels of the area the lines are painted in.
  virtual void SetViewportSize(int width, int height) = 0;
};

}  // namespace zen::toolkit
