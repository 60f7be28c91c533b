// The editor's scroll position and its policy: ranges, page size and the caret kept in view.
#include <algorithm>

#include "EditModel.h"

namespace zen::edit {

void EditModel::SetViewport(int width, int height, int lineHeight) {
  width = std::max(0, width);
  height = std::max(0, height);
  lineHeight = std::max(0, lineHeight);
  if (width == m_viewWidth && height == m_viewHeight && lineHeight == m_lineHeight) return;
  Operation op(*this);
  m_viewWidth = width;
  m_viewHeight = height;
  m_lineHeight = lineHeight;
  if (lineHeight > 0 && height > 0) SetPageLines(std::max(1, height / lineHeight));
  KeepOffsetInRange();
  m_report.scroll = true;
}

int EditModel::FirstVisibleLine() const {
  if (m_topPos <= 0) return 0;
  return ShownLineOf(m_topPos);
}

void EditModel::LayOutVisible() const {
  if (m_viewHeight > 0 && m_lineHeight > 0) m_layout.LayOutAround(m_topPos, 0, m_pageLines);
}

int EditModel::LongestLineWidth() const {
  if (m_longestWidth && m_longestWidth->first == m_doc->Revision()) return m_longestWidth->second;
  const int paragraph = Store().LongestParagraph();
  const int start = Store().ParagraphStart(paragraph);
  const int width = MakeMetrics().XOf(start, Store().ParagraphTextEnd(paragraph));
  m_longestWidth.emplace(m_doc->Revision(), width);
  return width;
}

EditModel::ScrollRanges EditModel::GetScrollRanges() const {
  ScrollRanges r;
  r.pageLines = m_pageLines;
  r.maxFirstLine = std::max(0, m_layout.ShownLineCount() - m_pageLines);
  r.pageWidth = std::max(1, m_viewWidth);
  r.maxOffset = MaxOffset();
  return r;
}

bool EditModel::WrapsLines() const { return m_layout.Wrapping() && m_layout.WrapWidth() > 0; }

int EditModel::MaxOffset() const {
  // Wrapped lines are no wider than the wrap width: wrapped at the window's, nothing scrolls.
  if (WrapsLines()) return std::max(0, m_layout.WrapWidth() - m_viewWidth);
  // Room for the caret after the longest line's last character; an offset the window has
  // stays inside the range.
  const int widest = LongestLineWidth() + Measurer().CharWidth(" ", m_defaultFormat);
  return std::max({0, widest - m_viewWidth, m_xOffset});
}

// Lines wrapped anew, or a window of another width: an offset past what wrapped lines need
// goes back (as far as to 0 when they fit the window).
void EditModel::KeepOffsetInRange() {
  if (!WrapsLines()) return;
  const int most = MaxOffset();
  if (m_xOffset <= most) return;
  m_xOffset = most;
  m_report.scroll = true;
}

// Sets the top line and the offset as they are (callers clamp), telling the window.
void EditModel::SetTop(int line, int xOffset) {
  const int first = FirstVisibleLine();
  if (line != first) {
    m_topPos = line <= 0 ? 0 : m_layout.ShownLineStart(line);
    m_report.scroll = true;
  }
  if (xOffset != m_xOffset) {
    m_xOffset = xOffset;
    m_report.scroll = true;
  }
}

void EditModel::ScrollTo(int firstLine, int xOffset) {
  Operation op(*this);
  const ScrollRanges r = GetScrollRanges();
  int line = std::clamp(firstLine, 0, r.maxFirstLine);
  if (line > 0 && line == r.maxFirstLine) {
    // To the end: the last page as laid out, whatever the estimate of the lines before it.
    m_layout.LayOutAround(Store().Length(), m_pageLines, 0);
    line = std::max(0, m_layout.ShownLineCount() - m_pageLines);
  }
  SetTop(line, std::clamp(xOffset, 0, r.maxOffset));
}

void EditModel::ScrollLines(int lines) { ScrollTo(FirstVisibleLine() + lines, m_xOffset); }

bool EditModel::CaretShown() const {
  if (m_viewHeight <= 0 || m_lineHeight <= 0) return false;
  if (m_caret == 0 && m_topPos == 0) return true;
  LayOutVisible();
  const int first = FirstVisibleLine();
  const int line = ShownLineOf(m_caret);
  return line >= first && line < first + m_pageLines;
}

void EditModel::ScrollCaretIntoView() {
  if (m_viewHeight <= 0 || m_lineHeight <= 0) return;
  Operation op(*this);
  if (m_caret == 0 && m_topPos == 0 && m_xOffset == 0) return;  // nothing to lay out for that
  // The lines from the caret's up a page, and the window's, laid out before any is counted.
  m_layout.LayOutAround(m_caret, m_pageLines, 0);
  LayOutVisible();
  const int first = FirstVisibleLine();
  const int line = ShownLineOf(m_caret);
  int top = first;
  if (line < first) {
    top = line;
  } else if (line >= first + m_pageLines) {
    top = line - m_pageLines + 1;
  }
  const int x = XFromPosition(m_caret);
  const int margin = std::max(1, m_viewWidth / 4);
  int offset = m_xOffset;
  if (x < m_xOffset) {
    offset = std::max(0, x - margin);
  } else if (x > m_xOffset + m_viewWidth - 2) {
    offset = std::max(0, x + margin - m_viewWidth);
  }
  if (WrapsLines()) offset = std::min(offset, MaxOffset());
  SetTop(top, offset);
}

}  // namespace zen::edit
