// The control's undo: a stack of steps, each a list of value records of what changed and
// the selection before and after it.
//
// Merging depends on position and length only: a typed character that goes in exactly where
// the previous typed text ended joins that step (a double-byte character is one keystroke),
// and so do backspaces that end where the previous deletion began and deletes that start
// where it started. Anything else the control does between two keystrokes (a selection
// change, another kind of edit, an undo) ends the run.
//
// A change made without undo (by the program, or through another window on the same text)
// rebases the steps: walking from the newest, a step whose changed range lies wholly after the
// change is unaffected, one wholly before it moves by the change's length; the first step
// whose range the change touches (overlaps, or meets at either end) is dropped together with
// every older step, since undoing it would act on text that is no longer what it recorded:
// a tab put in before typed text, or a line break put in right after it, would otherwise be
// taken back with it or stay while the text it belongs to goes.
//
// A step taken back waits to be made again (redo), newest first. Recording a new step, or
// any change made without undo, forgets what could be made again: a redo must find the text
// exactly as its undo left it.
//
// Every step recorded gets an id of its own, unique in the process, which it keeps while it
// moves between undo and redo (a caller can tell that the step it saw is still the one next).
#pragma once

#include <cstdint>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TextChange.h"

namespace zen::edit {

struct Selection {
  int anchor = 0;
  int caret = 0;
};

// At position, `removed` gave way to `inserted`.
struct Replacement {
  int position = 0;
  std::string removed;
  std::string inserted;
};

// Many replacements in one pass (replace-all): at each of `positions` (ascending, in the
// text after the change) a piece of `inserted` stands where `removed` had a piece of
// `removedLength` bytes, in order. `inserted` is the one piece put at every place, or, when
// insertedLength is not -1, the pieces one after another, each insertedLength bytes.
struct BulkReplacement {
  std::vector<int> positions;
  int removedLength = 0;
  std::string removed;
  std::string inserted;
  int insertedLength = -1;

  int InsertedLength() const { return insertedLength < 0 ? static_cast<int>(inserted.size()) : insertedLength; }
};

// A replace-all by regular expression: pieces of lengths of their own. At each of `positions`
// (ascending, in the text after the change) the i-th piece of `inserted` (insertedLengths[i]
// bytes) stands where the i-th piece of `removed` (removedLengths[i] bytes) was.
struct PieceReplacement {
  std::vector<int> positions;
  std::vector<int> removedLengths;
  std::vector<int> insertedLengths;
  std::string removed;
  std::string inserted;
};

using UndoAction = std::variant<Replacement, BulkReplacement, PieceReplacement>;

enum class StepKind { Other, Typing, DeleteBack, DeleteForward };

struct UndoStep {
  std::vector<UndoAction> actions;  // in the order they were made
  StepKind kind = StepKind::Other;
  Selection before;
  Selection after;
  int start = 0;  // the changed range [start, end) in the text after the step
  int end = 0;
  int growth = 0;  // how much longer the text became
  std::uint64_t id = 0;
};

class UndoHistory {
 public:
  bool CanUndo() const { return !m_steps.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  // The ids of the steps Undo and Redo would take next; 0 when there is none.
  std::uint64_t UndoId() const { return m_steps.empty() ? 0 : m_steps.back().id; }
  std::uint64_t RedoId() const { return m_redo.empty() ? 0 : m_redo.back().id; }
  void Clear();
  void SetLimit(int steps);

  // Records one step; merges it into the previous one when the merge rule allows.
  void Push(UndoStep step);
  // Whether text typed at pos would join the top step, and joining it: the quick path for
  // typing on, which records nothing new.
  bool CanExtendTyping(int pos) const;
  void ExtendTyping(std::string_view text, Selection after);
  // Ends the current run of typing or deleting.
  void CloseRun() { m_runOpen = false; }
  std::optional<UndoStep> Pop();
  // A popped step once its undo is done: it waits to be made again.
  void KeepForRedo(UndoStep step);
  std::optional<UndoStep> PopRedo();
  // A step made again goes back on top, as it was recorded.
  void Restore(UndoStep step);

  // Follows a change made without undo.
  void Rebase(const TextChange& change);

 private:
  bool TryMerge(const UndoStep& step);

  std::deque<UndoStep> m_steps;
  std::vector<UndoStep> m_redo;  // the newest taken back last
  int m_limit = 100;
  bool m_runOpen = false;
};

}  // namespace zen::edit
