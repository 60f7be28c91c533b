// A small program on the document/view layer for behaviour tests: an application with one
// document template ("X": documents X1, X2...), a rich-edit document and view, a child frame
// and an MDI main frame with a toolbar and a status bar, over resources of its own. A probe
// command can be handled at every level of the command route, to see which one runs.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/TempDir.h"
#include "framework/docview/ControlBar.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/docview/WinApp.h"
#include "framework/richedit/RichEditDoc.h"
#include "framework/richedit/RichEditView.h"
#include "support/ScriptedToolkit.h"

namespace zen::test::docview {

inline constexpr UINT IDR_MAIN = 128;
inline constexpr UINT IDR_XTYPE = 129;
inline constexpr UINT ID_TEST_PROBE = 40001;

// CP932 of a UTF-8 literal.
std::string J(std::string_view utf8);

// Which levels of the command route take the probe command, and the order they saw it in.
struct Probe {
  static std::set<std::string>& Handling();
  static std::vector<std::string>& Visits();
  static BOOL Visit(const char* level);
};

class CTestDoc : public CRichEditDoc {
  DECLARE_DYNCREATE(CTestDoc)
 public:
  CTestDoc() { m_bRTF = FALSE; }
  std::unique_ptr<CRichEditCntrItem> CreateClientItem(REOBJECT* preo) const override;
  BOOL OnProbe(UINT) { return Probe::Visit("doc"); }
  DECLARE_MESSAGE_MAP()
};

class CTestView : public CRichEditView {
  DECLARE_DYNCREATE(CTestView)
 public:
  static CTestView*& LastProbed();  // the view that saw the probe last
  BOOL OnProbe(UINT) {
    LastProbed() = this;
    return Probe::Visit("view");
  }
  DECLARE_MESSAGE_MAP()
};

class CTestChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(CTestChild)
 public:
  static int& Count();  // child frames that exist
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  BOOL OnProbe(UINT) { return Probe::Visit("child"); }
  DECLARE_MESSAGE_MAP()
};

class CTestMain : public CMDIFrameWnd {
 public:
  // Off in the program under test, where the caption never changes; on to see the default.
  static bool& AddToTitle();
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  BOOL OnProbe(UINT) { return Probe::Visit("main"); }
  DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  BOOL OnProbe(UINT) { return Probe::Visit("app"); }
  DECLARE_MESSAGE_MAP()
};

// The resources of the test program.
const zen::res::Table& TestResources();

class DocViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the application and runs its start-up with these arguments (after argv[0]).
  BOOL Start(std::vector<std::string> args = {});
  CTestMain& Main() const;
  HWND MainHwnd() const { return Main().m_hWnd; }
  CMDIChildWnd* Active() const;
  CTestView* ActiveView() const;
  CTestDoc* ActiveDoc() const;
  // Titles of the document windows from the top of the stacking order down.
  std::vector<std::string> TitlesByZ() const;
  std::string Title(const CWnd* wnd) const;
  // The menu bar's item (as the user sees it when the popup opens).
  std::optional<zen::toolkit::MenuEntry> Item(UINT id) { return tk.MenuItemAsShown(MainHwnd(), id); }
  // The top-level menu texts of the bar.
  std::vector<std::string> MenuBarTitles() const;
  // The command as a menu item would send it (runs only when enabled).
  void Command(UINT id);
  // The status bar's message pane as shown.
  std::string MessagePane() const { return tk.Peer(Main().m_wndStatusBar.m_hWnd).statusPanes.at(0).text; }
  std::string Path(std::string_view name) const { return dir.File(name); }

  zen::test::ScriptedToolkit tk;
  TempDir dir;
  TempDir stateDir;  // the user's state directory: recovery journals
  std::unique_ptr<CTestApp> app;
  int exitCode = -1;
};

}  // namespace zen::test::docview
