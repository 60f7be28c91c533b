// An input method's text being composed, shown as if it were typed in place of the selection
// while the text, its undo and its modified flag stay as they are. The display lines it stands
// in are laid out again with its characters, wrapped with them when lines wrap: from a line that
// they cannot have moved up to where the new lines meet the old ones again (or the end of the
// paragraph), so that it costs a few lines however long the text. Its characters are measured
// and placed by the window's own walk (Metrics.h), in the default format.
//
// Lines are numbered as the window shows them: the editor's shown lines (EditModel.h), with
// the lines laid out anew in place of the ones they replace. A text position inside the
// selection stands where the composition does. Inside, the composed lines count in positions
// of their own ("composed positions"): the text's before the selection, one per character of
// the composition from the selection's start on, and the text's after the selection moved
// past them.
#pragma once

#include <string>
#include <vector>

#include "EditModel.h"
#include "LineBreaking.h"

namespace zen::edit {

class ComposedLines {
 public:
  explicit ComposedLines(const EditModel& model) : m_model(model) {}

  // The characters being composed; none: the lines are the editor's.
  void Set(std::u32string chars);
  bool Active() const { return !m_chars.empty(); }
  // The editor changed (its text, selection, formats or lines): laid out again when next asked.
  void Forget() { m_laid = false; }

  // The selection [Start, End) that the composition stands in place of.
  int Start() const;
  int End() const;
  // Where the composed line that holds the composition's start ends, in pixels.
  int LineWidth() const;

  int LineCount() const;
  // The text position of the line's first character (where the composition stands, for a line
  // that starts inside it).
  int LineStart(int line) const;
  int LineOf(int pos) const;
  int XOf(int pos) const;  // pixels from its line's start
  struct Place {
    int line = 0;
    int x = 0;
  };
  // Where the composition's character `index` starts (its size: after the last one).
  Place PlaceOf(int index) const;
  // An editor's shown line in this numbering (a line that a composed one replaces: the composed
  // line that holds its start), and back (a composed line: the editor's line that holds its start).
  int FromEditorLine(int line) const;
  int ToEditorLine(int line) const;

  // A line's characters from x = left to x = right, as EditModel::GetDisplayLinePiece gives
  // them; the composition's among them stand at Start() with no length.
  struct Piece {
    EditModel::LinePiece text;
    int composedAt = 0;     // the index in text.chars of the first of the composition's
    int composedCount = 0;  // how many of them follow it there
    int firstComposed = 0;  // its index in the composition
  };
  Piece LinePiece(int line, int left, int right) const;

 private:
  struct Laid {
    int selStart = 0;  // the selection
    int selEnd = 0;
    int shift = 0;     // composed position - text position, after the selection
    std::vector<int> widths;  // of the composition's characters
    std::vector<BreakTraits> traits;
    int firstLine = 0;  // the editor's lines the composed ones replace
    int lastLine = 0;
    std::vector<int> starts;  // the composed lines' starts, in composed positions
    int linesEnd = 0;         // where the last one's text ends, in composed positions
    int after = 0;            // the first text position after the composed lines
    // Unwrapped, the text after the selection stands as far right of where it stood as the
    // composition is wider than the selection, up to its first tab (`tab`, the line's end when
    // none), and after that as far as the tab's stop moved: its x is the text's own, found
    // from the line's marks however long the line is, moved by these.
    bool wrapped = false;
    int tab = 0;
    int shiftBefore = 0;
    int shiftAfter = 0;
  };
  const Laid& Lines() const;
  // Composed positions and text positions.
  int Composed(int pos) const;
  int TextPosition(int composed) const;
  int ComposedLine(int composed) const;  // the index of the composed line that holds it
  int LineEnd(int index) const;          // where a composed line's text ends
  int Delta() const;                     // lines more than the editor's
  int XOfComposed(int index, int composed) const;
  // An unwrapped line's characters from pos, after the selection, to end.
  int XAfter(int pos) const;
  void PlaceAfter(int pos, int end, int left, int right, std::vector<PlacedChar>& out, bool& passed) const;

  const EditModel& m_model;
  std::u32string m_chars;
  mutable Laid m_lines;
  mutable bool m_laid = false;
};

}  // namespace zen::edit
