// The redo list: an entry for each Undo that changed a text, made again newest first.
#include "editor/RedoList.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "editor/ZendrileView.h"
#include "framework/docview/Document.h"
#include "state/AppGlobals.h"

CRedoList g_redoList;

namespace {

// As many entries as the control keeps undo steps.
constexpr std::size_t kMaxEntries = 100;

}  // namespace

// ---- The record ----

CRedoList::CRecordState CRedoList::CRecordState::Now() {
  return {g_undoRecord, g_nUndoKind, g_nUndoStart, g_nUndoEnd, g_nReplStart, g_nReplEnd, g_strFind, g_strReplace};
}

void CRedoList::CRecordState::Put() const {
  g_undoRecord = record;
  g_nUndoKind = nKind;
  g_nUndoStart = nUndoStart;
  g_nUndoEnd = nUndoEnd;
  g_nReplStart = nReplStart;
  g_nReplEnd = nReplEnd;
  g_strFind = strFind;
  g_strReplace = strReplace;
}

// ---- Watching an Undo ----

CRedoList::CUndoWatch::CUndoWatch(CZendrileView& view)
    : m_hView(view.m_hWnd), m_bSpans(g_nUndoKind == 4 && g_undoRecord.Fits(view)), m_record(CRecordState::Now()) {
  for (const CZendrileView* pView : CZendrileView::AllViews()) {
    const CRichEditCtrl& ctrl = pView->GetRichEditCtrl();
    long nStart = 0;
    long nEnd = 0;
    ctrl.GetSel(nStart, nEnd);
    m_views.push_back({pView->m_hWnd, pView->CView::GetDocument(), ctrl.GetTextRevision(), ctrl.GetUndoStepId(),
                       ctrl.GetRedoStepId(), nStart, nEnd});
  }
}

// Each document the Undo changed needs the one window whose control took a step back (its
// redo makes it again) or recorded one (its undo takes it back); without, nothing is redone.
CRedoList::CUndoWatch::~CUndoWatch() {
  CEntry entry{m_bSpans ? nullptr : m_hView, {}, {}, std::move(m_record)};
  std::multiset<const CDocument*> held;
  std::set<const CDocument*> changed;
  for (const CViewBefore& before : m_views) {
    const CZendrileView* pView = CZendrileView::FromLiveHandle(before.hView);
    if (!pView) continue;
    const CRichEditCtrl& ctrl = pView->GetRichEditCtrl();
    const long long nNow = ctrl.GetTextRevision();
    if (nNow == before.nRevision) continue;
    changed.insert(before.pDocument);
    entry.selections.push_back({before.hView, before.nSelStart, before.nSelEnd});
    const std::uint64_t nUndo = ctrl.GetUndoStepId();
    const bool bTookBack = before.nUndoStep != 0 && ctrl.GetRedoStepId() == before.nUndoStep;
    // A step only rebased keeps its id; rebasing drops the top step only with all the others.
    const bool bRecorded = !bTookBack && nUndo != 0 && nUndo != before.nUndoStep;
    if (!bTookBack && !bRecorded) continue;
    entry.documents.push_back({before.pDocument, before.hView, before.nRevision, nNow, bTookBack,
                               bTookBack ? before.nUndoStep : nUndo});
    held.insert(before.pDocument);
  }
  if (changed.empty()) return;
  const bool bComplete = std::all_of(changed.begin(), changed.end(), [&](const CDocument* p) { return held.count(p) == 1; });
  if (bComplete) g_redoList.Add(std::move(entry));
}

// ---- The list ----

// A new entry forgets the entries of other windows on its documents: their texts changed
// under them.
void CRedoList::Add(CEntry entry) {
  const auto sharesDocument = [&entry](const CEntry& other) {
    return other.hOwner != entry.hOwner &&
           std::any_of(other.documents.begin(), other.documents.end(), [&entry](const CDocumentStep& a) {
             return std::any_of(entry.documents.begin(), entry.documents.end(),
                                [&a](const CDocumentStep& b) { return a.pDocument == b.pDocument; });
           });
  };
  std::erase_if(m_entries, sharesDocument);
  m_entries.push_back(std::move(entry));
  Prune();
}

// From the newest down, the entries on one document are a chain: the newest needs the
// document's text as its Undo left it and its step next in its control, each older one the
// revision the newer one's Undo started from. An entry off its chains is dropped, and with it
// every older one on the same documents.
void CRedoList::Prune() {
  std::map<const CDocument*, long long> expected;  // the revision the next older entry must have left
  std::set<const CDocument*> broken;
  std::vector<bool> keep(m_entries.size(), false);
  for (std::size_t i = m_entries.size(); i-- > 0;) {
    const CEntry& entry = m_entries[i];
    const bool bHolds =
        m_entries.size() - i <= kMaxEntries &&
        std::all_of(entry.documents.begin(), entry.documents.end(), [&](const CDocumentStep& step) {
          if (broken.count(step.pDocument)) return false;
          if (const auto it = expected.find(step.pDocument); it != expected.end()) return it->second == step.nAfter;
          const CZendrileView* pView = CZendrileView::FromLiveHandle(step.hView);
          if (!pView || pView->CView::GetDocument() != step.pDocument) return false;
          const CRichEditCtrl& ctrl = pView->GetRichEditCtrl();
          const std::uint64_t nNext = step.bControlRedo ? ctrl.GetRedoStepId() : ctrl.GetUndoStepId();
          return ctrl.GetTextRevision() == step.nAfter && nNext == step.nStep;
        });
    for (const CDocumentStep& step : entry.documents) {
      if (bHolds) {
        expected[step.pDocument] = step.nBefore;
      } else {
        broken.insert(step.pDocument);
      }
    }
    keep[i] = bHolds;
  }
  std::vector<CEntry> kept;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (keep[i]) kept.push_back(std::move(m_entries[i]));
  }
  m_entries = std::move(kept);
}

// The newest entry of the view's window or of a replace-all's undo that is the newest on each
// of its documents.
CRedoList::CEntry* CRedoList::Next(const CZendrileView& view) {
  Prune();
  std::set<const CDocument*> later;
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    const bool bNewest = std::none_of(it->documents.begin(), it->documents.end(),
                                      [&later](const CDocumentStep& step) { return later.count(step.pDocument) > 0; });
    if (bNewest && (it->hOwner == view.m_hWnd || it->hOwner == nullptr)) return &*it;
    for (const CDocumentStep& step : it->documents) later.insert(step.pDocument);
  }
  return nullptr;
}

bool CRedoList::CanRedo(const CZendrileView& view) { return Next(view) != nullptr; }

void CRedoList::Redo(const CZendrileView& view) {
  CEntry* pNext = Next(view);
  if (!pNext) return;
  CEntry entry = std::move(*pNext);
  m_entries.erase(m_entries.begin() + (pNext - m_entries.data()));
  for (const CDocumentStep& step : entry.documents) {
    CRichEditCtrl& ctrl = CZendrileView::FromLiveHandle(step.hView)->GetRichEditCtrl();
    if (step.bControlRedo) {
      ctrl.Redo();
    } else {
      ctrl.Undo();
    }
    // The text is again what it was at nBefore: what was made on it then fits it now.
    const long long nNow = ctrl.GetTextRevision();
    entry.record.record.Renumber(step.pDocument, step.nBefore, nNow);
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
      const auto older = std::find_if(it->documents.begin(), it->documents.end(),
                                      [&step](const CDocumentStep& s) { return s.pDocument == step.pDocument; });
      if (older == it->documents.end()) continue;
      if (older->nAfter == step.nBefore) older->nAfter = nNow;
      break;
    }
  }
  entry.record.Put();
  for (const CSelection& selection : entry.selections) {
    if (CZendrileView* pView = CZendrileView::FromLiveHandle(selection.hView)) {
      pView->GetRichEditCtrl().SetSel(selection.nStart, selection.nEnd);
    }
  }
}
