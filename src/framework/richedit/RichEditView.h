// CRichEditView: a view whose window is an edit control. Messages the view's own map does not
// handle go to the control (so EM_*, WM_GETTEXTLENGTH or a key reach the text), and
// GetRichEditCtrl gives the control's interface on the same window. The view serves the
// standard editing commands: cut, copy, paste, select all, undo, and find, replace and repeat
// with the framework's own modeless find and replace dialogs.
#pragma once

#include <memory>
#include <optional>

#include "framework/base/CString.h"
#include "framework/base/CharFormat.h"
#include "framework/docview/View.h"
#include "framework/editmodel/RegexSearch.h"
#include "framework/richedit/RichEditCtrl.h"

class CRichEditDoc;
class CFindReplaceDialog;

namespace zen::edit {
class EditWindow;
struct BulkReplacement;
}  // namespace zen::edit
namespace zen::print {
class TextPages;
}  // namespace zen::print

class CRichEditView : public CView {
  DECLARE_DYNAMIC(CRichEditView)
 public:
  enum WordWrapType { WrapNone = 0, WrapToWindow = 1, WrapToTargetDevice = 2 };

  CRichEditView();
  ~CRichEditView() override;

  CRichEditCtrl& GetRichEditCtrl() const;
  CRichEditDoc* GetDocument() const;

  // 0: no wrap; 1: wrap at the window's width. Takes effect with WrapChanged. A view starts
  // without wrap, so that a large file is not laid out twice while it opens.
  int m_nWordWrap = WrapNone;
  // Page margins in twips, for printing.
  CRect m_rectMargin{1800, 1440, 1800, 1440};

  // Lays the text out anew for m_nWordWrap.
  virtual void WrapChanged();
  // Selects the next occurrence after the selection; FALSE (selection unchanged) when none.
  BOOL FindText(LPCTSTR lpszFind, BOOL bCase = TRUE, BOOL bWord = TRUE);
  // Replaces every occurrence from the selection's start on (the whole text when the
  // selection is at 0), as one undo step; what it replaced where goes to
  // m_pReplaceAllReport when that is set.
  virtual void OnReplaceAll(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase, BOOL bWord);
  // The find dialog's "next" and the replace dialog's "replace": a search, and a replacement
  // of the selection when it is the text searched for.
  virtual void OnFindNext(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord);
  virtual void OnReplaceSel(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord, LPCTSTR lpszReplace);
  // The same three by regular expression (Oniguruma's syntax, RegexSearch.h; "\0" to "\9"
  // in the replacement). A bad pattern, and a search that ran into a limit of the pattern,
  // say what is wrong in a message box and change nothing.
  virtual void OnFindNextRegex(LPCTSTR lpszFind, BOOL bCase);
  virtual void OnReplaceSelRegex(LPCTSTR lpszFind, BOOL bCase, LPCTSTR lpszReplace);
  virtual void OnReplaceAllRegex(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase);
  // Nothing found: a beep.
  virtual void OnTextNotFound(LPCTSTR lpszFind);
  // Formats the selection (or the text typed next at the caret).
  void SetCharFormat(CHARFORMAT cf);
  CHARFORMAT& GetCharFormatSelection();
  BOOL CanPaste() const;

  // ---- CView ----
  void OnDraw(CDC* pDC) override;
  // The view's control takes its document's text (see CRichEditDoc): what the window's
  // creation set up (its fonts and colours) does not count as a change of the document.
  void OnInitialUpdate() override;
  // Printing lays the control's text out on the page inside m_rectMargin, in its formats as
  // they are at the begin step: display lines wrapped at the printable width, pages broken
  // between lines, one page laid out and drawn at a time.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // m_rectMargin.
  BOOL GetPrintMargins(CRect* pMargins) const override;
  // The page layout of the job that runs; null outside a job.
  zen::print::TextPages* GetPrintPages() const { return m_pPages.get(); }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Unhandled messages go to the control.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The view's peer paints the control.
  void PreCreatePeer(zen::toolkit::PeerInit& init) override;

  // ---- Command handlers, public so that derived maps can name them ----
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditClear();
  void OnEditUndo();
  void OnEditSelectAll();
  void OnEditFind();
  void OnEditReplace();
  void OnEditRepeat();
  void OnEditProperties();
  void OnUpdateEditCut(CCmdUI* pCmdUI);
  void OnUpdateEditCopy(CCmdUI* pCmdUI);
  void OnUpdateEditPaste(CCmdUI* pCmdUI);
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnUpdateEditReplace(CCmdUI* pCmdUI);
  void OnUpdateNeedText(CCmdUI* pCmdUI);
  void OnUpdateNeedFind(CCmdUI* pCmdUI);
  void OnUpdateEditProperties(CCmdUI* pCmdUI);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  // A request of the find or replace dialog (FINDREPLACE*) for this view.
  LRESULT OnFindReplaceCmd(WPARAM wParam, LPARAM lParam);

  // Not owned; see OnReplaceAll.
  zen::edit::BulkReplacement* m_pReplaceAllReport = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  void OpenFindReplace(bool replace);
  // A replace asked of a read-only control: a beep and a notice, and TRUE.
  BOOL RefuseReplace();
  // The control takes the text of the view's document.
  void ShowDocumentText();
  // A search by regular expression kept for F3, and its matcher; nothing for a bad pattern,
  // after saying why.
  std::optional<zen::edit::RegexMatcher> StartRegexSearch(LPCTSTR lpszFind, BOOL bCase);

  std::unique_ptr<zen::edit::EditWindow> m_pEdit;
  mutable CRichEditCtrl m_ctrl;  // stands for this view's window
  CHARFORMAT m_charformat;
  std::unique_ptr<zen::print::TextPages> m_pPages;
};
