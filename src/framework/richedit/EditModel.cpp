// The model's text, selection, lines, editing primitives and undo.
#include "EditModel.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "CharFormatOps.h"

namespace zen::edit {

// Keeps text, character formats, display lines, selection and undo history in step while the text
// is edited. Edits narrow down to Replace, which changes the store and the formats together;
// TakeChange then updates the lines and adds to the pending report. Recorded replacements gather
// between BeginStep and EndStep into one undo step, which Undo takes back from last to first.
// Report hands the gathered changes to the client. Positions are byte offsets, and selections are
// snapped out of the middle of double-byte characters.
EditModel::EditModel()
    : m_defaultFormat(InitialDefaultFormat()), m_layout(m_store, [this] { return MakeMetrics(); }) {}

EditModel::~EditModel() = default;

void EditModel::SetMeasurer(const TextMeasurer* measurer) {
  m_measurer = measurer;
  // Widths cached from the previous measurer would be wrong for the new one, so they go before the
  // layout is built again.
  m_widths.Clear();
  if (m_layout.Wrapping()) ResetLayout();
}

const TextMeasurer& EditModel::Measurer() const { return m_measurer ? *m_measurer : m_fixedMeasurer; }

Metrics EditModel::MakeMetrics() const {
  return Metrics(m_store, m_formats, m_defaultFormat, Measurer(), m_widths);
}

void EditModel::Report() {
  // The report is taken out and cleared before the client is called, so changes the client makes
  // in its handlers gather in a fresh report instead of being lost or reported twice.
  PendingReport report = std::move(m_report);
  m_report = {};
  if (!m_client) return;
  if (report.text && !report.text->Empty()) m_client->OnTextChanged(report.text->Total());
  if (report.formatStart >= 0) m_client->OnFormatChanged(report.formatStart, report.formatEnd);
  if (report.selection) m_client->OnSelectionChanged();
}

// --- Files ----------------------------------------------------------------------------------

void EditModel::Load(std::string_view fileBytes) { TakeLoaded(NormalizeFile(fileBytes)); }

void EditModel::LoadFrom(const ByteSource& source, std::size_t sizeHint) {
  TakeLoaded(ReadNormalized(source, sizeHint));
}

// The new bytes go in first, because the selection and the layout are then set up against them.
// Formats and undo steps hold positions in the old text and are dropped.
void EditModel::TakeLoaded(NormalizedText text) {
  Operation op(*this);
  const int oldLength = m_store.Length();
  m_store.Adopt(std::move(text.bytes), std::move(text.paragraphStarts));
  m_style = text.style;
  m_formats.Clear();
  m_undo.Clear();
  m_insertionFormat.reset();
  m_desiredX.reset();
  SetSelection(0, 0);
  ResetLayout();
  m_modified = false;
  m_report.text.emplace(oldLength);
  // The whole load counts as one replacement: 10 old bytes and 4 new ones give {0, 10, 4}.
  m_report.text->Add({0, oldLength, m_store.Length()});
}

void EditModel::SetText(std::string_view text) {
  // Loading takes the break style from the text; the style used for saving is to stay as it was.
  const LineBreakStyle style = m_style;
  Load(text);
  m_style = style;
}

void EditModel::Save(const ByteSink& sink) const {
  // One writer takes both sides of the store's gap in turn, so the output is one continuous text.
  StyledWriter writer(m_style, sink);
  writer.Write(m_store.Front());
  writer.Write(m_store.Back());
}

std::string EditModel::SaveBytes() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(m_store.Length()));
  Save([&out](std::string_view piece) { out += piece; });
  return out;
}

std::string EditModel::GetText() const { return m_store.Text(0, m_store.Length()); }

std::string EditModel::GetTextRange(int start, int end) const {
  const int n = m_store.Length();
  // A negative or too large end means the end of the text. Start is then clamped to end, so the
  // length cannot be negative.
  if (end < 0 || end > n) end = n;
  start = std::clamp(start, 0, end);
  return m_store.Text(start, end - start);
}

// --- Selection and lines --------------------------------------------------------------------

int EditModel::SnapInsideChar(int pos, bool forward) const {
  pos = std::clamp(pos, 0, m_store.Length());
  // With a double-byte character at 4 and 5, position 5 becomes 6 going forward and 4 going back.
  const int start = m_store.CharStart(pos);
  if (start == pos) return pos;
  return forward ? start + m_store.CharLengthAt(start) : start;
}

// Moves selection ends that fall inside a double-byte character out of it, so the selection
// covers whole characters; a caret goes after the character.
Selection EditModel::SnapSelection(int anchor, int caret) const {
  if (anchor == caret) {
    const int pos = SnapInsideChar(caret, true);
    return {pos, pos};
  }
  // The lower end moves back and the upper end forward, whichever of them is the caret.
  return {SnapInsideChar(anchor, anchor > caret), SnapInsideChar(caret, caret > anchor)};
}

void EditModel::SetSelection(int anchor, int caret) {
  if (anchor == m_anchor && caret == m_caret) return;
  m_anchor = anchor;
  m_caret = caret;
  m_report.selection = true;
}

void EditModel::NoteSelectionChange() {
  // Closing the run makes text typed after this start an undo step of its own.
  m_undo.CloseRun();
  m_desiredX.reset();
}

void EditModel::GetSel(int& start, int& end) const {
  start = std::min(m_anchor, m_caret);
  end = std::max(m_anchor, m_caret);
}

void EditModel::SetSel(int start, int end) {
  Operation op(*this);
  const int n = m_store.Length();
  if (end < 0 || end > n) end = n;
  // A negative start drops the selection at the caret, whatever end says; (0, -1) selects the
  // whole text.
  if (start < 0) start = end = m_caret;
  start = std::min(start, n);
  const Selection s = SnapSelection(start, end);
  NoteSelectionChange();
  // A format chosen for the next typed text survives as long as the caret stays where it is.
  if (s.caret != m_caret) m_insertionFormat.reset();
  SetSelection(s.anchor, s.caret);
}

int EditModel::LineFromChar(int pos) const {
  if (pos < 0) pos = m_caret;
  return m_layout.LineOf(std::min(pos, m_store.Length()));
}

int EditModel::LineIndex(int line) const {
  if (line < 0) line = m_layout.LineOf(m_caret);
  // A line past the last gives -1, while a negative one stands for the caret's line.
  if (line >= m_layout.LineCount()) return -1;
  return m_layout.LineStart(line);
}

int EditModel::LineLength(int pos) const {
  const int line = LineFromChar(pos);
  return m_layout.LineTextEnd(line) - m_layout.LineStart(line);
}

int EditModel::GetLine(int line, char* buffer, int limit) const {
  if (line < 0 || line >= m_layout.LineCount() || limit <= 0) return 0;
  const int start = m_layout.LineStart(line);
  const int end = m_layout.LineNext(line);
  int count = std::min(limit, end - start);
  // A limit that cuts a double-byte character leaves it out: with one at bytes 4 and 5 of the
  // line, a limit of 5 copies 4 bytes. No terminator is written.
  if (start + count < end) count = m_store.CharStart(start + count) - start;
  m_store.CopyTo(buffer, start, count);
  return count;
}

// --- Editing primitives ---------------------------------------------------------------------

int EditModel::InsertionFormat(int pos) const {
  // A format set for the next insertion wins; otherwise new text looks like the character before
  // it, or at the start of the text like the first one.
  if (m_insertionFormat) return *m_insertionFormat;
  if (pos > 0) return m_formats.IdAt(pos - 1);
  return m_formats.IdAt(0);
}

// The one path for a single replacement. The text is read after the erase, so it must not be a
// view into this model's own store. Record needs a step opened by BeginStep; None leaves the undo
// history to the caller.
void EditModel::Replace(int pos, int length, std::string_view text, UndoMode mode) {
  if (length == 0 && text.empty()) return;
  assert(mode != UndoMode::Record || m_pending.depth > 0);
  std::string removed;
  // Has to be copied before Erase takes the bytes away.
  if (mode == UndoMode::Record) removed = m_store.Text(pos, length);
  const int before = m_store.Length();
  const int size = static_cast<int>(text.size());
  m_store.Erase(pos, length);
  m_formats.Erase(pos, length);
  // Asked after the erase, so that at position 0 the format comes from text that remains, and
  // before TakeChange, which resets m_insertionFormat.
  const int format = InsertionFormat(pos);
  m_store.Insert(pos, text);
  m_formats.Insert(pos, size, format);
  const TextChange change{pos, length, size};
  TakeChange(change, before);
  switch (mode) {
    case UndoMode::Record:
      Record(Replacement{pos, std::move(removed), std::string(text)}, change, before);
      break;
    case UndoMode::Rebase:
      // Actions recorded so far are pushed first, so that Rebase finds them in the history along
      // with the older steps.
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
  m_layout.Update(change);
  m_insertionFormat.reset();
  m_desiredX.reset();
  // The length before the first change is the one that counts; later changes of the same operation
  // only add to it.
  if (!m_report.text) m_report.text.emplace(lengthBefore);
  m_report.text->Add(change);
  m_modified = true;
}

void EditModel::Record(UndoAction action, const TextChange& change, int lengthBefore) {
  assert(m_pending.depth > 0);
  if (!m_pending.envelope) m_pending.envelope.emplace(lengthBefore);
  m_pending.envelope->Add(change);
  m_pending.step.actions.push_back(std::move(action));
}

void EditModel::BeginStep(StepKind kind) {
  // Steps nest: inner calls only count, so everything up to the outermost EndStep is undone
  // together.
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
    // A total of 3 bytes at 10 replaced by 5 gives start 10, end 15 and growth 2.
    const TextChange total = m_pending.envelope->Total();
    step.start = total.position;
    step.end = total.position + total.inserted;
    step.growth = total.inserted - total.removed;
    step.after = {m_anchor, m_caret};
    const StepKind kind = step.kind;
    m_undo.Push(std::move(step));
    // The step was moved from, so it is made anew and keeps only its kind.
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
  if (start == end && m_store.InsideLineBreak(start)) {
    // With CR at 4 and LF at 5, a caret at 5 goes to 4, and a range from 5 to 8 becomes 4 to 8.
    start = end = start - 1;
  } else {
    if (m_store.InsideLineBreak(start)) --start;
    if (m_store.InsideLineBreak(end)) ++end;
  }
  if (start == end && text.empty()) return;
  // Extending is only for a plain caret outside any open step; inside a group the text has to be
  // recorded with the group's other actions.
  if (kind == StepKind::Typing && mode == UndoMode::Record && start == end && m_pending.depth == 0 &&
      m_undo.CanExtendTyping(start)) {
    // Typing on where the last typed text ended: the top step grows, nothing new is recorded.
    Replace(start, 0, text, UndoMode::None);
    const int caret = SnapInsideChar(start + static_cast<int>(text.size()), true);
    SetSelection(caret, caret);
    m_undo.ExtendTyping(text, {caret, caret});
    return;
  }
  // Opened before the replacement, so the step remembers the selection that Undo is to bring back.
  if (mode == UndoMode::Record) BeginStep(kind);
  Replace(start, end - start, text, mode);
  // Inserted bytes can pair with the byte after them; the caret goes after such a character.
  const int caret = SnapInsideChar(start + static_cast<int>(text.size()), true);
  SetSelection(caret, caret);
  // Closed after the caret has moved, so the step's later selection is the new one.
  if (mode == UndoMode::Record) EndStep();
}

void EditModel::DeleteRange(int start, int end, StepKind kind) {
  // An empty or reversed range returns before a step is opened.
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
  // Without undo the older steps are not thrown away: their positions are rebased onto the changed
  // text.
  ReplaceSelection(NormalizeBreaks(text), canUndo ? UndoMode::Record : UndoMode::Rebase, StepKind::Other);
}

void EditModel::Clear() { ReplaceSel({}, true); }

void EditModel::Copy(Clipboard& clipboard) const {
  // With nothing selected the clipboard keeps what it has.
  if (m_anchor == m_caret) return;
  clipboard.SetText(GetSelText());
}

void EditModel::Cut(Clipboard& clipboard) {
  if (m_anchor == m_caret) return;
  Copy(clipboard);
  Clear();
}

void EditModel::Paste(Clipboard& clipboard) {
  const std::optional<std::string> text = clipboard.GetText();
  // An empty clipboard must not count as a replacement, which would delete the selection.
  if (!text || text->empty()) return;
  ReplaceSel(*text, true);
}

// Swaps the two texts back: an action at 3 that put "xyz" in place of "ab" has 3 bytes removed at
// 3 and "ab" put in. UndoMode::None keeps this from being recorded as a new edit.
void EditModel::Revert(const UndoAction& action) {
  if (const auto* r = std::get_if<Replacement>(&action)) {
    Replace(r->position, static_cast<int>(r->inserted.size()), r->removed, UndoMode::None);
  } else {
    const auto& bulk = std::get<BulkReplacement>(action);
    ApplyBulk(bulk.positions, static_cast<int>(bulk.inserted.size()), bulk.removed, bulk.removedLength, false,
              nullptr);
  }
}

bool EditModel::Undo() {
  Operation op(*this);
  std::optional<UndoStep> step = m_undo.Pop();
  if (!step) return false;
  m_insertionFormat.reset();
  m_desiredX.reset();
  // Last action first, because each position refers to the text as the actions before it had left
  // it.
  for (auto it = step->actions.rbegin(); it != step->actions.rend(); ++it) Revert(*it);
  const int n = m_store.Length();
  // The saved selection is clamped, as the text may by now be shorter than when the step was
  // recorded.
  const Selection s = SnapSelection(std::clamp(step->before.anchor, 0, n), std::clamp(step->before.caret, 0, n));
  SetSelection(s.anchor, s.caret);
  m_modified = true;
  return true;
}

int EditModel::GetSelText(char* buffer, int capacity) const {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  int count = end - start;
  // One byte is kept for the terminator: a capacity of 6 gives at most 5 bytes, or 4 when the
  // fifth would split a character. A capacity of 0 or less sets no limit, so the buffer must then
  // hold the whole selection and the terminator.
  if (capacity > 0 && count > capacity - 1) {
    count = capacity - 1;
    count = m_store.CharStart(start + count) - start;
  }
  m_store.CopyTo(buffer, start, count);
  buffer[count] = '\0';
  return count;
}

std::string EditModel::GetSelText() const {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  return m_store.Text(start, end - start);
}

// --- Redraw and wrap ------------------------------------------------------------------------

void EditModel::SetRedraw(bool enabled) {
  if (enabled == m_redraw) return;
  m_redraw = enabled;
  if (m_client) m_client->OnRedrawChanged(enabled);
}

void EditModel::ResetLayout() {
  m_layout.Reset(m_wordWrap != 0, m_wrapWidth);
  // The client hears of this at once, not through Report, so the layout must be rebuilt before the
  // call.
  if (m_client) m_client->OnLayoutChanged();
}

void EditModel::WrapChanged() { ResetLayout(); }

void EditModel::SetWrapWidth(int width) {
  if (width == m_wrapWidth) return;
  m_wrapWidth = width;
  // Without wrapping the width is only stored, and the next ResetLayout passes it on.
  if (m_layout.Wrapping()) ResetLayout();
}

}  // namespace zen::edit
