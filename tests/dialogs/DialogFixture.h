// The stage for dialog tests: the scripted toolkit, a main frame that routes commands to its
// active view first (as the program's frames do), two views, and test dialog templates
// registered beside the program's own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/Dialog.h"
#include "framework/window/App.h"
#include "support/ScriptedToolkit.h"

namespace dlgtest {

// Test templates.
inline constexpr UINT IDD_TEST = 500;   // modeless, visible at creation
inline constexpr UINT IDD_MODAL = 501;  // modal
inline constexpr int IDC_TEXT = 101;
inline constexpr int IDC_GO = 102;      // the default button, disabled at creation
inline constexpr int IDC_POST = 103;
inline constexpr int IDC_CHECK = 104;   // automatic check box
inline constexpr int IDC_OTHER = 105;
inline constexpr int IDC_ANSWER = 106;  // ends the modal dialog with 42

// A dialog of labels and edits in several layouts (IDD_LABELS): two pairs on one row, a label
// above its edit, labels whose text has a literal ampersand or no access key.
inline constexpr UINT IDD_LABELS = 502;
inline constexpr int IDC_NAME = 111;   // "&Name:" on its row, left
inline constexpr int IDC_AGE = 112;    // "A&ge" on the same row, right
inline constexpr int IDC_BELOW = 113;  // under "&Below:", not on its row
inline constexpr int IDC_NOTES = 114;  // "メモ && 備考(&M)："
inline constexpr int IDC_RANDD = 115;  // "R&D:", an SS_NOPREFIX label
inline constexpr int IDC_BARE = 116;   // no label

// Commands the test dialog turns its buttons into.
inline constexpr UINT ID_SENT = 32780;      // handled by the active view
inline constexpr UINT ID_POSTED = 57684;    // handled by the active view, posted
inline constexpr UINT ID_AT_FRAME = 57694;  // handled by the frame itself
inline constexpr UINT ID_NOBODY = 40123;    // handled by nobody

std::vector<std::string>& Log();
void Record(std::string entry);

class StandInView : public CWnd {
 public:
  explicit StandInView(std::string name) : m_name(std::move(name)) {}
  void OnSent() { Record(m_name + ":sent"); }
  void OnPosted() { Record(m_name + ":posted"); }
  void OnPaste() { Record(m_name + ":paste"); }
  std::string m_name;
  DECLARE_MESSAGE_MAP()
};

class StandInFrame : public CWnd {
 public:
  CWnd* m_pActiveView = nullptr;
  HACCEL m_hAccel = nullptr;  // the program's table 128 (Ctrl+V pastes)
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnAtFrame() { Record("frame:next"); }
  DECLARE_MESSAGE_MAP()
};

// A modeless dialog on IDD_TEST whose buttons become commands, like the program's Grep dialog.
class TestDialog : public CDialog {
 public:
  explicit TestDialog(bool* released = nullptr) : CDialog(IDD_TEST), m_released(released) {}
  ~TestDialog() override {
    if (m_released) *m_released = true;
  }
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnTextUpdate();
  void OnGo();
  void OnPost();
  void OnCheck();
  void OnOther();

  const char* m_initText = nullptr;  // set into the edit by OnInitDialog when given
  int m_initFocus = 0;  // when set, OnInitDialog puts the focus there and returns FALSE
  bool* m_released;
  DECLARE_MESSAGE_MAP()
};

// A modal dialog on IDD_MODAL; its "&Answer" button ends it with 42.
class ModalDialog : public CDialog {
 public:
  explicit ModalDialog(UINT id = IDD_MODAL, CWnd* parent = nullptr) : CDialog(id, parent) {}
  void OnAnswer() { EndDialog(42); }
  DECLARE_MESSAGE_MAP()
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A modeless test dialog created with the view as parent, owning itself.
  TestDialog* OpenTestDialog(CWnd* parent, bool* released = nullptr, const char* initText = nullptr);
  zen::test::ScriptedPeer& PeerOf(CWnd* wnd) { return tk.Peer(wnd->m_hWnd); }
  zen::test::ScriptedPeer& PeerOf(CDialog* dlg, int id) { return tk.Peer(dlg->GetDlgItem(id)->m_hWnd); }

  zen::test::ScriptedToolkit tk;
  StandInFrame frame;
  StandInView viewA{"viewA"};
  StandInView viewB{"viewB"};
};

}  // namespace dlgtest
