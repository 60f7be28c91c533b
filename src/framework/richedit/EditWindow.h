// The window side of an edit control: the editor behind a window (a CRichEditCtrl of its own,
// or a rich-edit view), the default handling of the control's messages, keys and mouse, and
// the surface its toolkit peer paints. What the editor reports repaints the window once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/editmodel/Composition.h"
#include "framework/editmodel/EditModel.h"
#include "framework/toolkit/EditSurface.h"
#include "framework/toolkit/Toolkit.h"

class CWnd;

namespace zen::edit {

// Widths from the toolkit's own text metrics, so that wrapping, the caret and hit testing
// agree with what the toolkit draws. It keeps none: the model keeps the widths it asked for.
class ToolkitMeasurer final : public TextMeasurer {
 public:
  int CharWidth(const MeasuredChar& character, const CHARFORMAT& format) const override;
  int TabWidth(const CHARFORMAT& defaultFormat) const override;
};

// Characters a text had to take as "?" coming into a document (a paste, typing, a
// replacement): the status bar says so once the operation is done, for all of them together.
void NoteQuestionMarks(std::size_t count, bool cp932Document);

// The toolkit's clipboard as the model sees it. A paste that writes characters as "?" says so
// in the status bar.
class ToolkitClipboard final : public Clipboard {
 public:
  void SetText(const ClipboardText& text) override;
  std::optional<ClipboardText> GetText() override;
  void Replaced(std::size_t count, bool cp932Document) override { NoteQuestionMarks(count, cp932Document); }
  // Whether a paste would find text: cheap, for command updating.
  bool HasText() const;
};

class EditWindow final : public EditClient, public toolkit::EditSurface {
 public:
  // With a document, the window's editor shows that shared text; else a text of its own.
  explicit EditWindow(CWnd& window, std::shared_ptr<TextDocument> document = nullptr);
  ~EditWindow() override;
  EditWindow(const EditWindow&) = delete;
  EditWindow& operator=(const EditWindow&) = delete;

  EditModel& Model() { return m_model; }
  ToolkitClipboard& GetClipboard() { return m_clipboard; }

  // The control's handling of a message that reached the window's default handling; false
  // for messages the control leaves to the window.
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Word wrap: mode 0 none; otherwise at `width` pixels, or the window's width when 0.
  void SetWordWrap(int mode, int width = 0);

  // ---- EditClient ----
  void OnEdited(const EditReport& report) override;

  // ---- EditSurface ----
  int LineCount() const override;
  std::string LineText(int line) const override;
  std::vector<Run> LineRuns(int line) const override;
  Piece LinePiece(int line, int left, int right) const override;
  int LineStart(int line) const override;
  int LineOfPosition(int pos) const override;
  int XOfPosition(int pos) const override;
  int LineHeight() const override;
  int Baseline() const override;
  int Caret() const override;
  void GetSelection(int& start, int& end) const override;
  CHARFORMAT DefaultFormat() const override;
  bool HasBackgroundColor() const override { return m_hasBackground; }
  COLORREF BackgroundColor() const override;
  int BlockCaretWidth() const override;
  bool TakeCaretMoved() override;
  int FirstVisibleLine() const override;
  int HorizontalOffset() const override;
  ScrollRanges GetScrollRanges() const override;
  void SetScrollPosition(int firstLine, int xOffset) override;
  void SetViewportSize(int width, int height) override;
  // The text as a screen reader reads it (EditWindowText.cpp).
  int TextLength16() const override;
  std::u16string Text16(int start, int end) const override;
  int Offset16(int pos) const override;
  int PositionOf16(int offset) const override;
  Range16 LineAt16(int offset) const override;
  Range16 ParagraphAt16(int offset) const override;
  std::optional<TextChange16> TakeTextChange16() override;
  std::string AccessibleName() const override;
  int PositionAtPoint(int x, int y) const override { return PositionAt(POINT{x, y}); }
  void SetSelection16(int anchor, int caret) override;
  void ReplaceText16(int start, int end, std::string_view utf8) override;
  // An input method's text being composed (EditWindowComposition.cpp).
  void SetComposition(const Composition& composition) override;
  std::optional<LinePoint> CaretAt() const override;
  LinePoint CandidatesAt() const override;
  Surrounding SurroundingText() const override;
  void RemoveAroundCaret16(int from, int length) override;

 private:
  void Repaint();
  // Repaints the rows of the window that show these lines (and those below, when they moved).
  void RepaintLines(const EditReport::Lines& lines);
  void SetFontFrom(WPARAM hFont);
  bool KeyDown(UINT vk);
  void Char(WPARAM ch);
  void UniChar(char32_t character);
  int PositionAt(POINT client) const;
  void Mouse(UINT message, WPARAM keys, LPARAM lParam);
  void Resized(int width, int height);
  int WindowWrapWidth() const;
  void FollowWindowWidth();
  // Dragging the selection past an edge of the window scrolls the text that way.
  void DragScroll(POINT client);
  // The glyphs of chars [from, to) in runs of one format and selection state each.
  void AddTextRuns(Piece& piece, const std::vector<PlacedChar>& chars, std::size_t from, std::size_t to) const;
  Piece ComposedPiece(int line, int left, int right) const;
  // Scrolls (beyond what the editor's text allows, while composing) so that the candidates'
  // place shows.
  void KeepCompositionInView();
  // The position `units` UTF-16 units after pos (before it when negative).
  int MovedByUnits16(int pos, int units) const;

  CWnd& m_window;
  ToolkitMeasurer m_measurer;
  ToolkitClipboard m_clipboard;
  EditModel m_model;
  bool m_hasBackground = false;
  bool m_caretMoved = false;
  bool m_dragging = false;
  bool m_viewportReported = false;  // the toolkit tells the painted area's size itself
  int m_width = 0;
  int m_wrapMode = 0;
  int m_wrapWidth = 0;  // 0: the window's width (WindowWrapWidth)
  // What an input method is composing, laid out in the text's lines, and how far the window
  // is scrolled past the editor's own position to show it.
  Composition m_composition;
  ComposedLines m_composed{m_model};
  LinePoint m_composedScroll;
  // The text and its revision when TakeTextChange16 last looked.
  std::weak_ptr<TextDocument> m_toldText;
  long long m_toldRevision = 0;
};

}  // namespace zen::edit
