/*
 * Keeps undo steps in a deque with the newest at the back and undone ones in a redo stack. Push
 * merges a step into the top one while a run is open, or adds it with a new id. For an undo the
 * caller takes a step with Pop and hands it to KeepForRedo; for a redo it uses PopRedo and then
 * Restore. Rebase adjusts or drops steps when the text changes outside this cycle.
 */
#include "UndoHistory.h"

#include <algorithm>
#include <atomic>

namespace zen::edit {

namespace {

// Ids start at 1, which leaves 0 to mean that there is no step.
std::uint64_t NewStepId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

void UndoHistory::Clear() {
  m_steps.clear();
  m_redo.clear();
  m_runOpen = false;
}

void UndoHistory::SetLimit(int steps) {
  m_limit = std::max(1, steps);
  while (static_cast<int>(m_steps.size()) > m_limit) m_steps.pop_front();
  // The newest undone step is at the back, so the excess is cut from the front.
  if (static_cast<int>(m_redo.size()) > m_limit) m_redo.erase(m_redo.begin(), m_redo.end() - m_limit);
}

void UndoHistory::Push(UndoStep step) {
  m_redo.clear();
  const bool run = step.kind != StepKind::Other;
  // A merged step gets no id of its own: the top step keeps the one it has, though its content
  // grows.
  if (!(run && m_runOpen && TryMerge(step))) {
    step.id = NewStepId();
    m_steps.push_back(std::move(step));
    if (static_cast<int>(m_steps.size()) > m_limit) m_steps.pop_front();
  }
  m_runOpen = run;
}

bool UndoHistory::CanExtendTyping(int pos) const {
  if (!m_runOpen || m_steps.empty() || m_steps.back().kind != StepKind::Typing) return false;
  const auto* last = std::get_if<Replacement>(&m_steps.back().actions.back());
  return last && pos == last->position + static_cast<int>(last->inserted.size());
}

// Call this only after CanExtendTyping returned true for the position: the top step and its last
// Replacement are used without a check.
void UndoHistory::ExtendTyping(std::string_view text, Selection after) {
  m_redo.clear();
  UndoStep& top = m_steps.back();
  std::get<Replacement>(top.actions.back()).inserted += text;
  const int length = static_cast<int>(text.size());
  top.end += length;
  top.growth += length;
  top.after = after;
}

// A one-action step of the same kind continues the top step's last replacement.
bool UndoHistory::TryMerge(const UndoStep& step) {
  if (m_steps.empty() || step.actions.size() != 1) return false;
  UndoStep& top = m_steps.back();
  if (top.kind != step.kind) return false;
  const auto* next = std::get_if<Replacement>(&step.actions.front());
  auto* last = std::get_if<Replacement>(&top.actions.back());
  if (!next || !last) return false;
  switch (step.kind) {
    case StepKind::Typing:
      // Typing that replaced something cannot join, so it starts a step of its own.
      if (!next->removed.empty() || next->position != last->position + static_cast<int>(last->inserted.size())) {
        return false;
      }
      last->inserted += next->inserted;
      break;
    case StepKind::DeleteBack:
      if (!next->inserted.empty() || !last->inserted.empty() ||
          next->position + static_cast<int>(next->removed.size()) != last->position) {
        return false;
      }
      // After "b" was removed at 5, a backspace removing "a" at 4 meets it, as 4 + 1 = 5. The
      // result is "ab" removed at 4, with the new text in front.
      last->position = next->position;
      last->removed.insert(0, next->removed);
      break;
    case StepKind::DeleteForward:
      if (!next->inserted.empty() || !last->inserted.empty() || next->position != last->position) return false;
      last->removed += next->removed;
      break;
    case StepKind::Other:
      return false;
  }
  // The merged step's range in the text after both.
  const int growth = step.growth;
  top.start = std::min(top.start, step.start);
  // The old end moves only if it lies past the new step's start. For backspaces at 5 and then 4,
  // the end 5 becomes 5 - 1 = 4; for typing at the old end 8, it stays 8 and the new step's end 9
  // wins.
  top.end = std::max(top.end + (top.end > step.start ? growth : 0), step.end);
  top.growth += growth;
  top.after = step.after;
  return true;
}

std::optional<UndoStep> UndoHistory::Pop() {
  m_runOpen = false;
  if (m_steps.empty()) return std::nullopt;
  UndoStep step = std::move(m_steps.back());
  m_steps.pop_back();
  return step;
}

void UndoHistory::KeepForRedo(UndoStep step) { m_redo.push_back(std::move(step)); }

std::optional<UndoStep> UndoHistory::PopRedo() {
  m_runOpen = false;
  if (m_redo.empty()) return std::nullopt;
  UndoStep step = std::move(m_redo.back());
  m_redo.pop_back();
  return step;
}

// Unlike Push, this keeps the step's id and leaves the redo stack alone, so further steps can
// still be made again.
void UndoHistory::Restore(UndoStep step) {
  m_runOpen = false;
  m_steps.push_back(std::move(step));
  if (static_cast<int>(m_steps.size()) > m_limit) m_steps.pop_front();
}

namespace {

void ShiftSelection(Selection& s, int delta) {
  s.anchor = std::max(0, s.anchor + delta);
  s.caret = std::max(0, s.caret + delta);
}

void ShiftStep(UndoStep& step, int delta) {
  step.start += delta;
  step.end += delta;
  ShiftSelection(step.before, delta);
  ShiftSelection(step.after, delta);
  for (UndoAction& action : step.actions) {
    if (auto* r = std::get_if<Replacement>(&action)) {
      r->position += delta;
    } else if (auto* bulk = std::get_if<BulkReplacement>(&action)) {
      for (int& p : bulk->positions) p += delta;
    } else {
      for (int& p : std::get<PieceReplacement>(action).positions) p += delta;
    }
  }
}

}  // namespace

void UndoHistory::Rebase(const TextChange& change) {
  m_runOpen = false;
  m_redo.clear();
  TextChange c = change;  // expressed in the text after the step being looked at
  const int delta = change.inserted - change.removed;
  for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
    UndoStep& step = *it;
    // Both comparisons are strict, so a change that merely meets the step's range at either end
    // falls through to the last branch.
    if (c.position + c.removed < step.start) {
      ShiftStep(step, delta);  // wholly before: the step moves; c is the same before the step
    } else if (c.position > step.end) {
      // Older steps know the text without this step's growth: a change at 20 behind a step that
      // added 4 is compared with them at 16.
      c.position -= step.growth;  // wholly after: the step stays; c moves back over it
    } else {
      m_steps.erase(m_steps.begin(), it.base());  // this step and every older one
      return;
    }
  }
}

}  // namespace zen::edit
