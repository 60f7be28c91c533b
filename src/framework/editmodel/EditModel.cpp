// The model's text, selection, lines, editing primitives and undo.
#include "EditModel.h"
#include "TextLimit.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "CharFormatOps.h"
#include "framework/encoding/Unicode.h"

namespace zen::edit {

EditModel::EditModel() : EditModel(std::make_shared<TextDocument>()) {}

EditModel::EditModel(std::shared_ptr<TextDocument> document)
    : m_doc(std::move(document)),
      m_defaultFormat(InitialDefaultFormat()),
      m_layout(m_doc->Store(), [this] { return MakeMetrics(); }) {
  m_doc->AddListener(this);
}

EditModel::~EditModel() { m_doc->RemoveListener(this); }

void EditModel::AttachDocument(std::shared_ptr<TextDocument> document) {
  if (!document || document == m_doc) return;
  // The operation's batch is on the text being left: it must outlive the operation, also
  // when this editor was the last to hold it.
  const std::shared_ptr<TextDocument> left = m_doc;
  Operation op(*this);
  const int oldLength = Store().Length();
  m_doc->RemoveListener(this);
  m_doc = std::move(document);
  m_doc->AddListener(this);
  m_layout.Rebind(m_doc->Store());
  m_widths.Clear();  // the widths were of the other text's characters
  m_longestWidth.reset();
  ResetAfterLoad();
  m_report.change.emplace(oldLength);
  m_report.change->Add({0, oldLength, Store().Length()});
}

void EditModel::SetMeasurer(const TextMeasurer* measurer) {
  Operation op(*this);
  m_measurer = measurer;
  m_widths.Clear();
  m_longestWidth.reset();
  MeasuresChanged();
}

const TextMeasurer& EditModel::Measurer() const { return m_measurer ? *m_measurer : m_fixedMeasurer; }

Metrics EditModel::MakeMetrics() const {
  return Metrics(Store(), std::as_const(*m_doc).Codes(), m_formats, m_defaultFormat, Measurer(), m_widths);
}

void EditModel::BeginReport() {
  m_report.before = {m_anchor, m_caret};
  m_report.rows = m_shownRows;
  m_layout.TakeChanged();  // lines laid out between operations showed as they are now
}

void EditModel::Report() {
  const bool textChanged = m_report.change && !m_report.change->Empty();
  if ((!m_report.byOtherWindow && !m_report.loaded && (m_report.selection || textChanged)) || m_report.keepCaret) {
    ++m_report.depth;  // what scrolling reports joins this report
    ScrollCaretIntoView();
    --m_report.depth;
  }
  LayOutVisible();
  if (InView()) {
    m_shownRows = {ShownLineStartOf(m_topPos), m_layout.ShownLineOf(m_caret) - m_layout.ShownLineOf(m_topPos)};
  }
  PendingReport report = std::move(m_report);
  m_report = {};
  const std::optional<Layout::Changed> changed = m_layout.TakeChanged();
  if (!m_client) return;
  EditReport out = static_cast<const EditReport&>(report);  // the flags and formats as they are
  if (report.change && !report.change->Empty()) out.text = report.change->Total();
  // Nothing but the text and the selection changed.
  const bool textOnly = !out.formats && !out.loaded && !out.layout && !out.scroll && !out.background && !out.redraw;
  if (textOnly && !out.text && !out.selection) return;
  if (textOnly && InView() && out.text && changed) {
    out.lines = ChangedLines(*changed, *out.text, report.before, report.rows);
  }
  m_client->OnEdited(out);
}

std::optional<EditReport::Lines> EditModel::ChangedLines(const Layout::Changed& changed, const TextChange& total,
                                                         Selection before, ShownRows rows) const {
  // Where a position before the change is after it (text put in there goes after it).
  const int removedEnd = total.position + total.removed;
  const int delta = total.inserted - total.removed;
  const auto after = [&](int pos) {
    if (pos <= total.position) return pos;
    return pos >= removedEnd ? pos + delta : total.position + total.inserted;
  };
  // The rows keep their lines when the top one is the same line: where it started, or moved
  // with the text after the change (text taken away from its start leaves another line there).
  const int top = ShownLineStartOf(m_topPos);
  const bool topKept = rows.top < total.position || (rows.top == total.position && total.removed == 0)
                           ? top == rows.top
                           : rows.top >= removedEnd && top == rows.top + delta;
  if (!topKept) return std::nullopt;
  const int length = Store().Length();
  const int topLine = m_layout.ShownLineOf(top);
  int first = m_layout.ShownLineOf(std::min(changed.from, length));
  // The line that holds the text's end shows what it holds, even when that is nothing.
  int last = m_layout.ShownLineOf(changed.to >= length ? length : std::max(changed.to - 1, changed.from));
  // Lines laid out anew above the top line may be more or fewer than before: the rows below
  // it then show other lines.
  const bool below = changed.moved || (first < topLine && topLine <= last);
  const auto add = [&](int line) {
    first = std::min(first, line);
    last = std::max(last, line);
  };
  // The selection's ends that did not move with the text: the lines between where they were
  // and where they are.
  for (const auto& [old, now] : {std::pair(before.anchor, m_anchor), std::pair(before.caret, m_caret)}) {
    if (after(old) == now) continue;
    add(m_layout.ShownLineOf(std::clamp(after(old), 0, length)));
    add(m_layout.ShownLineOf(now));
  }
  // The caret's row before and now, unless it is the same row and the caret moved with the
  // text (a row outside the lines above shows the same text).
  const int caretLine = m_layout.ShownLineOf(m_caret);
  if (after(before.caret) != m_caret || caretLine - topLine != rows.caret) {
    add(caretLine);
    add(topLine + rows.caret);
  }
  return EditReport::Lines{first, last, below};
}

// --- Files ----------------------------------------------------------------------------------

void EditModel::Load(std::string_view fileBytes) { TakeLoaded(NormalizeFile(fileBytes)); }

void EditModel::LoadFrom(const ByteSource& source, std::size_t sizeHint) {
  TakeLoaded(ReadNormalized(source, sizeHint));
}

void EditModel::TakeLoaded(NormalizedText text) {
  Operation op(*this);
  const int oldLength = Store().Length();
  m_doc->Load(std::move(text));
  ResetAfterLoad();
  m_report.change.emplace(oldLength);
  m_report.change->Add({0, oldLength, Store().Length()});
}

// What a new text means for the editor: formats, undo and the selection start afresh.
void EditModel::ResetAfterLoad() {
  m_formats.Clear();
  m_undo.Clear();
  m_pending.step = UndoStep{};
  m_pending.envelope.reset();
  m_insertionFormat.reset();
  m_desiredX.reset();
  SetSelection(0, 0);
  m_topPos = 0;
  m_xOffset = 0;
  // A text loaded anew may come with codes of its own that mean other characters.
  m_widths.Clear();
  m_longestWidth.reset();
  ResetLayout(true);
  m_report.loaded = true;
  m_report.scroll = true;
}

void EditModel::SetText(std::string_view text) {
  const LineBreakStyle style = m_doc->GetLineBreakStyle();
  Load(text);
  m_doc->SetLineBreakStyle(style);  // text put in by a program: its breaks are the text's
}

void EditModel::Save(const ByteSink& sink) const { m_doc->Save(sink); }
std::string EditModel::SaveBytes() const { return m_doc->SaveBytes(); }

// Another editor changed the text: this one's selection, formats, lines and undo steps
// follow, and its window hears of it; the caret is not scrolled to.
void EditModel::OnTextChanged(const TextDocument&, const DocumentChange& c) {
  if (c.origin == this) return;
  Operation op(*this);
  const TextChange& change = c.change;
  const int lengthBefore = Store().Length() - change.inserted + change.removed;
  if (c.loaded) {
    ResetAfterLoad();
    m_report.change.emplace(lengthBefore);
    m_report.change->Add(change);
    return;
  }
  int anchor = c.Map(m_anchor);
  int caret = c.Map(m_caret);
  // Text put in at the start of a selection stays out of it, as text put in at its end does.
  if (!c.bulk && change.removed == 0 && m_anchor != m_caret) {
    if (m_anchor == change.position && m_anchor < m_caret) anchor += change.inserted;
    if (m_caret == change.position && m_caret < m_anchor) caret += change.inserted;
  }
  if (c.bulk) {
    if (!m_formats.Empty()) {
      const DocumentChange::Bulk& bulk = *c.bulk;
      m_formats.Remap([&bulk](int x) { return PositionAfterBulk(x, bulk.positions, bulk.oldLength, bulk.newLength); });
    }
  } else {
    m_formats.Erase(change.position, change.removed);
    m_formats.Insert(change.position, change.inserted, FormatRuns::kDefault);
  }
  m_widths.ForgetFrom(change.position);
  m_layout.Update(change);
  m_topPos = std::min(c.Map(m_topPos), Store().Length());
  FlushStep();
  m_undo.Rebase(change);
  if (!m_report.change) m_report.change.emplace(lengthBefore);
  m_report.change->Add(change);
  m_report.byOtherWindow = true;
  const Selection s = SnapSelection(anchor, caret);
  if (s.caret != m_caret) {
    m_insertionFormat.reset();
    m_desiredX.reset();
  }
  SetSelection(s.anchor, s.caret);
}

std::string EditModel::GetText() const { return Store().Text(0, Store().Length()); }

std::string EditModel::GetTextRange(int start, int end) const {
  const int n = Store().Length();
  if (end < 0 || end > n) end = n;
  start = std::clamp(start, 0, end);
  return Store().Text(start, end - start);
}

// --- Selection and lines --------------------------------------------------------------------

int EditModel::SnapInsideChar(int pos, bool forward) const {
  pos = std::clamp(pos, 0, Store().Length());
  const int start = Store().CharStart(pos);
  if (start == pos) return pos;
  return forward ? start + Store().CharLengthAt(start) : start;
}

// Moves selection ends that fall inside a double-byte character out of it, so the selection
// covers whole characters; a caret goes after the character.
Selection EditModel::SnapSelection(int anchor, int caret) const {
  if (anchor == caret) {
    const int pos = SnapInsideChar(caret, true);
    return {pos, pos};
  }
  return {SnapInsideChar(anchor, anchor > caret), SnapInsideChar(caret, caret > anchor)};
}

void EditModel::SetSelection(int anchor, int caret) {
  if (anchor == m_anchor && caret == m_caret) return;
  m_anchor = anchor;
  m_caret = caret;
  m_report.selection = true;
}

void EditModel::NoteSelectionChange() {
  m_undo.CloseRun();
  m_desiredX.reset();
}

void EditModel::GetSel(int& start, int& end) const {
  start = std::min(m_anchor, m_caret);
  end = std::max(m_anchor, m_caret);
}

void EditModel::SetSel(int start, int end) {
  Operation op(*this);
  const int n = Store().Length();
  if (end < 0 || end > n) end = n;
  if (start < 0) start = end = m_caret;
  start = std::min(start, n);
  const Selection s = SnapSelection(start, end);
  NoteSelectionChange();
  if (s.caret != m_caret) m_insertionFormat.reset();
  SetSelection(s.anchor, s.caret);
}

int EditModel::LineFromChar(int pos) const {
  if (pos < 0) pos = m_caret;
  return m_layout.LineOf(std::min(pos, Store().Length()));
}

int EditModel::LineIndex(int line) const {
  if (line < 0) line = m_layout.LineOf(m_caret);
  if (!m_layout.HasLine(line)) return -1;
  return m_layout.LineStart(line);
}

int EditModel::LineLength(int pos) const {
  const int line = LineFromChar(pos);
  return m_layout.LineTextEnd(line) - m_layout.LineStart(line);
}

int EditModel::GetLine(int line, char* buffer, int limit) const {
  if (limit <= 0 || !m_layout.HasLine(line)) return 0;
  const int start = m_layout.LineStart(line);
  const int end = m_layout.LineNext(line);
  int count = std::min(limit, end - start);
  if (start + count < end) count = Store().CharStart(start + count) - start;
  Store().CopyTo(buffer, start, count);
  return count;
}

int EditModel::ShownLineOf(int pos) const {
  pos = std::clamp(pos, 0, Store().Length());
  m_layout.LayOutAround(pos, 0, 0);
  return m_layout.ShownLineOf(pos);
}

void EditModel::SetLayoutLimits(int eagerBytes, int sectionBytes) {
  m_layout.SetEagerLimit(eagerBytes);
  m_layout.SetSectionBytes(sectionBytes);
}

// --- Editing primitives ---------------------------------------------------------------------

int EditModel::InsertionFormat(int pos) const {
  if (m_insertionFormat) return *m_insertionFormat;
  if (pos > 0) return m_formats.IdAt(pos - 1);
  return m_formats.IdAt(0);
}

void EditModel::Replace(int pos, int length, std::string_view text, UndoMode mode) {
  if (length == 0 && text.empty()) return;
  assert(mode != UndoMode::Record || m_pending.depth > 0);
  std::string removed;
  if (mode == UndoMode::Record) removed = Store().Text(pos, length);
  const int before = Store().Length();
  const int size = static_cast<int>(text.size());
  m_formats.Erase(pos, length);
  const int format = InsertionFormat(pos);
  m_doc->Replace(pos, length, text);
  m_formats.Insert(pos, size, format);
  const TextChange change{pos, length, size};
  TakeChange(change, before);
  switch (mode) {
    case UndoMode::Record:
      Record(Replacement{pos, std::move(removed), std::string(text)}, change, before);
      break;
    case UndoMode::Rebase:
      FlushStep();
      m_undo.Rebase(change);
      break;
    case UndoMode::None:
      break;
  }
}

// After the store and the formats took a change: the display lines follow, the change joins
// the operation's report and the text counts as modified.
void EditModel::TakeChange(const TextChange& change, int lengthBefore) {
  m_widths.ForgetFrom(change.position);
  m_layout.Update(change);
  m_topPos = PositionAfterEdit(m_topPos, change);
  m_insertionFormat.reset();
  m_desiredX.reset();
  if (!m_report.change) m_report.change.emplace(lengthBefore);
  m_report.change->Add(change);
}

void EditModel::Record(UndoAction action, const TextChange& change, int lengthBefore) {
  assert(m_pending.depth > 0);
  if (!m_pending.envelope) m_pending.envelope.emplace(lengthBefore);
  m_pending.envelope->Add(change);
  m_pending.step.actions.push_back(std::move(action));
}

void EditModel::BeginStep(StepKind kind) {
  if (m_pending.depth++ > 0) return;
  m_pending.step = UndoStep{};
  m_pending.step.kind = kind;
  m_pending.step.before = {m_anchor, m_caret};
  m_pending.envelope.reset();
}

void EditModel::EndStep() {
  assert(m_pending.depth > 0);
  if (--m_pending.depth == 0) FlushStep();
}

// Pushes what the pending step holds so far; the group, if open, goes on with a new step.
void EditModel::FlushStep() {
  UndoStep& step = m_pending.step;
  if (!step.actions.empty()) {
    const TextChange total = m_pending.envelope->Total();
    step.start = total.position;
    step.end = total.position + total.inserted;
    step.growth = total.inserted - total.removed;
    step.after = {m_anchor, m_caret};
    const StepKind kind = step.kind;
    m_undo.Push(std::move(step));
    step = UndoStep{};
    step.kind = kind;
  }
  step.before = {m_anchor, m_caret};
  m_pending.envelope.reset();
}

void EditModel::ReplaceSelection(std::string_view text, UndoMode mode, StepKind kind) {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  // Edits never split a CR LF: a caret between the two goes before it, a range takes it whole.
  if (start == end && Store().InsideLineBreak(start)) {
    start = end = start - 1;
  } else {
    if (Store().InsideLineBreak(start)) --start;
    if (Store().InsideLineBreak(end)) ++end;
  }
  if (start == end && text.empty()) return;
  CheckTextLength(static_cast<long long>(Store().Length()) - (end - start) + static_cast<long long>(text.size()));
  if (kind == StepKind::Typing && mode == UndoMode::Record && start == end && m_pending.depth == 0 &&
      m_undo.CanExtendTyping(start)) {
    // Typing on where the last typed text ended: the top step grows, nothing new is recorded.
    Replace(start, 0, text, UndoMode::None);
    const int caret = SnapInsideChar(start + static_cast<int>(text.size()), true);
    SetSelection(caret, caret);
    m_undo.ExtendTyping(text, {caret, caret});
    return;
  }
  if (mode == UndoMode::Record) BeginStep(kind);
  Replace(start, end - start, text, mode);
  // Inserted bytes can pair with the byte after them; the caret goes after such a character.
  const int caret = SnapInsideChar(start + static_cast<int>(text.size()), true);
  SetSelection(caret, caret);
  if (mode == UndoMode::Record) EndStep();
}

void EditModel::DeleteRange(int start, int end, StepKind kind) {
  if (start >= end) return;
  BeginStep(kind);
  Replace(start, end - start, {}, UndoMode::Record);
  const int caret = SnapInsideChar(start, true);  // the bytes around may now pair up
  SetSelection(caret, caret);
  EndStep();
}

// --- Editing operations ---------------------------------------------------------------------

void EditModel::ReplaceSel(std::string_view text, bool canUndo) {
  Operation op(*this);
  NoteSelectionChange();
  ReplaceSelection(NormalizeBreaks(text), canUndo ? UndoMode::Record : UndoMode::Rebase, StepKind::Other);
}

void EditModel::Clear() {
  if (!m_readOnly) ReplaceSel({}, true);
}

// The text leaves as its characters; only a CP932 document's bytes go beside them, since a
// code of another document's table means nothing anywhere else.
void EditModel::Copy(Clipboard& clipboard) const {
  if (m_anchor == m_caret) return;
  std::string bytes = GetSelText();
  const encoding::CodeTable* codes = m_doc->Codes();
  ClipboardText text{encoding::ToUtf8(bytes, codes), std::nullopt};
  if (!codes) text.cp932 = std::move(bytes);
  clipboard.SetText(text);
}

void EditModel::Cut(Clipboard& clipboard) {
  if (m_anchor == m_caret || m_readOnly) return;
  Copy(clipboard);
  Clear();
}

void EditModel::Paste(Clipboard& clipboard) {
  if (m_readOnly) return;
  std::optional<ClipboardText> text = clipboard.GetText();
  if (!text) return;
  encoding::CodeTable* codes = m_doc->Codes();
  std::string bytes;
  if (!codes && text->cp932) {
    bytes = std::move(*text->cp932);
  } else {
    encoding::Converted converted = encoding::FromUtf8(text->utf8, codes);
    if (converted.replaced > 0) clipboard.Replaced(converted.replaced, codes == nullptr);
    bytes = std::move(converted.bytes);
  }
  if (bytes.empty()) return;
  ReplaceSel(bytes, true);
}

void EditModel::Revert(const UndoAction& action) {
  if (const auto* r = std::get_if<Replacement>(&action)) {
    Replace(r->position, static_cast<int>(r->inserted.size()), r->removed, UndoMode::None);
  } else if (const auto* bulk = std::get_if<BulkReplacement>(&action)) {
    ApplyBulk(bulk->positions, bulk->InsertedLength(), bulk->removed, bulk->removedLength, false, nullptr);
  } else {
    const auto& pieces = std::get<PieceReplacement>(action);
    ApplyPieces(pieces.positions, pieces.insertedLengths, pieces.removed, pieces.removedLengths);
  }
}

// The step's actions made again in order: each replaced text gives way to its replacement.
void EditModel::Reapply(const UndoAction& action) {
  if (const auto* r = std::get_if<Replacement>(&action)) {
    Replace(r->position, static_cast<int>(r->removed.size()), r->inserted, UndoMode::None);
    return;
  }
  if (const auto* pieces = std::get_if<PieceReplacement>(&action)) {
    ReapplyPieces(*pieces);
    return;
  }
  // Where the removed pieces stood before the replace-all.
  const auto& bulk = std::get<BulkReplacement>(action);
  const long long growth = bulk.InsertedLength() - bulk.removedLength;
  std::vector<int> before;
  before.reserve(bulk.positions.size());
  for (std::size_t i = 0; i < bulk.positions.size(); ++i) {
    before.push_back(static_cast<int>(bulk.positions[i] - static_cast<long long>(i) * growth));
  }
  ApplyBulk(before, bulk.removedLength, bulk.inserted, bulk.InsertedLength(), bulk.insertedLength < 0, nullptr);
}

bool EditModel::Undo() {
  Operation op(*this);
  std::optional<UndoStep> step = m_undo.Pop();
  if (!step) return false;
  m_insertionFormat.reset();
  m_desiredX.reset();
  for (auto it = step->actions.rbegin(); it != step->actions.rend(); ++it) Revert(*it);
  const int n = Store().Length();
  const Selection s = SnapSelection(std::clamp(step->before.anchor, 0, n), std::clamp(step->before.caret, 0, n));
  SetSelection(s.anchor, s.caret);
  m_doc->SetModified(true);
  m_undo.KeepForRedo(std::move(*step));
  return true;
}

bool EditModel::Redo() {
  Operation op(*this);
  std::optional<UndoStep> step = m_undo.PopRedo();
  if (!step) return false;
  m_insertionFormat.reset();
  m_desiredX.reset();
  for (const UndoAction& action : step->actions) Reapply(action);
  const int n = Store().Length();
  const Selection s = SnapSelection(std::clamp(step->after.anchor, 0, n), std::clamp(step->after.caret, 0, n));
  SetSelection(s.anchor, s.caret);
  m_doc->SetModified(true);
  m_undo.Restore(std::move(*step));
  return true;
}

int EditModel::GetSelText(char* buffer, int capacity) const {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  int count = end - start;
  if (capacity > 0 && count > capacity - 1) {
    count = capacity - 1;
    count = Store().CharStart(start + count) - start;
  }
  Store().CopyTo(buffer, start, count);
  buffer[count] = '\0';
  return count;
}

std::string EditModel::GetSelText() const {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  return Store().Text(start, end - start);
}

// --- Redraw and wrap ------------------------------------------------------------------------

void EditModel::SetRedraw(bool enabled) {
  if (enabled == m_redraw) return;
  Operation op(*this);
  m_redraw = enabled;
  m_report.redraw = enabled;
}

// New lines keep the place: the first visible character stays on the first visible line
// (the top is held as a text position), and a caret that was in view is brought back into it.
void EditModel::ResetLayout(bool remeasure) {
  if (CaretShown()) m_report.keepCaret = true;
  if (remeasure) m_layout.Remeasure();
  m_layout.Reset(m_wordWrap != 0, m_wrapWidth);
  KeepOffsetInRange();
  m_report.layout = true;
}

void EditModel::MeasuresChanged() {
  if (m_layout.Wrapping()) {
    ResetLayout(true);
  } else {
    m_layout.Remeasure();
  }
}

void EditModel::WrapChanged() {
  Operation op(*this);
  ResetLayout();
}

void EditModel::SetWrapWidth(int width) {
  if (width == m_wrapWidth) return;
  Operation op(*this);
  m_wrapWidth = width;
  if (m_layout.Wrapping()) ResetLayout();
}

}  // namespace zen::edit
