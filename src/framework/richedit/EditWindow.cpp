#include "framework/richedit/EditWindow.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/base/Constants.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/docview/FrameWnd.h"
#include "framework/editmodel/EditMessages.h"
#include "framework/encoding/ProgramText.h"
#include "framework/encoding/Utf8.h"
#include "framework/window/App.h"
#include "framework/window/Font.h"
#include "framework/window/Keys.h"
#include "framework/window/Wnd.h"

namespace zen::edit {
namespace {

constexpr int kTabStopSpaces = 8;
constexpr int kWheelLines = 3;
constexpr int kWheelDelta = 120;
constexpr int kDragColumns = 4;  // how far a drag past the left or right edge scrolls at a time
// The face and size of an edit control whose font is taken away (WM_SETFONT with no font).
constexpr const char* kSystemFace = "System";
// Twips are twentieths of a point, so this is 10 points.
constexpr int kSystemHeightTwips = 200;

toolkit::Toolkit* Tk() { return toolkit::Current(); }

// GetKeyState sets the top bit of its short while a key is down, which makes the value negative.
bool Held(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

// ---- ToolkitMeasurer ----

// The character it shows as, whatever bytes the text holds it in.
int ToolkitMeasurer::CharWidth(const MeasuredChar& character, const CHARFORMAT& format) const {
  toolkit::Toolkit* tk = Tk();
  if (character.bytes.empty()) return 0;
  std::string utf8;
  encoding::utf8::Append(utf8, character.shown);
  return std::max(1, tk->Metrics().TextWidth(toolkit::FontSpecOf(format), utf8));
}

// With a space 6 pixels wide, tab stops lie 48 pixels apart.
int ToolkitMeasurer::TabWidth(const CHARFORMAT& defaultFormat) const {
  return kTabStopSpaces * CharWidth(" ", defaultFormat);
}

// ---- "?" written ----

namespace {

struct QuestionMarks {
  std::size_t cp932 = 0;      // in CP932 documents
  std::size_t tableFull = 0;  // in documents whose table of codes is full
};
QuestionMarks g_questionMarks;

// An operation that met both kinds of document (a replace-all over several) names the CP932 ones.
void ShowQuestionMarks() {
  const QuestionMarks marks = std::exchange(g_questionMarks, {});
  const bool cp932 = marks.cp932 > 0;
  const CString count(std::to_string(cp932 ? marks.cp932 : marks.tableFull));
  AfxShowNotice(res::FormatString(cp932 ? AFX_IDS_REPLACED_NOT_CP932 : AFX_IDS_REPLACED_TABLE_FULL, {count}));
}

}  // namespace

// Told in the idle pass that follows the operation: an input method's text typed in one go,
// or a replace-all over several windows, is one notice.
void NoteQuestionMarks(std::size_t count, bool cp932Document) {
  if (count == 0) return;
  (cp932Document ? g_questionMarks.cp932 : g_questionMarks.tableFull) += count;
  window::SetBackgroundWork(&g_questionMarks, [] {
    ShowQuestionMarks();
    return false;
  });
}

// ---- ToolkitClipboard ----

void ToolkitClipboard::SetText(const ClipboardText& text) {
  Tk()->GetClipboard().SetText(toolkit::ClipboardText{text.utf8, text.cp932});
}

std::optional<ClipboardText> ToolkitClipboard::GetText() {
  std::optional<toolkit::ClipboardText> text = Tk()->GetClipboard().GetText();
  if (!text) return std::nullopt;
  return ClipboardText{std::move(text->utf8), std::move(text->cp932)};
}

bool ToolkitClipboard::HasText() const { return Tk()->GetClipboard().HasText(); }

// ---- EditWindow ----

EditWindow::EditWindow(CWnd& window, std::shared_ptr<TextDocument> document)
    : m_window(window), m_model(document ? std::move(document) : std::make_shared<TextDocument>()) {
  m_model.SetMeasurer(&m_measurer);
  m_model.SetClient(this);
}

EditWindow::~EditWindow() { m_model.SetClient(nullptr); }

void EditWindow::Repaint() { m_window.InvalidateRect(nullptr, FALSE); }

// The window's top is a text position: lines that moved above it leave what it shows as it
// was, and an area left empty still tells the peer to follow the scroll range.
void EditWindow::RepaintLines(const EditReport::Lines& lines) {
  const int top = m_model.FirstVisibleLine();
  const int rows = m_model.GetPageLines() + 1;  // the last one may show in part
  const int first = std::max(lines.first, top) - top;
  const int last = lines.below && lines.last >= top ? rows - 1 : std::min(lines.last - top, rows - 1);
  RECT area{};
  if (first <= last) {
    const int height = LineHeight();
    area = RECT{0, first * height, m_model.GetViewportWidth(), (last + 1) * height};
  }
  m_window.InvalidateRect(&area, FALSE);
}

// One repaint per operation, of the lines that changed when the text (and the caret) is all
// that did; painting suspended (WM_SETREDRAW off) needs none.
void EditWindow::OnEdited(const EditReport& report) {
  m_composed.Forget();
  const bool shownAsBefore = !report.text && !report.formats && !report.selection && !report.loaded &&
                             !report.layout && !report.scroll && !report.background;
  if (shownAsBefore && report.redraw == false) return;
  if (!report.byOtherWindow && (report.selection || report.text)) m_caretMoved = true;
  if (report.lines && !m_composed.Active()) {  // a composition's lines are numbered otherwise
    RepaintLines(*report.lines);
  } else {
    Repaint();
  }
}

void EditWindow::SetWordWrap(int mode, int width) {
  m_wrapMode = mode;
  m_wrapWidth = width;
  m_model.SetWordWrap(mode);
  m_model.SetWrapWidth(mode ? (width > 0 ? width : WindowWrapWidth()) : 0);
  m_model.WrapChanged();
}

// The window's width less what the last character's ink may pass its width by in the
// default font, so that a wrapped line shows whole up to the window's edge.
int EditWindow::WindowWrapWidth() const {
  if (m_width <= 0) return 0;
  const int overhang = Tk()->Metrics().InkOverhang(toolkit::FontSpecOf(m_model.GetDefaultCharFormat()));
  return std::max(1, m_width - std::max(0, overhang));
}

// Wrapped at the window's width: a new width, or a new default font, wraps the lines anew.
void EditWindow::FollowWindowWidth() {
  if (!m_wrapMode || m_wrapWidth > 0 || m_width <= 0) return;
  const int width = WindowWrapWidth();
  if (m_model.GetWrapWidth() == width) return;
  m_model.SetWrapWidth(width);
  m_model.WrapChanged();
}

void EditWindow::Resized(int width, int height) {
  m_width = width;
  m_model.SetViewport(width, height, LineHeight());
  FollowWindowWidth();
}

// A toolkit that tells the size of the area it paints in (without its scroll bars) is
// believed from then on; the window's own size is the fallback.
void EditWindow::SetViewportSize(int width, int height) {
  // From here on Handle ignores the sizes in WM_SIZE.
  m_viewportReported = true;
  Resized(width, height);
}

void EditWindow::SetFontFrom(WPARAM hFont) {
  const std::optional<window::FontInfo> info = window::GetFontInfo(reinterpret_cast<HFONT>(hFont));
  if (!info) {
    m_model.SetFont(kSystemFace, kSystemHeightTwips, DEFAULT_CHARSET);
    return;
  }
  // Tenths of a point times 2 are twips: 9 points arrive as 90 and become 180.
  m_model.SetFont(info->logFont.lfFaceName, info->pointTenths * 2, info->logFont.lfCharSet);
}

bool EditWindow::KeyDown(UINT vk) {
  const bool shift = Held(VK_SHIFT);
  const bool control = Held(VK_CONTROL);
  // The model sees the key first, so the shortcuts below get only what it declines. With Ctrl and
  // Shift both held, neither block applies and the key is left to the window.
  if (m_model.KeyDown(vk, shift, control)) return true;
  // The clipboard and undo keys of an edit control, for keys no accelerator took.
  if (control && !shift) {
    switch (vk) {
      case 'C':
      case VK_INSERT: m_model.Copy(m_clipboard); return true;
      case 'X': m_model.Cut(m_clipboard); return true;
      case 'V': m_model.Paste(m_clipboard); return true;
      case 'Z': m_model.Undo(); return true;
      // An end of -1 stands for the end of the text, as in EM_SETSEL.
      case 'A': m_model.SetSel(0, -1); return true;
      default: return false;
    }
  }
  if (shift && !control) {
    if (vk == VK_DELETE) {
      m_model.Cut(m_clipboard);
      return true;
    }
    if (vk == VK_INSERT) {
      m_model.Paste(m_clipboard);
      return true;
    }
  }
  return false;
}

// A character CP932 lacks (or holds another way) comes into the document by its rule: a code
// of its table, or "?" in a CP932 document.
void EditWindow::UniChar(char32_t character) {
  encoding::CodeTable* codes = m_model.Document().Codes();
  const encoding::Converted bytes = encoding::CharacterBytesIn(character, codes);
  NoteQuestionMarks(bytes.replaced, codes == nullptr);
  m_model.Char(bytes.bytes);
}

void EditWindow::Char(WPARAM ch) {
  std::string bytes;
  // A double-byte character arrives as one value with its lead byte high: 0x82A0 gives the bytes
  // 82 A0. Both go to the model in one call, so it does not see half a character.
  if (ch > 0xFF) {
    bytes += static_cast<char>((ch >> 8) & 0xFF);
    bytes += static_cast<char>(ch & 0xFF);
  } else {
    // Ctrl shortcuts also produce characters, Ctrl+C for example 0x03, and these must not end up
    // in the text.
    const auto c = static_cast<unsigned char>(ch);
    // Control characters other than Backspace, Tab and Enter type nothing.
    if ((c < 0x20 && c != 0x08 && c != 0x09 && c != 0x0D) || c == 0x7F) return;
    bytes += static_cast<char>(c);
  }
  m_model.Char(bytes);
}

int EditWindow::PositionAt(POINT client) const {
  const int line = m_model.FirstVisibleLine() + (client.y >= 0 ? client.y / std::max(1, LineHeight()) : -1);
  return m_model.PositionFromPoint(std::max(0, line), std::max(0, static_cast<int>(client.x) + m_model.HorizontalOffset()));
}

// The point is taken at most a line (and a few characters) beyond the window's edges, so that
// the caret put there comes into view one step at a time while the toolkit repeats the move.
void EditWindow::DragScroll(POINT client) {
  const int height = m_model.GetViewportHeight();
  const int width = m_model.GetViewportWidth();
  const int line = std::max(1, LineHeight());
  // With a space 8 pixels wide, one step is 32 pixels.
  const int step = kDragColumns * std::max(1, m_measurer.CharWidth(" ", m_model.GetDefaultCharFormat()));
  // With 20 lines of 16 pixels to the page, y = 900 becomes 320, which is the first line below the
  // page. A viewport without a size yet leaves the point as it is.
  if (height > 0) client.y = std::clamp(static_cast<int>(client.y), -line, m_model.GetPageLines() * line);
  if (width > 0) client.x = std::clamp(static_cast<int>(client.x), -step, width - 1 + step);
  // The anchor stays where the drag began; only the caret end moves.
  m_model.SetSel(m_model.GetAnchor(), PositionAt(client));
}

void EditWindow::Mouse(UINT message, WPARAM keys, LPARAM lParam) {
  const POINT point = msgmap::PointFromLParam(lParam);
  switch (message) {
    case WM_LBUTTONDOWN: {
      m_window.SetFocus();
      const int pos = PositionAt(point);
      // Shift extends the selection from its anchor; a plain click collapses it to the clicked
      // position.
      m_model.SetSel((keys & MK_SHIFT) ? m_model.GetAnchor() : pos, pos);
      m_dragging = true;
      break;
    }
    case WM_LBUTTONDBLCLK:
      m_window.SetFocus();
      m_model.SelectWordAt(PositionAt(point));
      // Moving with the button still down after a double click must not replace the selected word.
      m_dragging = false;
      break;
    case WM_MOUSEMOVE:
      if (m_dragging && (keys & MK_LBUTTON)) DragScroll(point);
      // If the button was released where no WM_LBUTTONUP reached this window, the next move ends
      // the drag.
      if (!(keys & MK_LBUTTON)) m_dragging = false;
      break;
    case WM_LBUTTONUP:
      m_dragging = false;
      break;
    default:
      break;
  }
}

bool EditWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_SETFONT:
      SetFontFrom(wParam);
      m_model.SetViewport(m_model.GetViewportWidth(), m_model.GetViewportHeight(), LineHeight());
      FollowWindowWidth();
      return false;  // the window keeps the handle for WM_GETFONT and repaints
    case WM_SETREDRAW:
      m_model.SetRedraw(wParam != 0);
      return false;  // the window suspends its peer as well
    case WM_KEYDOWN:
      return KeyDown(static_cast<UINT>(wParam));
    case WM_CHAR:
      Char(wParam);
      return true;
    case WM_UNICHAR:
      UniChar(static_cast<char32_t>(wParam));
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      Mouse(message, wParam, lParam);
      return true;
    case WM_MOUSEWHEEL: {
      const int delta = static_cast<short>(HIWORD(wParam));
      m_model.ScrollLines(-delta * kWheelLines / kWheelDelta);
      result = 1;
      return true;
    }
    case WM_SIZE:
      if (!m_viewportReported) Resized(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      return false;
    case EM_SCROLLCARET:
      m_model.ScrollCaretIntoView();
      m_caretMoved = true;
      Repaint();
      return true;
    case EM_SETREADONLY:
      m_window.ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
      result = HandleEditMessage(m_model, message, wParam, lParam, m_clipboard);
      return true;
    case EM_SETBKGNDCOLOR:
      m_hasBackground = wParam == 0;
      result = HandleEditMessage(m_model, message, wParam, lParam, m_clipboard);
      return true;
    default:
      break;
  }
  if (!IsEditMessage(message)) return false;
  result = HandleEditMessage(m_model, message, wParam, lParam, m_clipboard);
  // A new default font changes the height of a line, and what its ink may pass its width by.
  if (message == EM_SETCHARFORMAT) {
    m_model.SetViewport(m_model.GetViewportWidth(), m_model.GetViewportHeight(), LineHeight());
    FollowWindowWidth();
  }
  return true;
}

// ---- EditSurface ----

int EditWindow::LineCount() const { return m_composed.LineCount(); }
std::string EditWindow::LineText(int line) const { return m_model.GetDisplayLineText(line); }

std::vector<toolkit::EditSurface::Run> EditWindow::LineRuns(int line) const {
  std::vector<Run> runs;
  if (line < 0 || line >= m_model.ShownLineCount()) return runs;
  const int start = m_model.ShownLineStart(line);
  // The model's runs start at text positions and the peer wants offsets in the line: in a line
  // that starts at 100, a run at 104 becomes 4.
  for (const auto& run : m_model.GetDisplayLineRuns(line)) runs.push_back(Run{run.start - start, run.length, run.format});
  return runs;
}

void EditWindow::AddTextRuns(Piece& piece, const std::vector<PlacedChar>& chars, std::size_t from, std::size_t to) const {
  if (from >= to) return;
  int selStart = 0;
  int selEnd = 0;
  GetSelection(selStart, selEnd);
  if (m_composed.Active()) selStart = selEnd = 0;  // the selection's text is hidden
  toolkit::Toolkit* tk = Tk();
  std::size_t at = from;  // the next glyph to put in a run
  for (const EditModel::FormatRun& format : m_model.GetFormatRuns(chars[from].pos, chars[to - 1].pos + chars[to - 1].length)) {
    GlyphRun run;
    run.font = toolkit::FontSpecOf(format.format);
    run.color = toolkit::ColorOf(format.format);
    run.ascent = tk->Metrics().Ascent(run.font);
    const int formatEnd = format.start + format.length;
    while (at < to && chars[at].pos < formatEnd) {
      // The format's glyphs, cut where the selection starts or ends.
      const bool selected = chars[at].pos >= selStart && chars[at].pos < selEnd;
      run.begin = static_cast<int>(at);
      while (at < to && chars[at].pos < formatEnd && (chars[at].pos >= selStart && chars[at].pos < selEnd) == selected) {
        ++at;
      }
      run.end = static_cast<int>(at);
      run.selected = selected;
      piece.runs.push_back(run);
    }
  }
}

// The model's piece in runs of one format and selection state each, as the window draws it.
toolkit::EditSurface::Piece EditWindow::LinePiece(int line, int left, int right) const {
  if (m_composed.Active()) return ComposedPiece(line, left, right);
  Piece piece;
  if (line < 0 || line >= m_model.ShownLineCount()) return piece;
  const int start = m_model.ShownLineStart(line);
  const EditModel::LinePiece part = m_model.GetDisplayLinePiece(line, left, right);
  piece.right = part.endX;
  int selStart = 0;
  int selEnd = 0;
  GetSelection(selStart, selEnd);
  if (part.toLineEnd && line + 1 < m_model.ShownLineCount() && m_model.ShownLineStart(line + 1) > part.end) {
    piece.breakSelected = part.end >= selStart && part.end < selEnd;
  }
  piece.glyphs.reserve(part.chars.size());
  for (const PlacedChar& c : part.chars) piece.glyphs.push_back({c.pos - start, c.x, c.width, c.code, c.tab});
  AddTextRuns(piece, part.chars, 0, part.chars.size());
  return piece;
}

int EditWindow::LineStart(int line) const { return line < LineCount() ? m_composed.LineStart(line) : -1; }
int EditWindow::LineOfPosition(int pos) const { return m_composed.LineOf(pos); }
int EditWindow::XOfPosition(int pos) const { return m_composed.XOf(pos); }

int EditWindow::LineHeight() const {
  return std::max(1, Tk()->Metrics().LineHeight(toolkit::FontSpecOf(m_model.GetDefaultCharFormat())));
}

int EditWindow::Baseline() const {
  return Tk()->Metrics().Ascent(toolkit::FontSpecOf(m_model.GetDefaultCharFormat()));
}

int EditWindow::Caret() const { return m_model.GetCaret(); }

void EditWindow::GetSelection(int& start, int& end) const {
  m_model.GetSel(start, end);
  // The model may give the ends in either order, while the surface promises start <= end.
  if (start > end) std::swap(start, end);
}

CHARFORMAT EditWindow::DefaultFormat() const { return m_model.GetDefaultCharFormat(); }

COLORREF EditWindow::BackgroundColor() const { return m_model.GetBackgroundColor(); }

int EditWindow::BlockCaretWidth() const {
  if (!m_model.GetOverwrite() || m_composed.Active()) return 0;
  const int caret = m_model.GetCaret();
  const int space = std::max(1, m_measurer.CharWidth(" ", m_model.GetDefaultCharFormat()));
  const int line = m_model.ShownLineOf(caret);
  const int next = m_model.NextCharInLine(caret);
  if (next <= caret || m_model.ShownLineOf(next) != line) return space;
  return std::max(space / 2, m_model.XFromPosition(next) - m_model.XFromPosition(caret));
}

// Reading clears the flag, so one caret move restarts the blinking once.
bool EditWindow::TakeCaretMoved() { return std::exchange(m_caretMoved, false); }

// While composing, the lines the composition adds and its line's width (when lines do not wrap)
// scroll too, and so does the window's position past the editor's.
ScrollRanges EditWindow::GetScrollRanges() const {
  ScrollRanges ranges = m_model.GetScrollRanges();
  if (!m_composed.Active()) return ranges;
  ranges.maxFirstLine = std::max({ranges.maxFirstLine + LineCount() - m_model.ShownLineCount(), FirstVisibleLine(), 0});
  if (!m_model.WrapsLines()) {
    // Room for the caret after the composed line, as after the longest.
    const int lineEnd = m_composed.LineWidth() + m_measurer.CharWidth(" ", m_model.GetDefaultCharFormat());
    ranges.maxOffset = std::max(ranges.maxOffset, lineEnd - m_model.GetViewportWidth());
  }
  ranges.maxOffset = std::max(ranges.maxOffset, HorizontalOffset());
  return ranges;
}

int EditWindow::FirstVisibleLine() const {
  if (!m_composed.Active()) return m_model.FirstVisibleLine();
  const int line = m_composed.FromEditorLine(m_model.FirstVisibleLine()) + m_composedScroll.line;
  return std::clamp(line, 0, std::max(0, LineCount() - 1));
}

int EditWindow::HorizontalOffset() const { return std::max(0, m_model.HorizontalOffset() + m_composedScroll.x); }

void EditWindow::SetScrollPosition(int firstLine, int xOffset) {
  if (!m_composed.Active()) {
    m_model.ScrollTo(firstLine, xOffset);
    return;
  }
  // The editor goes as far as its text allows; the composition's lines and width take the rest.
  m_composedScroll = {};
  m_model.ScrollTo(m_composed.ToEditorLine(firstLine), xOffset);
  m_composedScroll = {firstLine - m_composed.FromEditorLine(m_model.FirstVisibleLine()), xOffset - m_model.HorizontalOffset()};
  Repaint();
}

}  // namespace zen::edit
