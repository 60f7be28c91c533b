// Small stand-ins for the document/view classes: an application, a document, a view, child
// frames in an MDI client and a main frame that route commands the way frames do (active
// view, its document, the active child frame, the main frame, the application). Every
// handler writes "who:what" to a shared log.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/window/App.h"
#include "framework/window/Keys.h"
#include "framework/window/Menu.h"
#include "framework/window/Wnd.h"
#include "support/ScriptedToolkit.h"

namespace standin {

// Commands handled at several levels: each number's first handler on the route is named.
inline constexpr UINT ID_AT_VIEW = 40001;   // view, document, child, main, app
inline constexpr UINT ID_AT_DOC = 40002;    // document, child, main, app
inline constexpr UINT ID_AT_CHILD = 40003;  // child, main, app
inline constexpr UINT ID_AT_MAIN = 40004;   // main, app
inline constexpr UINT ID_AT_APP = 40005;    // app
inline constexpr UINT ID_NOBODY = 40006;    // nobody
inline constexpr UINT ID_TWICE = 40007;     // two entries in the view's map
inline constexpr UINT ID_DISABLED = 40008;  // handled by the view, disabled by its update handler
inline constexpr UINT ID_CHECKED = 40009;   // handled, update handler checks and retitles it
inline constexpr UINT ID_RANGE_FIRST = 40010;
inline constexpr UINT ID_RANGE_LAST = 40014;  // a range the main frame handles
inline constexpr UINT ID_EX_DECLINED = 40015;  // the view's ON_COMMAND_EX declines; the child runs it
inline constexpr UINT ID_CHAIN = 40016;        // the view sends it on to the main frame

using Log = std::vector<std::string>;
Log& TheLog();

class App : public CCmdTarget {
 public:
  void OnAtView() { TheLog().push_back("app:view"); }
  void OnAtDoc() { TheLog().push_back("app:doc"); }
  void OnAtChild() { TheLog().push_back("app:child"); }
  void OnAtMain() { TheLog().push_back("app:main"); }
  void OnAtApp() { TheLog().push_back("app:app"); }
  DECLARE_MESSAGE_MAP()
};

class Doc : public CCmdTarget {
 public:
  void OnAtView() { TheLog().push_back("doc:view"); }
  void OnAtDoc() { TheLog().push_back("doc:doc"); }
  DECLARE_MESSAGE_MAP()
};

class View : public CWnd {
 public:
  explicit View(Doc* doc = nullptr) : m_pDocument(doc) {}
  Doc* m_pDocument;
  std::string m_name = "view";
  bool m_bConsumeTab = true;  // the key hook takes Tab before any accelerator
  bool m_bDisabled = true;    // what OnUpdateDisabled says
  int m_nChainLeft = 0;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void OnAtView() { TheLog().push_back(m_name + ":view"); }
  void OnFirst() { TheLog().push_back(m_name + ":first"); }
  void OnSecond() { TheLog().push_back(m_name + ":second"); }
  void OnDisabled() { TheLog().push_back(m_name + ":disabled"); }
  void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bDisabled); }
  void OnChecked() { TheLog().push_back(m_name + ":checked"); }
  void OnUpdateChecked(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(1);
    pCmdUI->SetText("Checked item");
  }
  BOOL OnDeclined(UINT) {
    TheLog().push_back(m_name + ":declined");
    return FALSE;
  }
  void OnChain();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    TheLog().push_back(m_name + ":keydown " + std::to_string(nChar));
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  void OnChar(UINT nChar, UINT, UINT) { TheLog().push_back(m_name + ":char " + std::to_string(nChar)); }
  DECLARE_MESSAGE_MAP()
};

class ChildFrame : public CWnd {
 public:
  View* m_pActiveView = nullptr;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void OnAtView() { TheLog().push_back("child:view"); }
  void OnAtDoc() { TheLog().push_back("child:doc"); }
  void OnAtChild() { TheLog().push_back("child:child"); }
  void OnDeclined() { TheLog().push_back("child:declined"); }
  DECLARE_MESSAGE_MAP()
};

class MainFrame : public CWnd {
 public:
  CWnd m_wndMDIClient;
  HACCEL m_hAccel = nullptr;
  App* m_pApp = nullptr;

  BOOL Make(App* app, UINT menuId, UINT accelId);
  ChildFrame* ActiveChild() const;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void OnAtView() { TheLog().push_back("main:view"); }
  void OnAtDoc() { TheLog().push_back("main:doc"); }
  void OnAtChild() { TheLog().push_back("main:child"); }
  void OnAtMain() { TheLog().push_back("main:main"); }
  void OnRange(UINT nID) { TheLog().push_back("main:range " + std::to_string(nID)); }
  void OnChain();
  DECLARE_MESSAGE_MAP()

 private:
  CMenu m_menu;
};

// One document window: a child frame in the MDI client with a view and its document.
struct Window {
  Doc doc;
  ChildFrame frame;
  View view{&doc};
  Window(MainFrame& main, const std::string& name);
};

// Common test set-up: a scripted toolkit, the resource table the stand-ins use, a main
// frame with its MDI client, and a log.
class Fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Window& AddWindow(const std::string& name);

  zen::test::ScriptedToolkit tk;
  App app;
  MainFrame main;
  std::vector<std::unique_ptr<Window>> windows;
};

}  // namespace standin
