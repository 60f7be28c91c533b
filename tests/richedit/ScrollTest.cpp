// Scrolling an editing window, as the framework decides it: the caret brought into view by
// keys and edits, the wheel, dragging past an edge, and the scroll ranges after word wrap and
// a resize. The toolkit only shows what it is told (the scripted one here, as the real one).
#include <functional>

#include "docview/TestProgram.h"
#include "framework/editmodel/EditModel.h"
#include "framework/toolkit/EditSurface.h"
#include "framework/window/Font.h"

namespace zen::test::docview {
namespace {

class ScrollTest : public DocViewTest {
 public:
  // A file of `lines` numbered lines (and one long line at `longLine`, if any), opened.
  void Open(int lines, int longLine = -1, int longLength = 0) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
      text += i == longLine ? std::string(static_cast<std::size_t>(longLength), 'x') : "line " + std::to_string(i);
      if (i + 1 < lines) text += "\r\n";
    }
    const std::string path = Path("scroll.txt");
    WriteBytes(path, text);
    ASSERT_TRUE(Start({path}));
  }
  CRichEditView& View() const { return *ActiveView(); }
  CRichEditCtrl& Ctrl() const { return View().GetRichEditCtrl(); }
  const toolkit::EditSurface& Surface() const { return *tk.Peer(View().m_hWnd).surface; }
  int First() const { return Surface().FirstVisibleLine(); }
  int Offset() const { return Surface().HorizontalOffset(); }
  toolkit::EditSurface::ScrollRanges Ranges() const { return Surface().GetScrollRanges(); }
  CRect Client() const {
    CRect client;
    View().GetClientRect(&client);
    return client;
  }
  int Page() const { return Client().Height() / tk.lineHeight; }
  void Press(UINT vk, bool shift = false, bool ctrl = false) { tk.PressKey(vk, {.shift = shift, .control = ctrl}); }
  void Wheel(int notches) {
    toolkit::sink::Mouse(View().m_hWnd, WM_MOUSEWHEEL, 0, POINT{10, 10}, -120 * notches);
    tk.RunUntilIdle();
  }
  void Mouse(UINT message, POINT at, WPARAM keys = MK_LBUTTON) {
    toolkit::sink::Mouse(View().m_hWnd, message, keys, at);
    tk.RunUntilIdle();
  }
};

TEST_F(ScrollTest, TheRangesAreTheTextsAndTheWindowsAndThePageIsTheWindowsHeight) {
  Open(100);
  ASSERT_GT(Page(), 3);
  EXPECT_EQ(Ranges().pageLines, Page());
  EXPECT_EQ(Ranges().maxFirstLine, 100 - Page()) << "the last line can come to the bottom";
  EXPECT_EQ(Ranges().pageWidth, Client().Width());
  EXPECT_EQ(Ranges().maxOffset, 0) << "every line fits";
}

TEST_F(ScrollTest, KeysBringTheCaretIntoViewWithTheLeastMove) {
  Open(100);
  struct Step {
    UINT vk;
    bool ctrl;
    int first;  // -1: the page's height from the end
  };
  const Step steps[] = {
      {VK_END, true, -1},   // the last line comes to the bottom
      {VK_HOME, true, 0},
      {VK_DOWN, false, 0},  // still in view: nothing moves
  };
  for (const Step& step : steps) {
    Press(step.vk, false, step.ctrl);
    EXPECT_EQ(First(), step.first < 0 ? 100 - Page() : step.first) << step.vk;
  }
  // Down from the bottom line of the window: one line up comes.
  Ctrl().SetSel(Ctrl().LineIndex(Page() - 1), Ctrl().LineIndex(Page() - 1));
  EXPECT_EQ(First(), 0);
  Press(VK_DOWN);
  EXPECT_EQ(First(), 1);
}

TEST_F(ScrollTest, TypingAndTheProgramsSelectionBringTheCaretIntoView) {
  Open(100);
  Ctrl().SetSel(Ctrl().LineIndex(60), Ctrl().LineIndex(60));
  EXPECT_EQ(First(), 60 - Page() + 1);
  Wheel(-30);  // back to the top, the caret out of view
  ASSERT_EQ(First(), 0);
  tk.Type("x");
  EXPECT_EQ(First(), 60 - Page() + 1) << "typing shows where it types";
  View().SendMessage(EM_SETSEL, 0, 0);
  EXPECT_EQ(First(), 0);
}

TEST_F(ScrollTest, TheWheelScrollsThreeLinesANotchWithinTheRange) {
  Open(100);
  Wheel(2);
  EXPECT_EQ(First(), 6);
  EXPECT_EQ(Ctrl().LineFromChar(-1), 0) << "the caret stays where it is";
  Wheel(-1);
  EXPECT_EQ(First(), 3);
  Wheel(-10);
  EXPECT_EQ(First(), 0);
  Wheel(100);
  EXPECT_EQ(First(), 100 - Page());
}

TEST_F(ScrollTest, AScrollBarMovedByTheUserIsClampedToTheRange) {
  Open(100);
  toolkit::EditSurface& surface = *tk.Peer(View().m_hWnd).surface;
  surface.SetScrollPosition(40, 0);
  EXPECT_EQ(First(), 40);
  surface.SetScrollPosition(1000, 500);
  EXPECT_EQ(First(), 100 - Page());
  EXPECT_EQ(Offset(), 0);
}

TEST_F(ScrollTest, TheHorizontalRangeIsTheLongestLineAndTheCaretIsFollowedThere) {
  Open(100, 70, 300);
  const int width = Client().Width();
  ASSERT_LT(width, 300 * tk.charWidth);
  // Room for the caret after the last character of the longest line, far down the text.
  EXPECT_EQ(Ranges().maxOffset, 301 * tk.charWidth - width);
  const long end = Ctrl().LineIndex(70) + 300;
  Ctrl().SetSel(end, end);
  EXPECT_EQ(Offset(), 300 * tk.charWidth + width / 4 - width) << "a quarter of the window beyond the caret";
  Press(VK_HOME);
  EXPECT_EQ(Offset(), 0);
}

TEST_F(ScrollTest, WordWrapAndAResizeGiveNewRanges) {
  Open(100, 70, 300);
  const int before = Ranges().maxFirstLine;
  View().m_nWordWrap = CRichEditView::WrapToWindow;
  View().WrapChanged();
  ASSERT_GT(Ctrl().GetLineCount(), 100) << "the long line wraps";
  EXPECT_EQ(Ranges().maxOffset, 0) << "wrapped lines fit the window";
  EXPECT_EQ(Ranges().maxFirstLine, Ctrl().GetLineCount() - Page());
  EXPECT_GT(Ranges().maxFirstLine, before);
  // A window half as high: half the page.
  const int page = Page();
  CWnd* frame = View().GetParentFrame();
  CRect rect;
  frame->GetWindowRect(&rect);
  tk.Resize(frame->m_hWnd, rect.Width(), rect.Height() - (page / 2) * tk.lineHeight);
  EXPECT_LT(Page(), page);
  EXPECT_EQ(Ranges().pageLines, Page());
  EXPECT_EQ(Ranges().maxFirstLine, Ctrl().GetLineCount() - Page());
}

// The view scrolled right before wrap is turned on: wrapped rows start at the window's left
// edge, and nothing brings a horizontal offset back while wrap stays on.
TEST_F(ScrollTest, WithWordWrapOnNothingScrollsSideways) {
  Open(100, 70, 300);
  const int columns = Client().Width() / tk.charWidth;
  struct Case {
    const char* what;
    int caretColumn;  // in the long line; -1: the caret stays at the top of the text
  } cases[] = {
      {"the caret at the end of the long line", 300},
      {"the caret at the end of a wrapped row, far from the left edge", 2 * columns - 1},
      {"the caret out of view, the bars moved by the user", -1},
  };
  const long start = Ctrl().LineIndex(70);
  for (const Case& c : cases) {
    View().m_nWordWrap = CRichEditView::WrapNone;
    View().WrapChanged();
    Ctrl().SetSel(0, 0);
    if (c.caretColumn >= 0) {
      Ctrl().SetSel(start + c.caretColumn, start + c.caretColumn);
    } else {
      tk.Peer(View().m_hWnd).surface->SetScrollPosition(60, 300 * tk.charWidth);
    }
    ASSERT_GT(Offset(), Client().Width() / 2) << c.what;
    View().m_nWordWrap = CRichEditView::WrapToWindow;
    View().WrapChanged();
    EXPECT_EQ(Offset(), 0) << c.what;
    EXPECT_EQ(Ranges().maxOffset, 0) << c.what;
    // The caret at the window's right edge: before a space that hangs past a full row.
    Ctrl().SetSel(start + columns, start + columns + 1);
    Ctrl().ReplaceSel(" ");
    Press(VK_LEFT);
    EXPECT_EQ(Ctrl().LineFromChar(-1), Ctrl().LineFromChar(start)) << c.what;
    EXPECT_EQ(Offset(), 0) << c.what << ": the caret at the right edge";
    Ctrl().SetSel(start + columns, start + columns + 1);
    Ctrl().ReplaceSel("x");
    // The bar pulled right.
    tk.Peer(View().m_hWnd).surface->SetScrollPosition(First(), 200);
    EXPECT_EQ(Offset(), 0) << c.what << ": the bar";
  }
}

// A face whose glyphs' ink passes their width: rows wrapped at the window's width keep that
// much room at the right edge, in whichever font the text is in, at whichever width.
TEST_F(ScrollTest, WrappedRowsLeaveRoomForTheInkOfTheirLastCharacter) {
  Open(100, 70, 300);
  const long start = Ctrl().LineIndex(70);
  const auto firstRow = [&] {
    const int row = Ctrl().LineFromChar(start);
    return static_cast<int>(Ctrl().LineIndex(row + 1) - start) * tk.charWidth;
  };
  CWnd* frame = View().GetParentFrame();
  CRect rect;
  frame->GetWindowRect(&rect);
  struct Step {
    const char* what;
    int overhang;  // of the toolkit's fonts from then on
    std::function<void()> apply;
  } steps[] = {
      {"wrap turned on", 3,
       [&] {
         View().m_nWordWrap = CRichEditView::WrapToWindow;
         View().WrapChanged();
       }},
      {"a new default format", 10,
       [&] {
         CHARFORMAT format;
         Ctrl().GetDefaultCharFormat(format);
         format.dwMask = CFM_SIZE;
         format.yHeight += 20;
         Ctrl().SetDefaultCharFormat(format);
       }},
      {"a new font", 20,
       [&] {
         CFont font;
         font.CreatePointFont(120, "Other");
         View().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
       }},
      {"a narrower window", 20, [&] { tk.Resize(frame->m_hWnd, rect.Width() / 2, rect.Height()); }},
  };
  // Each step's overhang gives the row another number of characters than the step before.
  for (const Step& step : steps) {
    tk.inkOverhang = step.overhang;
    step.apply();
    const int room = Client().Width() - step.overhang;
    EXPECT_LE(firstRow(), room) << step.what;
    EXPECT_GT(firstRow(), room - tk.charWidth) << step.what << ": as wide as the room allows";
  }
}

TEST_F(ScrollTest, TheAreaTheToolkitPaintsInWinsOverTheWindowsSize) {
  Open(100);
  toolkit::EditSurface& surface = *tk.Peer(View().m_hWnd).surface;
  surface.SetViewportSize(Client().Width() - 16, 10 * tk.lineHeight + 5);  // the bars take the rest
  EXPECT_EQ(Ranges().pageLines, 10);
  EXPECT_EQ(Ranges().pageWidth, Client().Width() - 16);
  CWnd* frame = View().GetParentFrame();
  CRect rect;
  frame->GetWindowRect(&rect);
  tk.Resize(frame->m_hWnd, rect.Width(), rect.Height() + 100);
  EXPECT_EQ(Ranges().pageLines, 10) << "until the toolkit tells a new size of its own";
  surface.SetViewportSize(Client().Width() - 16, 20 * tk.lineHeight);
  EXPECT_EQ(Ranges().pageLines, 20);
}

TEST_F(ScrollTest, DraggingPastAnEdgeScrollsALineAtATime) {
  Open(100);
  Ctrl().SetSel(Ctrl().LineIndex(50), Ctrl().LineIndex(50));
  const int first = First();
  Mouse(WM_LBUTTONDOWN, POINT{4, 2});
  EXPECT_EQ(Ctrl().LineFromChar(-1), first);
  // Held far above the window: each move brings one more line in from the top.
  Mouse(WM_MOUSEMOVE, POINT{4, -200});
  EXPECT_EQ(First(), first - 1);
  Mouse(WM_MOUSEMOVE, POINT{4, -200});
  EXPECT_EQ(First(), first - 2);
  long start = 0, end = 0;
  Ctrl().GetSel(start, end);
  EXPECT_EQ(Ctrl().LineFromChar(start), first - 2) << "the selection reaches the line that came in";
  // Below the window: lines come in from the bottom.
  Mouse(WM_MOUSEMOVE, POINT{4, Client().Height() + 500});
  EXPECT_EQ(First(), first - 1);
  Mouse(WM_LBUTTONUP, POINT{4, Client().Height() + 500}, 0);
  Mouse(WM_MOUSEMOVE, POINT{4, -200}, 0);
  EXPECT_EQ(First(), first - 1) << "no button held: nothing scrolls";
}

TEST_F(ScrollTest, PageDownAndPageUpMoveTheViewAPageWithTheCaret) {
  Open(200);
  const int page = Page();
  Ctrl().SetSel(Ctrl().LineIndex(3), Ctrl().LineIndex(3));
  Press(VK_NEXT);
  EXPECT_EQ(First(), page);
  EXPECT_EQ(Ctrl().LineFromChar(-1), 3 + page) << "the caret keeps its row in the window";
  Press(VK_NEXT);
  EXPECT_EQ(First(), 2 * page);
  Press(VK_PRIOR);
  EXPECT_EQ(First(), page);
  EXPECT_EQ(Ctrl().LineFromChar(-1), 3 + page);
  // At the end the view stops at its range and the caret goes to the last line.
  for (int i = 0; i < 200 / page + 1; ++i) Press(VK_NEXT);
  EXPECT_EQ(First(), 200 - page);
  EXPECT_EQ(Ctrl().LineFromChar(-1), 199);
  for (int i = 0; i < 200 / page + 1; ++i) Press(VK_PRIOR);
  EXPECT_EQ(First(), 0);
  EXPECT_EQ(Ctrl().LineFromChar(-1), 0);
}

// Long paragraphs that wrap into several lines; the view scrolled so that paragraph 30 is at
// the top.
class WrapPlaceTest : public ScrollTest {
 public:
  void SetUp() override {
    ScrollTest::SetUp();
    std::string text;
    for (int i = 0; i < 100; ++i) text += "p" + std::to_string(i) + " " + std::string(150, static_cast<char>('a' + i % 26)) + "\r\n";
    const std::string path = Path("wrap.txt");
    WriteBytes(path, text);
    ASSERT_TRUE(Start({path}));
    tk.Peer(View().m_hWnd).surface->SetScrollPosition(30, 0);
    ASSERT_EQ(TopText().substr(0, 4), "p30 ");
  }
  // The caret on the paragraph `row` rows below the top.
  void PutCaret(int row) {
    caret = Ctrl().LineIndex(30 + row) + 5;
    Ctrl().SetSel(caret, caret);
    ASSERT_EQ(First(), 30);
  }
  std::string TopText() const { return Surface().LineText(First()); }
  bool CaretShown() const {
    const int line = Ctrl().LineFromChar(caret);
    return line >= First() && line < First() + Page();
  }
  void Wrap(bool on) {
    View().m_nWordWrap = on ? CRichEditView::WrapToWindow : CRichEditView::WrapNone;
    View().WrapChanged();
  }
  long caret = 0;
};

TEST_F(WrapPlaceTest, TurningWrapOnAndOffKeepsTheFirstVisibleText) {
  PutCaret(1);
  Wrap(true);
  ASSERT_GT(Ctrl().GetLineCount(), 150) << "the paragraphs wrap";
  EXPECT_EQ(TopText().substr(0, 4), "p30 ");
  EXPECT_TRUE(CaretShown());
  Wrap(false);
  EXPECT_EQ(TopText().substr(0, 4), "p30 ");
  EXPECT_TRUE(CaretShown());
}

TEST_F(WrapPlaceTest, ACaretThatWasInViewStaysInViewWhenWrappedLinesPushIt) {
  PutCaret(Page() - 1);  // the bottom row: wrapped, its paragraph lies pages further down
  Wrap(true);
  EXPECT_TRUE(CaretShown());
  Wrap(false);
  EXPECT_TRUE(CaretShown());
}

TEST_F(WrapPlaceTest, AResizeWithWrapOnKeepsTheFirstVisibleTextAndTheCaretInView) {
  PutCaret(0);
  Wrap(true);
  CWnd* frame = View().GetParentFrame();
  CRect rect;
  frame->GetWindowRect(&rect);
  for (int width : {rect.Width() / 2, rect.Width() / 3, rect.Width()}) {
    tk.Resize(frame->m_hWnd, width, rect.Height());
    EXPECT_EQ(TopText().substr(0, 4), "p30 ") << width;
    EXPECT_TRUE(CaretShown()) << width;
  }
}

// A text too large to be wrapped whole at once (over a megabyte), scrolled to paragraph 5000:
// turning wrap on wraps the lines the window shows and estimates the rest, nothing more is
// laid out while the program is idle, and what needs all the lines is exact whenever it is
// asked.
class LargeWrapTest : public ScrollTest {
 public:
  void SetUp() override {
    ScrollTest::SetUp();
    for (int i = 0; i < 8000; ++i) text += "p" + std::to_string(i) + " " + std::string(150, static_cast<char>('a' + i % 26)) + "\r\n";
    const std::string path = Path("large.txt");
    WriteBytes(path, text);
    ASSERT_TRUE(Start({path}));
    tk.Peer(View().m_hWnd).surface->SetScrollPosition(5000, 0);
    ASSERT_EQ(TopText().substr(0, 6), "p5000 ");
  }
  std::string TopText() const { return Surface().LineText(First()); }
  edit::EditModel& Model() const { return Ctrl().GetModel(); }
  void WrapOn() {
    View().m_nWordWrap = CRichEditView::WrapToWindow;
    View().WrapChanged();
  }
  // The same text wrapped whole at the same width, one unit per byte as the toolkit's pixels.
  void WrapComplete(edit::EditModel& complete) const {
    complete.Load(text);
    complete.SetWordWrap(1);
    complete.SetWrapWidth(Model().GetWrapWidth() / tk.charWidth);
    complete.WrapChanged();
  }
  std::string text;
};

TEST_F(LargeWrapTest, TheWindowsLinesAreWrappedAndTheRestIsEstimated) {
  edit::EditModel complete;
  WrapOn();
  EXPECT_FALSE(Model().LayoutComplete());
  EXPECT_LT(Model().LaidOutBytes(), static_cast<long long>(text.size()) / 100) << "about the window's lines";
  EXPECT_EQ(TopText().substr(0, 6), "p5000 ") << "the first visible text stays";
  WrapComplete(complete);
  const int lines = complete.GetLineCount();
  ASSERT_GT(lines, 16000) << "every paragraph wraps";
  EXPECT_NEAR(Ranges().maxFirstLine + Page(), lines, lines / 20) << "the estimate of the lines";
  const int top = complete.LineFromChar(Surface().LineStart(First()));
  for (int row = 0; row <= Page(); ++row) {
    EXPECT_EQ(Surface().LineStart(First() + row), complete.LineIndex(top + row)) << "row " << row;
  }
  // Keys move over wrapped lines as the complete layout has them.
  const long start = Surface().LineStart(First());
  Ctrl().SetSel(start + 2, start + 2);
  Press(VK_DOWN);
  long caret = 0;
  Ctrl().GetSel(caret, caret);
  EXPECT_EQ(complete.LineFromChar(static_cast<int>(caret)), top + 1);
  EXPECT_FALSE(Model().LayoutComplete()) << "nothing laid out while the program was idle";
}

TEST_F(LargeWrapTest, LineNumbersAskedForBeforeTheLayoutIsDoneAreExact) {
  edit::EditModel complete;
  ScriptedToolkit::Batch batch(tk);
  WrapOn();
  WrapComplete(complete);
  const int far = static_cast<int>(text.find("p7000 "));
  EXPECT_EQ(Ctrl().LineFromChar(far), complete.LineFromChar(far));
  EXPECT_EQ(Ctrl().LineIndex(complete.LineFromChar(far) + 3), complete.LineIndex(complete.LineFromChar(far) + 3));
  EXPECT_EQ(Ctrl().GetLineCount(), complete.GetLineCount());
  EXPECT_TRUE(Model().LayoutComplete()) << "counting the lines laid out all of them";
  EXPECT_EQ(Ranges().maxFirstLine, complete.GetLineCount() - Page()) << "exact once complete";
}

TEST_F(LargeWrapTest, TheBottomOfTheBarShowsTheLastLineAtTheBottomOfTheWindow) {
  edit::EditModel complete;
  WrapOn();
  WrapComplete(complete);
  // The bar dragged to its end, where the estimate puts it.
  tk.Peer(View().m_hWnd).surface->SetScrollPosition(Ranges().maxFirstLine, 0);
  tk.RunUntilIdle();
  EXPECT_FALSE(Model().LayoutComplete());
  EXPECT_EQ(First(), Ranges().maxFirstLine);
  EXPECT_EQ(Surface().LineStart(First() + Page() - 1), complete.LineIndex(complete.GetLineCount() - 1))
      << "the last line at the bottom";
}

TEST_F(LargeWrapTest, NothingIsLaidOutOrRepaintedWhileTheProgramIsIdle) {
  const ScriptedPeer& peer = tk.Peer(View().m_hWnd);
  int invalidations = 0;
  long long laidOut = 0;
  {
    ScriptedToolkit::Batch batch(tk);  // the program goes idle only when it ends
    WrapOn();
    invalidations = peer.invalidations;
    laidOut = Model().LaidOutBytes();
  }
  EXPECT_EQ(peer.invalidations, invalidations);
  EXPECT_EQ(Model().LaidOutBytes(), laidOut);
  EXPECT_FALSE(Model().LayoutComplete());
}

}  // namespace
}  // namespace zen::test::docview
