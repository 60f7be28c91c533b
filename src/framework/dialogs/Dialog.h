// CDialog: a dialog box built from a template of the registered resources (statics, icons,
// frames, single-line edits, push buttons and automatic check boxes, laid out in dialog units
// of the template's font), modal or modeless.
//
// A dialog is a top-level pop-up. Created with a parent, it is owned by the parent's top-level
// window (the main frame for a view); without one, by the main window. A command its own
// message map does not handle goes on to that owner, which routes it on as it routes menu
// commands (the frames: to the active view first).
#pragma once

#include <memory>
#include <vector>

#include "framework/resource/Resources.h"
#include "framework/window/Font.h"
#include "framework/window/Wnd.h"

class CDialog;

// Passed to DoDataExchange: which way the data goes, and the dialog it is for.
class CDataExchange {
 public:
  CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;  // TRUE: from the controls into the members
  CDialog* m_pDlgWnd;
  // Called by an exchange that found invalid input: the exchange ends and reports failure.
  void Fail() { m_bFailed = true; }
  bool Failed() const { return m_bFailed; }

 private:
  bool m_bFailed = false;
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  // Binds the object to a template; the window is made by DoModal or Create.
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // ---- Modeless ----
  // Creates the window from the template with pParentWnd as its parent (default: the one
  // given at construction, else the main window). With WS_VISIBLE in the template it is shown
  // and activated at once. An object that owns itself is released once its window is
  // destroyed: hand it to zen::window::OwnUntilDestroyed, or delete it in PostNcDestroy.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL Create(CWnd* pParentWnd = nullptr);

  // ---- Modal ----
  // Creates and shows the dialog, disables its owner and runs a nested loop until EndDialog;
  // destroys the window and returns EndDialog's value (-1 when the template is missing).
  virtual int DoModal();
  // Ends a modal dialog with nResult; a modeless one is hidden.
  void EndDialog(int nResult);

  // ---- Overridables ----
  // Runs once the controls exist: loads the controls (UpdateData(FALSE)). TRUE gives the
  // focus to the first tab stop; FALSE means the handler set the focus itself.
  virtual BOOL OnInitDialog();
  // The OK button or Enter on it: saves the controls (UpdateData(TRUE)), then EndDialog(IDOK).
  virtual void OnOK();
  virtual void OnCancel();  // the Cancel button, Esc or the close box: EndDialog(IDCANCEL)

  // Moves data between the controls and members through DoDataExchange; FALSE when an
  // exchange failed.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // ---- Controls ----
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl();
  void PrevDlgCtrl();
  // The default push button; SetDefID moves the default style to another button.
  UINT GetDefID() const;
  void SetDefID(UINT nID);
  // Dialog units of this dialog's template font to pixels.
  void MapDialogRect(RECT* lpRect) const;

  // Enter, Esc, Tab and Alt+access keys for this dialog and its controls; their other keys
  // are delivered here, so that no owner's accelerator takes them.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  void OnClose();

  DECLARE_MESSAGE_MAP()

 private:
  using CWnd::Create;  // a dialog's window comes from its template

  struct Control {
    std::unique_ptr<CWnd> wnd;
    zen::res::ControlClass cls;
    RECT units{};            // where the template puts it, in dialog units
    CWnd* field = nullptr;   // a label's: the edit it names (LinkLabels)
  };

  BOOL CreateFromTemplate(CWnd* pParentWnd, bool modal);
  void CreateControls(const zen::res::Dialog& tmpl);
  void LinkLabels();
  void ShowAndFocus(bool focusFirstTabStop);
  void ComputeBaseUnits(const zen::res::Dialog& tmpl);
  const Control* ControlOf(const CWnd* wnd) const;
  CWnd* FirstTabStop() const;
  CWnd* NextTabStop(const CWnd* from, bool backwards) const;
  CWnd* DefaultButton() const;
  void PressDefault();
  void PressCancel();
  bool HandleMnemonic(UINT vk);

  std::vector<Control> m_controls;  // template order, which is also the tab order
  CFont m_font;
  int m_baseX = 0;  // pixels per four horizontal dialog units
  int m_baseY = 0;  // pixels per eight vertical dialog units
  bool m_bModal = false;
  bool m_bEnded = false;
  int m_nModalResult = -1;
};
