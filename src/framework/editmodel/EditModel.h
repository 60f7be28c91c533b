// The editor of one edit-control window over a text document (TextDocument.h) that it may
// share with other windows: selection and caret, scroll position, display lines, character
// formats, undo and keys; the text, its break style and the modified flag are the
// document's. What another editor does to the text reaches this one through the document:
// the selection, scroll position, formats and undo steps follow it. A CWnd wrapper forwards
// the control's messages to it (see EditMessages.h) and a view paints what it reports.
//
// Positions count bytes; a selection is (start, end) with the end exclusive; an end of -1
// means the end of the text; lines are display lines numbered from 0. Positions that fall
// inside a double-byte character are moved to a character boundary. A position between the
// CR and the LF of a paragraph end is kept only as an end of the selection: every edit takes
// the pair as one, and what it records and reports (undo steps, the change told to the window
// and to other editors) is where the change really happened, before the CR or after the LF.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/ScrollRanges.h"

#include "Clipboard.h"
#include "EditClient.h"
#include "FormatRuns.h"
#include "Layout.h"
#include "LineEnds.h"
#include "Metrics.h"
#include "TextMeasurer.h"
#include "Search.h"
#include "TextDocument.h"
#include "TextStore.h"
#include "UndoHistory.h"
#include "framework/base/CharFormat.h"
#include "framework/base/Types.h"

namespace zen::edit {

// What a search or a replacement by regular expression in an editor came to.
struct RegexOutcome {
  int count = 0;         // the matches selected or replaced
  std::string stopped;   // a limit of the pattern it ran into (Oniguruma's message, CP932)
  bool cancelled = false;
};

class EditModel final : private TextListener {
 public:
  // An editor with a text of its own.
  EditModel();
  // An editor on a shared text.
  explicit EditModel(std::shared_ptr<TextDocument> document);
  ~EditModel() override;
  EditModel(const EditModel&) = delete;
  EditModel& operator=(const EditModel&) = delete;

  // Neither is owned; both must outlive their use. A null measurer means one unit per byte.
  void SetClient(EditClient* client) { m_client = client; }
  void SetMeasurer(const TextMeasurer* measurer);

  // --- The text document ------------------------------------------------------------------
  TextDocument& Document() const { return *m_doc; }
  const std::shared_ptr<TextDocument>& SharedDocument() const { return m_doc; }
  // Shows another text: the selection, formats and undo start afresh, as after a load.
  void AttachDocument(std::shared_ptr<TextDocument> document);

  // --- Files -------------------------------------------------------------------------------
  // Replaces the text with a file's bytes (lone CR or LF become CR LF), remembers the file's
  // break style, empties the undo and clears the modified flag; the caret goes to 0.
  void Load(std::string_view fileBytes);
  // The same, reading the file (of about sizeHint bytes) straight into the text's storage:
  // the fast way to open a large file.
  void LoadFrom(const ByteSource& source, std::size_t sizeHint);
  // The bytes to write back, in the remembered break style.
  std::string SaveBytes() const;
  void Save(const ByteSink& sink) const;
  LineBreakStyle GetLineBreakStyle() const { return m_doc->GetLineBreakStyle(); }
  // Text as the control holds it (CR LF breaks); SetText is Load for text typed in code.
  std::string GetText() const;
  std::string GetTextRange(int start, int end) const;
  void SetText(std::string_view text);

  // --- Selection and lines -------------------------------------------------------------------
  void GetSel(int& start, int& end) const;
  // start -1 removes the selection, leaving the caret where it is; end -1 is the text's end.
  // The caret goes to `end`, the anchor to `start`.
  void SetSel(int start, int end);
  int GetCaret() const { return m_caret; }
  int GetAnchor() const { return m_anchor; }
  int LineFromChar(int pos) const;  // pos -1: the caret's line
  int LineIndex(int line = -1) const;  // first position of the line; -1 past the last line
  int LineLength(int pos = -1) const;  // length of the line holding pos, break excluded
  // Copies at most `limit` bytes of the line (its text and its CR LF), unterminated and
  // never half a double-byte character; returns the number of bytes copied.
  int GetLine(int line, char* buffer, int limit) const;
  int GetLineCount() const { return m_layout.LineCount(); }
  int GetTextLength() const { return Store().Length(); }

  // --- Display lines as the window shows them ------------------------------------------------
  // A large text is wrapped only where it is shown or asked about: the lines the window shows
  // and the caret's. Elsewhere the numbering below, which the scroll position, painting and hit
  // testing use, estimates the lines of what is not laid out (Layout.h): it is exact around
  // the window and everywhere once all is laid out. The line queries above lay out what they
  // need to answer exactly.
  int ShownLineCount() const { return m_layout.ShownLineCount(); }
  int ShownLineStart(int line) const { return m_layout.ShownLineStart(line); }
  // Lays out the line that holds pos first.
  int ShownLineOf(int pos) const;
  bool LayoutComplete() const { return m_layout.Complete(); }
  // Texts of at most `eagerBytes` are laid out whole at the first need; paragraphs are
  // wrapped in sections of `sectionBytes` (for tests).
  void SetLayoutLimits(int eagerBytes, int sectionBytes);
  // Ranges of at least `bytes` are laid out by up to `threads` threads (for tests).
  void SetParallelLayout(int bytes, int threads) { m_layout.SetParallel(bytes, threads); }

  // --- Editing -------------------------------------------------------------------------------
  // A read-only editor takes no typing, deleting, cutting, pasting or replacing from the user
  // (keys, the clipboard commands, find and replace); the program still changes its text
  // (ReplaceSel, SetText, Load), and the user still moves, selects and copies.
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }
  // Replaces the selection; the caret ends after the new text. Without canUndo no undo step
  // is recorded and the steps already recorded are rebased past the change (UndoHistory.h).
  void ReplaceSel(std::string_view text, bool canUndo = true);
  void Clear();  // deletes the selection
  void Copy(Clipboard& clipboard) const;
  void Cut(Clipboard& clipboard);
  void Paste(Clipboard& clipboard);
  bool Undo();
  bool CanUndo() const { return m_undo.CanUndo(); }
  // Makes the last step taken back again, with the selection it left; false when none
  // waits (an edit since forgets them).
  bool Redo();
  bool CanRedo() const { return m_undo.CanRedo(); }
  // The ids of the steps Undo and Redo would take next, 0 when none (UndoHistory.h).
  std::uint64_t UndoStepId() const { return m_undo.UndoId(); }
  std::uint64_t RedoStepId() const { return m_undo.RedoId(); }
  void EmptyUndoBuffer() { m_undo.Clear(); }
  void SetUndoLimit(int steps) { m_undo.SetLimit(steps); }
  // Copies the selected text, at most capacity - 1 bytes and never half a double-byte
  // character, then a NUL; capacity 0 means the buffer is large enough. Returns the count.
  int GetSelText(char* buffer, int capacity) const;
  std::string GetSelText() const;

  // --- Appearance ----------------------------------------------------------------------------
  COLORREF SetBackgroundColor(bool useSystemColor, COLORREF color);  // returns the previous one
  COLORREF GetBackgroundColor() const;
  bool GetModify() const { return m_doc->IsModified(); }
  void SetModify(bool modified) { m_doc->SetModified(modified); }
  void SetRedraw(bool enabled);
  bool IsRedrawEnabled() const { return m_redraw; }
  // The default format takes the font's face, size and character set and a plain style; all
  // text shows that face and size.
  void SetFont(const char* face, int heightTwips, BYTE charSet);
  CHARFORMAT GetDefaultCharFormat() const;
  void SetDefaultCharFormat(const CHARFORMAT& format);
  // The format of the selection's first character, with the mask of the attributes that
  // are the same over the whole selection.
  CHARFORMAT GetSelectionCharFormat() const;
  // Formats the selection; on an empty selection, sets the format of text typed next at the
  // caret.
  void SetSelectionCharFormat(const CHARFORMAT& format);
  void SetAllCharFormat(const CHARFORMAT& format);

  // --- Search --------------------------------------------------------------------------------
  // Selects the next occurrence after the selection and returns true; else leaves it.
  bool FindText(std::string_view text, bool matchCase, bool wholeWord);
  // Replaces every occurrence from the selection's start on, in one pass and one undo step;
  // the caret ends after the last replacement. Returns the number replaced; `done`, when
  // given, receives what was replaced where.
  int ReplaceAll(std::string_view find, std::string_view replace, bool matchCase, bool wholeWord,
                 BulkReplacement* done = nullptr);
  // The same with the replacement asked for only when there is something to replace (making
  // it may hand out codes of the document's table).
  int ReplaceAll(std::string_view find, const std::function<std::string()>& replace, bool matchCase, bool wholeWord,
                 BulkReplacement* done = nullptr);
  // Take a replace-all back and make it again, exactly, each as one undo step: the undo puts
  // every removed piece back where its replacement stands, the redo puts the replacement back
  // at every such place. False, with nothing changed, when the text does not hold at those
  // places what the replace-all left there (undo) or found there (redo); an empty
  // replacement leaves nothing to look for, so callers keep the revision the text had.
  bool UndoReplaceAll(const BulkReplacement& done);
  bool RedoReplaceAll(const BulkReplacement& done);
  // The same by regular expression (RegexSearch.h), each match on the editor's character
  // boundaries. FindRegex selects the next match after the selection (an empty match where
  // the caret already is does not count: the one after it does). ReplaceSelRegex replaces
  // the selection, when it is a match (an empty one too), with the replacement expanded for
  // it ("\0" to "\9"), as one undo step, and counts 1; the search goes on with FindRegex.
  // ReplaceAllRegex replaces every match from the selection's start on in one pass and one
  // undo step; the caret ends after the last replacement. A search that ran into a limit of
  // the pattern changes nothing and says so in `stopped`.
  RegexOutcome FindRegex(const RegexMatcher& matcher);
  RegexOutcome ReplaceSelRegex(const RegexMatcher& matcher, std::string_view replacement);
  RegexOutcome ReplaceAllRegex(const RegexMatcher& matcher, std::string_view replacement);
  // The same with the replacement's bytes asked for only when there is something to replace.
  RegexOutcome ReplaceSelRegex(const RegexMatcher& matcher, const std::function<std::string()>& replacement);
  RegexOutcome ReplaceAllRegex(const RegexMatcher& matcher, const std::function<std::string()>& replacement);

  // --- Word wrap -----------------------------------------------------------------------------
  // 0: display lines are the paragraphs; otherwise paragraphs wrap at the wrap width. The
  // mode takes effect when WrapChanged lays the text out anew.
  void SetWordWrap(int mode) { m_wordWrap = mode; }
  void WrapChanged();
  // Pixels of the measurer; 0 or less: no limit. Wrapped text is laid out again at once.
  void SetWrapWidth(int width);
  int GetWrapWidth() const { return m_wrapWidth; }

  // --- Keyboard ------------------------------------------------------------------------------
  // Navigation keys and Delete; returns false for keys it does not handle. Enter, Tab and
  // Backspace arrive as characters (0x0D, 0x09, 0x08) through Char.
  bool KeyDown(UINT vk, bool shift, bool ctrl);
  // One typed character (one or two bytes) or a committed input-method string. In overwrite
  // mode it takes the place of the character at the caret (not of a line break).
  void Char(std::string_view bytes);
  // Insert switches between inserting and overwriting typed text.
  bool GetOverwrite() const { return m_overwrite; }
  void SetPageLines(int lines) { m_pageLines = lines > 0 ? lines : 1; }
  int GetPageLines() const { return m_pageLines; }
  // Selects the run of characters of one kind (kanji, hiragana, katakana, Latin letters and
  // digits, punctuation, blanks) that holds the character at pos, as a double-click does; at
  // a line break the caret just goes there.
  void SelectWordAt(int pos);

  // --- Scrolling (EditScroll.cpp) -------------------------------------------------------------
  // The window's text area in pixels and the height of a display line. Until it is known
  // nothing scrolls.
  void SetViewport(int width, int height, int lineHeight);
  int GetViewportWidth() const { return m_viewWidth; }
  int GetViewportHeight() const { return m_viewHeight; }
  // The display line shown at the top and the horizontal scroll in pixels. The top is kept as
  // a text position, so it stays on its text when lines come or go above it or the lines are
  // wrapped anew.
  int FirstVisibleLine() const;  // in the shown numbering, as the following
  int HorizontalOffset() const { return m_xOffset; }
  using ScrollRanges = zen::ScrollRanges;
  ScrollRanges GetScrollRanges() const;
  // Clamped to the ranges.
  void ScrollTo(int firstLine, int xOffset);
  void ScrollLines(int lines);
  // Brings the caret into view: the least vertical move, and horizontally a quarter of the
  // window's width beyond it. Every operation of this editor that moves the caret or changes
  // the text ends with it; changes made through other windows do not.
  void ScrollCaretIntoView();

  // --- Painting ------------------------------------------------------------------------------
  struct FormatRun {
    int start;
    int length;
    CHARFORMAT format;
  };
  std::string GetDisplayLineText(int line) const;  // without its line break
  std::vector<FormatRun> GetDisplayLineRuns(int line) const;
  // The part of a display line seen from x = left to x = right (pixels from its start): from
  // the first character whose right edge passes left to the end of the one at right, each
  // with its x and what it shows as, as a window draws them. Measured from marks along the
  // line, whatever its length.
  struct LinePiece {
    int start = 0;
    int end = 0;
    int x = 0;               // where it starts
    int endX = 0;            // where it ends
    bool toLineEnd = false;  // end is where the line's text ends
    std::vector<PlacedChar> chars;
  };
  LinePiece GetDisplayLinePiece(int line, int left, int right) const;
  int XFromPosition(int pos) const;
  // How many times this editor laid its whole text out (word wrap), and how many bytes it
  // wrapped in all, for tests and benchmarks.
  long long WholeLayouts() const { return m_layout.WholeLayouts(); }
  long long LaidOutBytes() const { return m_layout.LaidOutBytes(); }
  // Where the character at pos ends, or pos itself at the end of its display line.
  int NextCharInLine(int pos) const;
  int PositionFromPoint(int line, int x) const;

  // --- Reading for page rendering (TextFlow.h) ------------------------------------------------
  // The paragraph holding pos: where its text ends (before its CR LF) and where the next one
  // starts (the text's length for the last one).
  void GetParagraph(int pos, int& textEnd, int& next) const;
  // [start, end) cut into runs of one format each, of whole characters, covering it.
  std::vector<FormatRun> GetFormatRuns(int start, int end) const;
  // The window's measuring walk over the text and its formats, with another measurer (a
  // page's) whose widths are kept in `cache`.
  Metrics MetricsWith(const TextMeasurer& measurer, WidthCache& cache) const {
    return Metrics(Store(), m_doc->Codes(), m_formats, m_defaultFormat, measurer, cache);
  }
  // The window's own walk (its measurer and widths), for what it shows beside the text (an
  // input method's text being composed, Composition.h).
  Metrics WindowMetrics() const { return MakeMetrics(); }
  // Whether lines are wrapped at a width (word wrap on, with a width to wrap at).
  bool WrapsLines() const;
  // The sections the paragraph is wrapped in (Wrap.h).
  Sections SectionsOf(int paragraph) const { return m_layout.SectionsOf(paragraph); }

 private:
  friend class UndoGroup;
  // Collects what one public operation changed and reports it when the outermost one ends.
  class Operation {
   public:
    explicit Operation(EditModel& model) : m_model(model), m_batch(*model.m_doc, &model) {
      if (m_model.m_report.depth++ == 0) m_model.BeginReport();
    }
    // The window hears first, then the document tells the other editors.
    ~Operation() {
      if (--m_model.m_report.depth == 0) m_model.Report();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

   private:
    EditModel& m_model;
    TextDocument::Batch m_batch;
  };
  enum class UndoMode { Record, Rebase, None };

  const TextStore& Store() const { return m_doc->Store(); }
  void TakeLoaded(NormalizedText text);
  void ResetAfterLoad();
  // A change that another editor made to the shared text.
  void OnTextChanged(const TextDocument& document, const DocumentChange& change) override;
  const TextMeasurer& Measurer() const;
  Metrics MakeMetrics() const;
  int SnapInsideChar(int pos, bool forward) const;
  Selection SnapSelection(int anchor, int caret) const;
  void SetSelection(int anchor, int caret);
  void Replace(int pos, int length, std::string_view text, UndoMode mode);
  // Replaces the selection with already normalised text, as one undo step of `kind`.
  void ReplaceSelection(std::string_view text, UndoMode mode, StepKind kind);
  void DeleteRange(int start, int end, StepKind kind);
  int InsertionFormat(int pos) const;
  void BeginStep(StepKind kind);
  void EndStep();
  void FlushStep();
  void Record(UndoAction action, const TextChange& change, int lengthBefore);
  void TakeChange(const TextChange& change, int lengthBefore);
  TextChange ApplyBulk(const std::vector<int>& positions, int oldLength, std::string_view pieces, int pieceLength,
                       bool repeated, std::vector<int>* newPositions);
  // At each of `positions` (ascending, in the current text) oldLengths[i] bytes give way to the
  // i-th piece of `pieces`; formats, layout and the top follow.
  TextChange ApplyPieces(std::span<const int> positions, std::span<const int> oldLengths, std::string_view pieces,
                         std::span<const int> newLengths);
  void ReapplyPieces(const PieceReplacement& pieces);
  void Revert(const UndoAction& action);
  void Reapply(const UndoAction& action);
  bool ReplaceAt(const std::vector<int>& positions, BulkReplacement record);
  // The rows shown as the last operation was reported (another editor's edit may have
  // changed the text under them since): where the top one started, and the caret's row (its
  // line's number less the top one's).
  struct ShownRows {
    int top = 0;
    int caret = 0;
  };
  // Notes how things stand as the outermost operation starts, and what it then reports.
  void BeginReport();
  void Report();
  // Whether a window shows the text: it has a size.
  bool InView() const { return m_viewWidth > 0 && m_viewHeight > 0 && m_lineHeight > 0; }
  // Where the line that holds pos starts, as laid out so far.
  int ShownLineStartOf(int pos) const { return m_layout.ShownLineStart(m_layout.ShownLineOf(pos)); }
  // The lines that show otherwise after an operation that changed only the text (`total`)
  // and the selection (`before` it), beside the rows shown before; none when the window's top
  // did not move with the text (all the window shows otherwise).
  std::optional<EditReport::Lines> ChangedLines(const Layout::Changed& changed, const TextChange& total,
                                                Selection before, ShownRows rows) const;
  void SetTop(int line, int xOffset);
  bool CaretShown() const;
  // Lays out the lines the window shows.
  void LayOutVisible() const;
  int LongestLineWidth() const;
  // How far right the text can scroll (ScrollRanges::maxOffset).
  int MaxOffset() const;
  void KeepOffsetInRange();
  void FormatRange(int start, int end, const CHARFORMAT& format);
  void NoteFormatChange(int start, int end);
  void NoteSelectionChange();
  // New display lines for new settings; `remeasure` when the characters measure differently
  // (or the text is new), so that no lines laid out before are taken again.
  void ResetLayout(bool remeasure = false);
  // The characters measure differently (a font, a default format, a measurer): wrapped lines
  // are laid out anew, and none kept from before are taken again.
  void MeasuresChanged();
  void MoveCaret(int pos, bool extend, bool keepX = false);
  int ClassAt(int pos) const;
  WordKind WordKindAt(int pos) const;
  int WordRight(int pos) const;
  int WordLeft(int pos) const;
  int VerticalTarget(int lines);
  void PageMove(int direction, bool extend);
  void DeleteChar(bool forward);

  std::shared_ptr<TextDocument> m_doc;
  FormatRuns m_formats;
  CHARFORMAT m_defaultFormat;
  Layout m_layout;
  UndoHistory m_undo;
  int m_anchor = 0;
  int m_caret = 0;
  std::optional<int> m_insertionFormat;  // format id for text typed next at the caret
  std::optional<int> m_desiredX;  // x kept by up and down moves
  bool m_overwrite = false;
  bool m_readOnly = false;
  bool m_redraw = true;
  bool m_systemBackground = true;
  COLORREF m_background = 0;
  int m_wordWrap = 0;
  int m_wrapWidth = 0;
  int m_pageLines = 20;
  int m_topPos = 0;  // a position on the first visible line
  int m_xOffset = 0;
  int m_viewWidth = 0;
  int m_viewHeight = 0;
  int m_lineHeight = 0;
  EditClient* m_client = nullptr;
  const TextMeasurer* m_measurer = nullptr;
  FixedWidthMeasurer m_fixedMeasurer;
  mutable WidthCache m_widths;
  // The longest paragraph's width, measured at the text's revision.
  mutable std::optional<std::pair<long long, int>> m_longestWidth;

  // The undo step being built by the current operation or undo group.
  struct PendingStep {
    int depth = 0;
    UndoStep step;
    std::optional<ChangeEnvelope> envelope;
  } m_pending;
  // What the current operation changed, reported to the client when it ends: the report's
  // flags and format range as they are set, its text changes gathered in `change` and told as
  // one in `text` at the end.
  struct PendingReport : EditReport {
    int depth = 0;
    std::optional<ChangeEnvelope> change;
    bool keepCaret = false;  // the caret was in view before the lines were laid out anew
    Selection before;        // when the operation started
    ShownRows rows;          // m_shownRows then
  } m_report;
  ShownRows m_shownRows;
};

// Makes every edit of its lifetime one undo step (the caret before the first edit and after
// the last one are saved with it).
class UndoGroup {
 public:
  explicit UndoGroup(EditModel& model) : m_model(model) { m_model.BeginStep(StepKind::Other); }
  ~UndoGroup() { m_model.EndStep(); }
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;

 private:
  EditModel& m_model;
};

}  // namespace zen::edit
