// CResultsView: the read-only view of a folder search's results. Its text can be searched
// (Ctrl+F, F3), selected and copied. Enter, F12 or a double click on a result line opens that
// line's file (or activates its window) with the match selected; Esc stops a search still
// running (the view takes Esc before the main frame's keys, where it does nothing).
//
// The commands of documents pass it over: Save All and a replace-all over every window go on
// to the document windows from here, the Grep and indent commands are not offered, and
// nothing types, pastes or replaces in its text.
#pragma once

#include "framework/richedit/RichEditView.h"

class CResultsDoc;

class CResultsView : public CRichEditView {
  DECLARE_DYNCREATE(CResultsView)
 public:
  CResultsView();
  ~CResultsView() override;

  CResultsDoc* GetDocument() const;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  // The result line of the caret: its file opened, the match selected. A beep on any other line.
  void OnOpenResult();
  void OnUpdateOpenResult(CCmdUI* pCmdUI);
  void OnSearchStop();
  void OnUpdateSearchStop(CCmdUI* pCmdUI);
  // Save All from here saves the documents, as from the topmost document window; this window
  // is active again afterwards.
  void OnFileSaveAll();
  void OnUpdateFileSaveAll(CCmdUI* pCmdUI);
  // A replace-all over every window started here goes on to the next document window.
  void OnGrepReplaceAll();

 protected:
  DECLARE_MESSAGE_MAP()
};
