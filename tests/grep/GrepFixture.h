// The program started on the scripted toolkit, with the user's ways into the Grep dialog:
// opening it from the Edit menu, typing in its edits, clicking its buttons and boxes, and
// what the editing windows then show (text, selection, colours).
#pragma once

#include <string>
#include <vector>

#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/base/Cp932.h"
#include "framework/docview/Document.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/toolkit/EditSurface.h"
#include "grep/GrepDlg.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {

class GrepTest : public ProgramFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Start()); }
  // What a test records on activation lives no longer than the test.
  void TearDown() override { tk->onActivate = nullptr; }

  // The Edit menu's Grep item; the new dialog (active once open), or null.
  CGrepDlg* OpenGrep() {
    if (!Command(ID_EDIT_GREP)) return nullptr;
    return dynamic_cast<CGrepDlg*>(CWnd::GetActiveWindow());
  }
  // Opens a dialog and types the texts into its edits as a user would (Tab to the second).
  CGrepDlg* OpenGrepWith(std::string_view find, std::string_view replace) {
    CGrepDlg* dlg = OpenGrep();
    if (!dlg) return nullptr;
    TypeInto(dlg, IDC_FIND_TEXT, find);
    TypeInto(dlg, IDC_REPLACE_TEXT, replace);
    return dlg;
  }
  // Clicks into an edit of the dialog, deletes what it holds and types the text.
  void TypeInto(CGrepDlg* dlg, int id, std::string_view cp932) {
    CWnd* edit = dlg->GetDlgItem(id);
    tk->Click(edit->m_hWnd, {2, 2});
    while (!DlgText(dlg, id).empty()) tk->PressKeyIn(edit->m_hWnd, VK_BACK);
    tk->TypeIn(edit->m_hWnd, cp932);
  }
  bool Click(CGrepDlg* dlg, int id) { return tk->ClickDlgButton(dlg->m_hWnd, id); }

  // What the dialog shows: an edit's text in UTF-8 (DlgTextUtf8), in CP932 with "?" for what
  // CP932 lacks (DlgText).
  std::string DlgTextUtf8(CGrepDlg* dlg, int id) const { return tk->Peer(dlg->GetDlgItem(id)->m_hWnd).text; }
  std::string DlgText(CGrepDlg* dlg, int id) const { return cp932::FromUtf8Replacing(DlgTextUtf8(dlg, id), "?").bytes; }
  bool Enabled(CGrepDlg* dlg, int id) const { return tk->Peer(dlg->GetDlgItem(id)->m_hWnd).enabled; }
  bool Ticked(CGrepDlg* dlg, int id) const { return tk->Peer(dlg->GetDlgItem(id)->m_hWnd).check != 0; }
  // The three action buttons' enabled states: find next, replace next, replace all.
  std::vector<bool> Actions(CGrepDlg* dlg) const {
    return {Enabled(dlg, IDC_FIND_NEXT), Enabled(dlg, IDC_REPLACE_NEXT), Enabled(dlg, IDC_REPLACE_ALL)};
  }

  // What a view shows: the colour painted at a text position (CLR_DEFAULT for the automatic
  // colour).
  static constexpr COLORREF kAuto = 0xFF000000;
  COLORREF ColorAt(CZendrileView& view, long pos) const {
    toolkit::EditSurface& surface = *tk->Peer(view.m_hWnd).surface;
    const int line = surface.LineOfPosition(static_cast<int>(pos));
    const int offset = static_cast<int>(pos) - surface.LineStart(line);
    for (const auto& run : surface.LineRuns(line)) {
      if (offset >= run.start && offset < run.start + run.length) {
        return (run.format.dwEffects & CFE_AUTOCOLOR) ? kAuto : run.format.crTextColor;
      }
    }
    return kAuto;
  }
  COLORREF ColorAt(long pos) const { return ColorAt(View(), pos); }
  // The colours of the positions [start, end) of the active view.
  std::vector<COLORREF> Colors(long start, long end) const {
    std::vector<COLORREF> colors;
    for (long p = start; p < end; ++p) colors.push_back(ColorAt(p));
    return colors;
  }
  static std::string TextOf(CWnd& view) {
    CString text;
    view.GetWindowText(text);
    return text.str();
  }
  BOOL Modified() const { return View().GetRichEditCtrl().GetModify(); }

  // n windows on n new documents, the texts given; the first is active, the others follow in
  // the stacking order (the order in which next-window visits them).
  using Windows = std::vector<CMDIChildWnd*>;
  Windows OpenWindows(const std::vector<std::string>& texts) {
    for (std::size_t i = 1; i < texts.size(); ++i) {
      if (!Command(ID_FILE_NEW)) return {};
    }
    Windows windows = Children();
    // The newest is on top: give the texts from the top down.
    for (std::size_t i = 0; i < windows.size(); ++i) ViewOf(windows[i]).SetWindowText(texts[i].c_str());
    tk->RunUntilIdle();
    return windows;
  }
  static CZendrileView& ViewOf(CMDIChildWnd* child) { return *dynamic_cast<CZendrileView*>(child->GetActiveView()); }
  static std::vector<std::string> TextsOf(const Windows& windows) {
    std::vector<std::string> texts;
    for (CMDIChildWnd* w : windows) texts.push_back(TextOf(ViewOf(w)));
    return texts;
  }
};

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace zen::test
