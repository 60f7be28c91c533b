// CGrepDlg: the modeless Grep dialog. It searches nothing itself: it keeps the shared search
// state (the texts, match case, all files) as the user types and ticks, and turns its action
// buttons into commands addressed to its own window, which the framework carries on to the
// main frame and from there to the view active at that moment.
//
// Each dialog owns itself (see Open) and goes when its window is destroyed: by its cancel
// button, Esc, the close box, or with the main frame. Several may be open at once; each new
// one opens down and right of the last one still open, by the height of its title bar, and
// every open one shows the all-files and match-case flags as they are.
#pragma once

#include <vector>

#include "framework/base/CString.h"
#include "framework/dialogs/Dialog.h"

class CGrepDlg : public CDialog {
 public:
  CGrepDlg();
  ~CGrepDlg() override;

  // Creates a new dialog window from its template with pParent (a view) as parent; the
  // template's style shows it at once. The dialog then owns itself. Null when the window
  // could not be made.
  static CGrepDlg* Open(CWnd* pParent);
  // Ticks the boxes of every open dialog as g_nAllFiles and g_nMatchCase are now; run by
  // whatever changes them.
  static void ShowFlagsInOpenDialogs();

  CString m_strFindText;     // the find edit's text, as last read by a handler
  CString m_strReplaceText;  // the replace edit's text, as last read by a handler

  BOOL OnInitDialog() override;
  void OnCancel() override;  // the cancel button, Esc, the close box: the window goes

 protected:
  // Either edit's text changed (typed or set by the program).
  void OnTextUpdate();
  void OnAllFiles();
  void OnMatchCase();
  void OnFindNext();
  void OnReplaceNext();
  void OnReplaceAll();
  void OnNextWindow();

  DECLARE_MESSAGE_MAP()

 private:
  void ReadTexts();
  void SendOwnCommand(UINT nID);
  void ShowFlags();
  void PlaceBelow(const CGrepDlg& last);

  // The open dialogs, oldest first.
  static std::vector<CGrepDlg*>& OpenDialogs();
};
