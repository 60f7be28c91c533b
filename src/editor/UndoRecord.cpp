// The special undo's record: where it was made, on which text revision, and what it needs to
// give the text back exactly.
#include "editor/UndoRecord.h"

#include <algorithm>
#include <utility>

#include "editor/ZendrileView.h"
#include "framework/docview/Document.h"
#include "state/AppGlobals.h"

// Keeps the one pending undo record and decides whether it still matches the text. The noting
// methods start afresh through Drop and copy kind, positions and text revision; Fits later
// compares those copies with the globals and the live control. Replace-all instead collects one
// entry per changed document. A CReplay must stay alive around the ReplayIn calls of a walk,
// because its destructor decides whether the record survives for the next undo or redo.
CUndoRecord g_undoRecord;

namespace {

CZendrileView* ViewOf(HWND hWnd) { return CZendrileView::FromLiveHandle(hWnd); }

}  // namespace

void CUndoRecord::NoteView(CZendrileView& view, int nKind) {
  // Must come first: Drop clears the kind and view set below, and any replace-all entries left
  // over.
  Drop();
  m_nKind = nKind;
  m_hView = view.m_hWnd;
  m_nRevision = view.GetRichEditCtrl().GetTextRevision();
  // Kind 2, say, takes the g_nUndoStart pair; kind 5 takes the g_nReplStart pair. Fits must choose
  // the same way.
  const bool bBlock = nKind >= 1 && nKind <= 3;
  m_nStart = bBlock ? g_nUndoStart : g_nReplStart;
  m_nEnd = bBlock ? g_nUndoEnd : g_nReplEnd;
}

void CUndoRecord::Note(CZendrileView& view, const CString& strReplaced) {
  NoteView(view, g_nUndoKind);
  m_strText = strReplaced;
}

void CUndoRecord::NoteBlock(CZendrileView& view, const CString& strBlock, int nBlockEnd) {
  NoteView(view, g_nUndoKind);
  // Set after NoteView, whose Drop empties the text.
  m_strText = strBlock;
  m_nBlockEnd = nBlockEnd;
}

void CUndoRecord::Drop() {
  m_nKind = 0;
  m_hView = nullptr;
  m_strText.Empty();
  m_documents.clear();
  m_bUndone = false;
}

bool CUndoRecord::DocumentFits(const CDocumentPass& pass) const {
  const CZendrileView* pView = ViewOf(pass.hView);
  // The qualified call yields the plain CDocument pointer, so CZendrileDoc need not be defined
  // here.
  return pView && pView->CView::GetDocument() == pass.pDocument &&
         pView->GetRichEditCtrl().GetTextRevision() == pass.nRevision;
}

bool CUndoRecord::Fits(const CZendrileView& view) const {
  // A dropped record has kind 0 and would otherwise equal an idle g_nUndoKind.
  if (g_nUndoKind == 0 || g_nUndoKind != m_nKind) return false;
  if (m_nKind == 4) {
    // all_of is true for an empty list, so a chain that replaced nothing is rejected separately.
    return !m_documents.empty() &&
           std::all_of(m_documents.begin(), m_documents.end(), [this](const CDocumentPass& p) { return DocumentFits(p); });
  }
  const bool bBlock = m_nKind >= 1 && m_nKind <= 3;
  const int nStart = bBlock ? g_nUndoStart : g_nReplStart;
  const int nEnd = bBlock ? g_nUndoEnd : g_nReplEnd;
  return view.m_hWnd == m_hView && nStart == m_nStart && nEnd == m_nEnd &&
         view.GetRichEditCtrl().GetTextRevision() == m_nRevision;
}

// ---- Replace-all ----

void CUndoRecord::NoteReplaceAllPass(CZendrileView& view, zen::edit::BulkReplacement&& done, bool bFirstPass) {
  if (bFirstPass || m_nKind != 4) {
    Drop();
    m_nKind = 4;
  }
  if (done.positions.empty()) return;  // nothing replaced: nothing to give back here
  m_documents.push_back({view.CView::GetDocument(), view.m_hWnd, view.GetRichEditCtrl().GetTextRevision(),
                         std::make_shared<const zen::edit::BulkReplacement>(std::move(done)), false});
}

// Needs the window handle still valid, so it runs before the base OnDestroy. Without another view
// the entry keeps the dead handle and no longer fits.
void CUndoRecord::ViewClosing(const CZendrileView& view) {
  const CDocument* pDocument = view.CView::GetDocument();
  if (!pDocument) return;
  for (CDocumentPass& pass : m_documents) {
    if (pass.hView != view.m_hWnd) continue;
    for (POSITION pos = pDocument->GetFirstViewPosition(); pos;) {
      const CView* pOther = pDocument->GetNextView(pos);
      if (pOther != &view && dynamic_cast<const CZendrileView*>(pOther) && pOther->GetSafeHwnd()) {
        pass.hView = pOther->m_hWnd;
        break;
      }
    }
  }
}

CUndoRecord::CReplay::CReplay(CUndoRecord& record) : m_record(record) {
  m_record.m_bReplaying = true;
  for (CDocumentPass& pass : m_record.m_documents) pass.bReplayed = false;
}

CUndoRecord::CReplay::~CReplay() {
  m_record.m_bReplaying = false;
  // Flipped after each walk: false makes ReplayIn undo, then true makes the next one redo.
  m_record.m_bUndone = !m_record.m_bUndone;
  // The walk records kind 4 again; the record goes on only when every document took its part.
  const bool bComplete = std::all_of(m_record.m_documents.begin(), m_record.m_documents.end(),
                                     [](const CDocumentPass& p) { return p.bReplayed; });
  if (bComplete && g_nUndoKind == 4) {
    m_record.m_nKind = 4;
  } else {
    m_record.Drop();
  }
}

void CUndoRecord::ReplayIn(CZendrileView& view) {
  const CDocument* pDocument = view.CView::GetDocument();
  for (CDocumentPass& pass : m_documents) {
    // With two windows on one document, the second finds the entry already replayed and does
    // nothing.
    if (pass.pDocument != pDocument || pass.bReplayed) continue;
    CZendrileView* pStandIn = ViewOf(pass.hView);
    CZendrileView& target = pStandIn && pStandIn->CView::GetDocument() == pDocument ? *pStandIn : view;
    CRichEditCtrl& ctrl = target.GetRichEditCtrl();
    const BOOL bDone = m_bUndone ? ctrl.RedoReplaceAll(*pass.done) : ctrl.UndoReplaceAll(*pass.done);
    if (!bDone) return;  // cannot happen on a text that fits; the record is dropped at the end
    pass.bReplayed = true;
    pass.hView = target.m_hWnd;
    // The replay itself changes the text, so the old revision would make the next Fits fail.
    pass.nRevision = ctrl.GetTextRevision();
  }
}

// For example, a record noted at revision 12, with the text undone and then redone as revision 14,
// moves from 12 to 14; entries at other revisions stay as they are.
void CUndoRecord::Renumber(const CDocument* pDocument, long long nFrom, long long nTo) {
  for (CDocumentPass& pass : m_documents) {
    if (pass.pDocument == pDocument && pass.nRevision == nFrom) pass.nRevision = nTo;
  }
  const CZendrileView* pView = ViewOf(m_hView);
  if (pView && pView->CView::GetDocument() == pDocument && m_nRevision == nFrom) m_nRevision = nTo;
}
