// The edit control's text as a screen reader reads it, for the toolkit's accessible text: the
// document's text in UTF-16 offsets (editmodel/Utf16Index.h), the window's display lines and
// paragraphs in those offsets, what changed since the toolkit last asked, the document's title,
// and a screen reader's requests made as the control's messages.
#include "framework/base/Constants.h"
#include "framework/docview/Document.h"
#include "framework/docview/View.h"
#include "framework/encoding/Unicode.h"
#include "framework/richedit/EditWindow.h"
#include "framework/window/Keys.h"
#include "framework/window/Wnd.h"

namespace zen::edit {
namespace {

const Utf16Index& Units(const EditModel& model) { return model.Document().Utf16(); }

}  // namespace

int EditWindow::TextLength16() const { return Units(m_model).Length(); }
std::u16string EditWindow::Text16(int start, int end) const { return Units(m_model).Text(start, end); }
int EditWindow::Offset16(int pos) const { return Units(m_model).OffsetOf(pos); }
int EditWindow::PositionOf16(int offset) const { return Units(m_model).PositionOf(offset); }

toolkit::EditSurface::Range16 EditWindow::LineAt16(int offset) const {
  const Utf16Index& units = Units(m_model);
  const int line = m_model.ShownLineOf(units.PositionOf(offset));
  const int next = line + 1 < m_model.ShownLineCount() ? m_model.ShownLineStart(line + 1) : m_model.GetTextLength();
  return {units.OffsetOf(m_model.ShownLineStart(line)), units.OffsetOf(next)};
}

toolkit::EditSurface::Range16 EditWindow::ParagraphAt16(int offset) const {
  const Utf16Index& units = Units(m_model);
  const TextStore& store = m_model.Document().Store();
  const int paragraph = store.ParagraphOf(units.PositionOf(offset));
  return {units.OffsetOf(store.ParagraphStart(paragraph)), units.OffsetOf(store.ParagraphNext(paragraph))};
}

std::optional<toolkit::EditSurface::TextChange16> EditWindow::TakeTextChange16() {
  const std::shared_ptr<TextDocument>& text = m_model.SharedDocument();
  const long long revision = text->Revision();
  const bool sameText = m_toldText.lock() == text;
  if (sameText && revision == m_toldRevision) return std::nullopt;
  std::optional<Utf16Change> change;
  if (sameText) change = text->Utf16().ChangesSince(m_toldRevision);
  m_toldText = text;
  m_toldRevision = revision;
  if (!change) return std::nullopt;
  return TextChange16{change->change.position, change->change.removed, change->change.inserted,
                      std::move(change->removedText)};
}

std::string EditWindow::AccessibleName() const {
  if (const auto* view = dynamic_cast<const CView*>(&m_window)) {
    if (const CDocument* document = view->GetDocument()) return document->GetTitle().str();
  }
  CString text;
  m_window.GetWindowText(text);
  return text.str();
}

void EditWindow::SetSelection16(int anchor, int caret) {
  m_window.SendMessage(EM_SETSEL, static_cast<WPARAM>(PositionOf16(anchor)), static_cast<LPARAM>(PositionOf16(caret)));
}

// Text from a screen reader follows the typing rule: a character the document lacks takes a
// code of its table, or "?" in a CP932 document, and the status bar says so.
void EditWindow::ReplaceText16(int start, int end, std::string_view utf8) {
  encoding::CodeTable* codes = m_model.Document().Codes();
  const encoding::Converted text = encoding::FromUtf8(utf8, codes);
  m_window.SendMessage(EM_SETSEL, static_cast<WPARAM>(PositionOf16(start)), static_cast<LPARAM>(PositionOf16(end)));
  m_window.SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.bytes.c_str()));
  NoteQuestionMarks(text.replaced, codes == nullptr);
}

}  // namespace zen::edit
