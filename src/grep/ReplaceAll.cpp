// Replace-all across windows: a pass in the active view, then the main frame activates the
// next document window and hands the command on to it, until every open window has had its
// pass (g_nChainIndex against g_nChildCount).
//
// Two things differ from a plain nesting of the passes:
// - Windows on one document show one text, so only the first pass over a document in a chain
//   replaces; later passes over it still run, count and hand on, but change nothing (else
//   "a" -> "aa" would double every "a" once per window).
// - The passes do not nest. A pass started inside a running chain leaves its hand-on to the
//   chain's first pass, which sends it once the pass has returned. Sends, activations and
//   counter values come in the same order as with nesting, and the depth stays the same for
//   any number of windows.
#include <set>

#include "editor/ZendrileView.h"
#include "framework/docview/Document.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace {

// What a running chain remembers; exists from its first pass until that pass returns.
struct Chain {
  std::set<const CDocument*> replaced;  // documents that had their pass
  HWND handOn = nullptr;                // the frame a nested pass asked to hand on to
};

Chain* g_pChain = nullptr;

// Marks a view's pass, until the pass returns or fails.
class InGrepPass {
 public:
  explicit InGrepPass(bool& flag) : m_flag(flag) { m_flag = true; }
  ~InGrepPass() { m_flag = false; }
  InGrepPass(const InGrepPass&) = delete;
  InGrepPass& operator=(const InGrepPass&) = delete;

 private:
  bool& m_flag;
};

// The first pass of a chain opens it and closes it when the whole chain is done.
class ChainScope {
 public:
  ChainScope() {
    if (!g_pChain) {
      g_pChain = &m_chain;
      m_first = true;
    }
  }
  ~ChainScope() {
    if (m_first) g_pChain = nullptr;
  }
  ChainScope(const ChainScope&) = delete;
  ChainScope& operator=(const ChainScope&) = delete;

  // True the first time a document comes by in this chain.
  bool FirstPassOver(const CDocument* pDocument) const {
    return !pDocument || g_pChain->replaced.insert(pDocument).second;
  }

  // Sends ID_GREP_CHAIN_NEXT to the frame: at once from the first pass (and again for each
  // hand-on a later pass leaves), or as the first pass's next step from any later one.
  void HandOn(HWND hFrame) const {
    if (!m_first) {
      g_pChain->handOn = hFrame;
      return;
    }
    while (hFrame) {
      g_pChain->handOn = nullptr;
      ::SendMessage(hFrame, WM_COMMAND, MAKEWPARAM(ID_GREP_CHAIN_NEXT, 0), 0);
      hFrame = g_pChain->handOn;
    }
  }

 private:
  Chain m_chain;
  bool m_first = false;
};

}  // namespace

void CZendrileView::OnGrepReplaceAll() {
  const ChainScope chain;
  g_nUndoKind = 4;
  m_strFind = g_strFind;
  m_strReplace = g_strReplace;
  if (chain.FirstPassOver(CView::GetDocument())) {
    // From the start of the text, whatever the caret position.
    GetRichEditCtrl().SetSel(0, 0);
    const InGrepPass pass(m_bInGrepPass);
    ReplaceAllRecorded(m_strFind, m_strReplace, g_nMatchCase != 0 ? TRUE : FALSE);
  }
  if (g_nAllFiles != 1) return;
  if (g_nChainIndex < g_nChildCount) {
    ++g_nChainIndex;
    CWnd* frame = GetParentOwner();
    chain.HandOn(frame ? frame->m_hWnd : nullptr);
  }
}

void CZendrileView::OnTextNotFound(LPCTSTR lpszFind) {
  if (!m_bInGrepPass) CRichEditView::OnTextNotFound(lpszFind);
}
