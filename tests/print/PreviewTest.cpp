// Print preview in the main frame: it stands in place of the document windows with its own
// Japanese toolbar, shows the pages as they print, moves between them, closes with Esc or its
// close button, and gives back the document window as it was.
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/docview/MDIFrameWnd.h"
#include "print/PrintFixture.h"
#include "res/Resource.h"

namespace zen::test {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);

class PreviewTest : public PrintFixture {
 protected:
  // Finds the bar by its close button, because the frame's own toolbar is a peer of the same kind.
  // Null means that no preview is showing, which the close tests rely on.
  ScriptedPeer* PreviewBar() const {
    for (ScriptedPeer* peer : tk->Peers()) {
      if (peer->kind != toolkit::PeerKind::ToolBar) continue;
      for (const auto& button : peer->toolButtons) {
        if (button.id == AFX_ID_PREVIEW_CLOSE) return peer;
      }
    }
    return nullptr;
  }
  // The pointer goes into the bar's own button list, so the tests look the button up again after
  // each click instead of keeping it.
  const toolkit::ToolButton* Button(UINT id) const {
    ScriptedPeer* bar = PreviewBar();
    if (!bar) return nullptr;
    for (const auto& button : bar->toolButtons) {
      if (button.id == id) return &button;
    }
    return nullptr;
  }
  // Needs an open preview: the bar is used without a null check, unlike in Button.
  bool Click(UINT id) { return tk->ClickToolButton(PreviewBar()->hwnd, id); }
  // Also needs an open preview. PreviewWindow is the lookup that copes with none.
  toolkit::PreviewSource& Source() const { return *tk->PreviewPeer()->preview; }
  // Pages count from zero here, and the drawn page comes back by value, so it can still be
  // compared after the preview has closed.
  PrintedPage PreviewPage(int page) const { return ScriptedPrinting::DrawPreviewPage(Source(), page, tk->printing); }
  HWND MdiClient() const { return MainFrame().m_hWndMDIClient; }
  std::string StatusText() const { return MainFrame().m_wndStatusBar.GetPaneText(0).str(); }
};

TEST_F(PreviewTest, ThePreviewStandsInPlaceOfTheDocumentWindowsWithItsJapaneseToolbar) {
  ASSERT_TRUE(Start());
  SetText("abc");
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  ASSERT_NE(PreviewWindow(), nullptr);
  EXPECT_TRUE(tk->Peer(PreviewWindow()).visible);
  EXPECT_FALSE(tk->Peer(MdiClient()).visible);
  EXPECT_FALSE(tk->Peer(MainFrame().m_wndToolBar.m_hWnd).visible);
  ASSERT_NE(PreviewBar(), nullptr);

  struct Expected {
    UINT id;
    const char* text;
  };
  for (const Expected& e : {Expected{AFX_ID_PREVIEW_PRINT, "印刷(&P)..."}, Expected{AFX_ID_PREVIEW_NEXT, "次ﾍﾟｰｼﾞ(&N)"},
                            Expected{AFX_ID_PREVIEW_PREV, "前ﾍﾟｰｼﾞ(&V)"}, Expected{AFX_ID_PREVIEW_NUMPAGE, "2 ﾍﾟｰｼﾞ(&T)"},
                            Expected{AFX_ID_PREVIEW_ZOOMIN, "拡大(&I)"}, Expected{AFX_ID_PREVIEW_ZOOMOUT, "縮小(&O)"},
                            Expected{AFX_ID_PREVIEW_CLOSE, "閉じる(&C)"}}) {
    // The texts are UTF-8 in this source and pass through Sj to match the bytes that the button
    // holds.
    const toolkit::ToolButton* button = Button(e.id);
    ASSERT_NE(button, nullptr) << e.text;
    EXPECT_EQ(button->text, Sj(e.text));
    EXPECT_FALSE(button->tooltip.empty()) << e.text;
  }
  EXPECT_EQ(Button(AFX_ID_PREVIEW_CLOSE)->tooltip, Sj("ﾌﾟﾚﾋﾞｭｰのｷｬﾝｾﾙ"));
  // Plays the notice that comes when the button is pointed at. The status bar then shows a longer
  // text than the tooltip.
  toolkit::sink::MenuSelect(PreviewBar()->hwnd, AFX_ID_PREVIEW_CLOSE);
  EXPECT_EQ(StatusText(), Sj("印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞの終わり"));
}

TEST_F(PreviewTest, PagesAreDrawnAsTheyPrintInTheSubstituteFace) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(130));  // three pages of sixty lines
  SetAppearance("Noto Serif", 10, true, kBlue);
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  const PrintedPage first = PreviewPage(0);
  const PrintedPage last = PreviewPage(2);
  // 130 lines fill page 0 with 000 to 059, page 1 with 060 to 119 and page 2 with 120 to 129, so
  // index 3 is the first without a page.
  EXPECT_FALSE(Source().HasPage(3));
  ASSERT_FALSE(first.texts.empty());
  EXPECT_EQ(first.texts.front().text, "line 000");
  EXPECT_EQ(first.texts.back().text, "line 059");
  EXPECT_EQ(last.texts.back().text, "line 129");
  for (const DrawnText& drawn : first.texts) {
    // Only the face is exchanged; the boldness and colour set above must reach the page.
    EXPECT_EQ(Face(drawn.format), Sj("ＭＳ ゴシック"));
    EXPECT_TRUE(drawn.format.dwEffects & CFE_BOLD);
    EXPECT_EQ(drawn.format.crTextColor, kBlue);
  }
  // The preview has to be gone before the print command, so that the job starts from the document
  // window and swaps the face by itself.
  tk->PressKeyIn(PreviewWindow(), VK_ESCAPE);

  ASSERT_TRUE(PrintAll());
  ASSERT_EQ(Printer().jobs.size(), 1u);
  ASSERT_EQ(Printer().jobs[0].pages.size(), 3u);
  // Compares the text drawn for the preview with the text of the real job, so the two cannot break
  // pages differently.
  EXPECT_EQ(Printer().jobs[0].pages[0].Text(), first.Text());
  EXPECT_EQ(Printer().jobs[0].pages[2].Text(), last.Text());
}

TEST_F(PreviewTest, TheToolbarMovesBetweenPagesShowsTwoPagesAndZooms) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(130));
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  // The first button states are read after idle work has run. The clicks below need no such call.
  tk->RunUntilIdle();
  EXPECT_FALSE(Button(AFX_ID_PREVIEW_PREV)->enabled);
  EXPECT_TRUE(Button(AFX_ID_PREVIEW_NEXT)->enabled);
  EXPECT_FALSE(Button(AFX_ID_PREVIEW_ZOOMOUT)->enabled);

  ASSERT_TRUE(Click(AFX_ID_PREVIEW_NEXT));
  ASSERT_TRUE(Click(AFX_ID_PREVIEW_NEXT));
  // Two steps from page 0 reach page 2, the last of three, so next is greyed.
  EXPECT_EQ(Source().FirstPage(), 2);
  EXPECT_FALSE(Button(AFX_ID_PREVIEW_NEXT)->enabled);
  ASSERT_TRUE(Click(AFX_ID_PREVIEW_PREV));
  EXPECT_EQ(Source().FirstPage(), 1);

  ASSERT_TRUE(Click(AFX_ID_PREVIEW_NUMPAGE));
  EXPECT_EQ(Source().PagesShown(), 2);
  // The button keeps its id and changes its text to offer the way back to one page.
  EXPECT_EQ(Button(AFX_ID_PREVIEW_NUMPAGE)->text, Sj("1 ﾍﾟｰｼﾞ(&O)"));
  EXPECT_FALSE(Button(AFX_ID_PREVIEW_NEXT)->enabled);  // pages 2 and 3 are shown

  ASSERT_TRUE(Click(AFX_ID_PREVIEW_ZOOMIN));
  ASSERT_TRUE(Click(AFX_ID_PREVIEW_ZOOMIN));
  // Zoom runs from 0, where zooming out is greyed, to 2, where zooming in is greyed; one step back
  // from 2 gives 1.
  EXPECT_EQ(Source().Zoom(), 2);
  EXPECT_FALSE(Button(AFX_ID_PREVIEW_ZOOMIN)->enabled);
  ASSERT_TRUE(Click(AFX_ID_PREVIEW_ZOOMOUT));
  EXPECT_EQ(Source().Zoom(), 1);
}

// A greyed button's key is the bar's all the same: it goes to no menu of the frame.
TEST_F(PreviewTest, AltAndAButtonsAccessKeyChooseTheButtonWhenItIsEnabled) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(130));
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  // One letter for each button, taken from the & in its text, in the same order as the list in the
  // toolbar test.
  EXPECT_EQ(Source().AccessKeys(), "PNVTIOC") << "what the toolkit gives the preview before the menus";
  toolkit::sink::Modifiers alt;
  alt.alt = true;
  using toolkit::sink::KeyResult;
  EXPECT_EQ(tk->PressKeyIn(PreviewWindow(), 'V', alt), KeyResult::Consumed);  // 前ﾍﾟｰｼﾞ(&V), greyed
  EXPECT_EQ(Source().FirstPage(), 0);
  tk->PressKeyIn(PreviewWindow(), 'N', alt);  // 次ﾍﾟｰｼﾞ(&N)
  EXPECT_EQ(Source().FirstPage(), 1);
  tk->PressKeyIn(PreviewWindow(), 'T', alt);  // 2 ﾍﾟｰｼﾞ(&T)
  EXPECT_EQ(Source().PagesShown(), 2);
  EXPECT_EQ(tk->PressKeyIn(PreviewWindow(), 'N', alt), KeyResult::Consumed);  // pages 2 and 3: next is greyed
  EXPECT_EQ(Source().FirstPage(), 1);
  // From the second page, with two pages shown, previous moves by one page, not by two.
  tk->PressKeyIn(PreviewWindow(), 'V', alt);
  EXPECT_EQ(Source().FirstPage(), 0);
  tk->PressKeyIn(PreviewWindow(), 'C', alt);  // 閉じる(&C)
  EXPECT_EQ(PreviewWindow(), nullptr);
}

TEST_F(PreviewTest, EditingCommandsWaitWhileThePreviewShows) {
  ASSERT_TRUE(Start());
  SetText("abc");
  // Without a selection, a cut would leave the text alone anyway and the check below would prove
  // nothing.
  Select(0, 3);
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  EXPECT_FALSE(Command(ID_EDIT_CUT));
  EXPECT_EQ(Text(), "abc");
}

// Leaving the preview, each way the user can.
struct CloseCase {
  const char* name;
  // Takes the base fixture because PreviewCloseTest is declared later and needs this type as its
  // parameter.
  std::function<void(PreviewTest&)> close;
};

// The two ways of closing are public because the lambdas in the parameter list call them from
// outside the class, where the protected helpers cannot be reached.
class PreviewCloseTest : public PreviewTest, public ::testing::WithParamInterface<CloseCase> {
 public:
  void PressEscape() { tk->PressKeyIn(PreviewWindow(), VK_ESCAPE); }
  // A failed ASSERT leaves only this helper. The test body goes on and reports its own checks too.
  void ClickClose() { ASSERT_TRUE(Click(AFX_ID_PREVIEW_CLOSE)); }
};

TEST_P(PreviewCloseTest, TheDocumentWindowComesBackAsItWas) {
  ASSERT_TRUE(Start());
  SetText(NumberedLines(10));
  SetAppearance("Noto Serif", 10, false, kBlue);
  Select(3, 5);
  // Taken before the preview opens, so that the checks below can tell the same window from a new
  // one that looks like it.
  CMDIChildWnd* child = ActiveChild();
  const RECT childRect = tk->Peer(child->m_hWnd).rect;
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  GetParam().close(*this);

  EXPECT_EQ(PreviewWindow(), nullptr);
  EXPECT_EQ(PreviewBar(), nullptr);
  EXPECT_TRUE(tk->Peer(MdiClient()).visible);
  EXPECT_TRUE(tk->Peer(MainFrame().m_wndToolBar.m_hWnd).visible);
  EXPECT_EQ(ActiveChild(), child);
  EXPECT_EQ(tk->Peer(child->m_hWnd).rect, childRect);
  EXPECT_TRUE(tk->Peer(View().m_hWnd).focused);
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
  EXPECT_EQ(Sel(), std::make_pair(3L, 5L));
  EXPECT_FALSE(Modified());
  // The file is written by the end step of printing, so its presence shows that closing the
  // preview ran that step.
  EXPECT_TRUE(SettingsFile().has_value());
  // Comes last because a cut changes the text, the selection and the modified flag checked above.
  EXPECT_TRUE(Command(ID_EDIT_CUT));  // the view takes commands again
}

// The downcasts hold because each test made from this suite is a PreviewCloseTest. The case names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, PreviewCloseTest,
    ::testing::Values(CloseCase{"Escape", [](PreviewTest& user) { static_cast<PreviewCloseTest&>(user).PressEscape(); }},
                      CloseCase{"CloseButton", [](PreviewTest& user) { static_cast<PreviewCloseTest&>(user).ClickClose(); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreviewTest, PrintFromThePreviewClosesItThenPrints) {
  ASSERT_TRUE(Start());
  SetText("abc");
  SetAppearance("Noto Serif", 10, false, kBlue);
  ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
  toolkit::PrintDialogResult ok{Printer().defaultPrinter, 0, 0};
  // The answer has to be waiting before the click, since the dialog comes up while the click is
  // handled.
  Printer().AnswerPrintDialog(ok);
  ASSERT_TRUE(Click(AFX_ID_PREVIEW_PRINT));
  EXPECT_EQ(PreviewWindow(), nullptr);
  ASSERT_EQ(Printer().jobs.size(), 1u);
  EXPECT_EQ(Face(Printer().jobs[0].pages.at(0).texts.at(0).format), Sj("ＭＳ ゴシック"));
  // The face was swapped for the preview and again for the job; after both, the window must be
  // back at the user's own face.
  EXPECT_EQ(Face(Shown()), Sj("Noto Serif"));
}

}  // namespace
}  // namespace zen::test
