// The editing view as a translator: keys, typed characters and input-method text reach the
// window as the framework's messages with CP932 characters, and a character CP932 cannot hold
// by its code point; the mouse reaches it in client coordinates; painting asks only for the
// lines on the screen, however long the text.
#include <QAbstractScrollArea>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTest>

#include "AccessibleEvents.h"
#include "FakeSurface.h"
#include "Recorder.h"
#include "GuiFixture.h"
#include "framework/window/Keys.h"
#include "framework/window/Wnd.h"
#include "toolkit/qt/EditView.h"
#include "toolkit/qt/Peer.h"

namespace zen::gui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;


class EditViewTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The window without a peer of its own: the test makes its view peer itself.
    zen::toolkit::Install(nullptr);
    const BOOL created = recorder.CreateEx(0, nullptr, "view", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
    zen::toolkit::Install(&Toolkit());
    ASSERT_TRUE(created);
    zen::toolkit::PeerInit init;
    init.kind = zen::toolkit::PeerKind::EditView;
    init.hwnd = recorder.m_hWnd;
    init.surface = &surface;
    init.rect = RECT{0, 0, 400, 300};
    peer = Toolkit().CreatePeer(init);
    view = dynamic_cast<zen::qt::EditView*>(static_cast<zen::qt::PeerBase*>(peer.get())->widget());
    ASSERT_NE(view, nullptr);
    view->resize(400, 300);
    view->show();
    view->setFocus();
    Settle();
  }
  void TearDown() override {
    peer.reset();
    recorder.DestroyWindow();
    GuiTest::TearDown();
  }
  void commit(const QString& text, const QString& preedit = {}) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(text);
    QApplication::sendEvent(view, &event);
  }

  FakeSurface surface{100};
  Recorder recorder;
  std::unique_ptr<zen::toolkit::Peer> peer;
  zen::qt::EditView* view = nullptr;
};

TEST_F(EditViewTest, KeysArriveAsKeyMessagesAndTheirCharacters) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> expected;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, {"down 41", "char 61", "up 41"}},
      {Qt::Key_Return, Qt::NoModifier, {"down D", "char D", "up D"}},
      // The modifier keys themselves come and go around the key, as on Windows.
      {Qt::Key_Backtab, Qt::ShiftModifier, {"down 10 shift", "down 9 shift", "char 9", "up 9 shift", "up 10"}},
      {Qt::Key_S, Qt::ControlModifier, {"down 11 ctrl", "down 53 ctrl", "up 53 ctrl", "up 11"}},
      {Qt::Key_Delete, Qt::NoModifier, {"down 2E", "up 2E"}},
      {Qt::Key_F6, Qt::NoModifier, {"down 75", "up 75"}},
      {Qt::Key_Return, Qt::AltModifier, {"sysdown 12 alt", "sysdown D alt", "up 12"}},
  };
  for (const Case& c : cases) {
    recorder.log.clear();
    QTest::keyClick(view, c.key, c.modifiers);
    Settle();
    EXPECT_EQ(recorder.log, c.expected) << "key " << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
  recorder.log.clear();
  QTest::keyClick(view, 'A', Qt::ShiftModifier);  // the platform's text for Shift+A is "A"
  EXPECT_THAT(recorder.log, ElementsAre("down 10 shift", "down 41 shift", "char 41", "up 41 shift", "up 10"));
}

TEST_F(EditViewTest, TypedJapaneseCharactersArriveAsCp932) {
  QKeyEvent kana(QEvent::KeyPress, 0, Qt::NoModifier, u"ｱ"_qs);
  QApplication::sendEvent(view, &kana);
  QKeyEvent yen(QEvent::KeyPress, Qt::Key_yen, Qt::NoModifier, u"¥"_qs);
  QApplication::sendEvent(view, &yen);
  EXPECT_THAT(recorder.log, ElementsAre("down 0", "char B1", "down DC", "char 5C"));
}

TEST_F(EditViewTest, InputMethodTextArrivesAsDoubleByteCharacters) {
  commit(u"日本語"_qs);
  EXPECT_THAT(recorder.log, ElementsAre("char 93FA", "char 967B", "char 8CEA"));
}

// A character CP932 lacks, holds only one way or keeps in its user-defined area reaches the
// window by its code point, for the window's text to take by its own rule; nothing is refused.
TEST_F(EditViewTest, TextCp932CannotHoldArrivesByItsCodePoint) {
  const int beeps = Toolkit().beepCount();
  struct Case {
    QString commit;
    std::vector<std::string> expected;
  } cases[] = {
      {u"日😀"_qs, {"char 93FA", "unichar 1F600"}},
      {u"é〜\uE000ｱ"_qs, {"unichar E9", "unichar 301C", "unichar E000", "char B1"}},
  };
  for (const Case& c : cases) {
    recorder.log.clear();
    commit(c.commit);
    EXPECT_EQ(recorder.log, c.expected) << c.commit.toStdString();
  }
  recorder.log.clear();
  QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, u"€"_qs);
  QApplication::sendEvent(view, &key);
  EXPECT_THAT(recorder.log, ElementsAre("down 0", "unichar 20AC"));
  EXPECT_EQ(Toolkit().beepCount(), beeps);
}

TEST_F(EditViewTest, ThePreeditStringIsShownButNotInsertedUntilCommitted) {
  commit({}, u"にほ"_qs);
  EXPECT_EQ(view->preeditText(), u"にほ"_qs);
  EXPECT_EQ(surface.composition.utf8, "にほ");  // laid out by the surface, the cursor at its end
  EXPECT_EQ(surface.composition.cursor, 2);
  EXPECT_THAT(recorder.log, IsEmpty());
  commit(u"日本"_qs);
  EXPECT_TRUE(view->preeditText().isEmpty());
  EXPECT_TRUE(surface.composition.utf8.empty());
  EXPECT_THAT(recorder.log, ElementsAre("char 93FA", "char 967B"));
}

TEST_F(EditViewTest, MouseButtonsArriveInClientCoordinates) {
  QWidget* area = view->viewport();
  QTest::mouseClick(area, Qt::RightButton, {}, QPoint(30, 40));
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(12, 5));
  QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(12, 5));
  Settle();
  EXPECT_THAT(recorder.log, ElementsAre("rdown 30,40", "ldown 12,5", "ldbl 12,5"));
}

// The margin left of the text and above it: a press there is one at the nearest point of the
// text area (x 0 is the start of the line), with every button.
TEST_F(EditViewTest, APressInTheMarginIsOneAtTheEdgeOfTheText) {
  const QPoint origin = view->viewport()->pos();
  ASSERT_GT(origin.x(), 0) << "the view has a left margin";
  ASSERT_GT(origin.y(), 0) << "and a top one";
  struct Case {
    Qt::MouseButton button;
    bool doubleClick;
    QPoint at;  // in the view, outside its viewport
    const char* expected;
  } cases[] = {
      {Qt::RightButton, false, QPoint(1, origin.y() + 30), "rdown 0,30"},
      {Qt::LeftButton, false, QPoint(origin.x() - 1, origin.y() + 30), "ldown 0,30"},
      {Qt::LeftButton, true, QPoint(0, origin.y() + 45), "ldbl 0,45"},
      {Qt::RightButton, true, QPoint(0, origin.y() + 45), "rdown 0,45"},
      {Qt::RightButton, false, QPoint(origin.x() + 20, 0), "rdown 20,0"},
      {Qt::LeftButton, false, QPoint(1, 1), "ldown 0,0"},  // (0, 0) would be the middle to QTest
  };
  for (const Case& c : cases) {
    recorder.log.clear();
    if (c.doubleClick) {
      QTest::mouseDClick(view, c.button, {}, c.at);
    } else {
      QTest::mouseClick(view, c.button, {}, c.at);
    }
    Settle();
    EXPECT_THAT(recorder.log, ElementsAre(c.expected)) << c.at.x() << "," << c.at.y();
  }
}

TEST_F(EditViewTest, PaintingAsksOnlyForTheVisibleLinesOfAHugeText) {
  FakeSurface huge(5'000'000);
  zen::toolkit::PeerInit init;
  init.kind = zen::toolkit::PeerKind::EditView;
  init.hwnd = recorder.m_hWnd;
  init.surface = &huge;
  auto hugePeer = Toolkit().CreatePeer(init);
  auto* hugeView = static_cast<zen::qt::PeerBase*>(hugePeer.get())->widget();
  hugeView->resize(400, 320);
  hugeView->show();
  Settle();
  const int visible = static_cast<zen::qt::EditView*>(hugeView)->viewport()->height() / huge.LineHeight() + 1;
  huge.lineTextCalls = 0;
  hugeView->grab();
  EXPECT_GT(huge.lineTextCalls, 0);
  EXPECT_LE(huge.lineTextCalls, visible + 1);

  // The framework scrolls far down: the bar follows, and painting there is as cheap.
  huge.firstLine = 4'000'000;
  hugePeer->Invalidate(nullptr, true);
  EXPECT_EQ(static_cast<zen::qt::EditView*>(hugeView)->verticalScrollBar()->value(), 4'000'000);
  huge.lineTextCalls = 0;
  hugeView->grab();
  EXPECT_LE(huge.lineTextCalls, visible + 1);
  hugePeer.reset();
}

// Lines laid out while idle renumber the lines on screen: the bar moves with them, and what
// the window shows is not painted again.
TEST_F(EditViewTest, ABarMovedByTheFrameworkAloneRepaintsNothing) {
  surface.firstLine = 40;
  const RECT none{};
  peer->Invalidate(&none, false);
  EXPECT_EQ(view->verticalScrollBar()->value(), 40);
  surface.lineTextCalls = 0;
  Settle();
  EXPECT_EQ(surface.lineTextCalls, 0);

  // A scroll the framework repaints for still paints.
  surface.firstLine = 50;
  peer->Invalidate(nullptr, false);
  Settle();
  EXPECT_GT(surface.lineTextCalls, 0);
}

// The Grep highlights: runs with their own colour are painted in it, and the automatic colour
// in the palette's text colour.
TEST_F(EditViewTest, RunsArePaintedInTheirOwnColours) {
  surface.texts[0] = "WWWW WWWW WWWW";
  auto coloured = [this](int start, int length, COLORREF colour) {
    zen::toolkit::EditSurface::Run run{start, length, surface.Format()};
    run.format.dwEffects &= ~CFE_AUTOCOLOR;
    run.format.crTextColor = colour;
    return run;
  };
  zen::toolkit::EditSurface::Run plain{10, 4, surface.Format()};
  surface.runs[0] = {coloured(0, 5, RGB(255, 0, 0)), coloured(5, 5, RGB(0, 0, 255)), plain};
  surface.selStart = surface.selEnd = 0;
  surface.caret = 40;  // on the third line, away from the runs
  view->viewport()->update();
  const QImage image = view->viewport()->grab().toImage();
  // Where on the first line the pixels of a colour lie: their count and leftmost and
  // rightmost x.
  struct Extent {
    int count = 0, left = 1 << 30, right = -1;
  };
  auto extent = [&](QColor wanted) {
    Extent e;
    for (int y = 0; y < surface.LineHeight(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - wanted.red()) < 60 && std::abs(c.green() - wanted.green()) < 60 &&
            std::abs(c.blue() - wanted.blue()) < 60) {
          ++e.count;
          e.left = std::min(e.left, x);
          e.right = std::max(e.right, x);
        }
      }
    }
    return e;
  };
  const Extent red = extent(Qt::red);
  const Extent blue = extent(Qt::blue);
  const Extent text = extent(view->palette().color(QPalette::Text));
  EXPECT_GT(red.count, 10) << "the first word in red";
  EXPECT_GT(blue.count, 10) << "the second in blue";
  EXPECT_GT(text.count, 10) << "the rest in the automatic colour";
  EXPECT_LT(red.right, blue.left);
  EXPECT_LT(blue.right, text.left);
}

TEST_F(EditViewTest, ScrollingTellsTheSurfaceWhatIsShownAndShowsWhatItDecides) {
  EXPECT_GT(surface.viewportHeight, 0) << "the viewport's size is reported";
  EXPECT_EQ(view->verticalScrollBar()->pageStep(), surface.viewportHeight / surface.LineHeight());
  view->verticalScrollBar()->setValue(30);
  EXPECT_EQ(surface.FirstVisibleLine(), 30);
  surface.firstLine = 2;  // the framework brought the caret into view
  peer->Invalidate(nullptr, true);
  EXPECT_EQ(view->verticalScrollBar()->value(), 2);
}

TEST_F(EditViewTest, TheWheelGoesToTheFramework) {
  const int first = surface.FirstVisibleLine();
  QWheelEvent wheel(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &wheel);
  Settle();
  EXPECT_THAT(recorder.log, ElementsAre("wheel -120"));
  EXPECT_EQ(surface.FirstVisibleLine(), first) << "the view does not scroll by itself";
}

TEST_F(EditViewTest, TheHorizontalBarShowsTheFrameworksRange) {
  QScrollBar* h = view->horizontalScrollBar();
  EXPECT_EQ(h->maximum(), 0);
  surface.maxOffset = 2000;  // a long line somewhere in the text
  peer->Invalidate(nullptr, true);
  Settle();
  EXPECT_EQ(h->maximum(), 2000);
  EXPECT_TRUE(h->isVisible());
  h->setValue(h->maximum());
  EXPECT_EQ(surface.HorizontalOffset(), 2000);
  // The long line goes (as when word wrap is turned on): the framework scrolls back.
  surface.maxOffset = 0;
  surface.xOffset = 0;
  peer->Invalidate(nullptr, true);
  Settle();
  EXPECT_EQ(h->maximum(), 0);
  EXPECT_FALSE(h->isVisible());
}

TEST_F(EditViewTest, TheCaretIsABlockWhileTypingOverwrites) {
  EXPECT_EQ(static_cast<QWidget*>(view)->inputMethodQuery(Qt::ImCursorRectangle).toRect().width(), 2);
  surface.blockCaret = 16;  // the framework overwrites: the character under the caret is 16 px wide
  peer->Invalidate(nullptr, true);
  EXPECT_EQ(static_cast<QWidget*>(view)->inputMethodQuery(Qt::ImCursorRectangle).toRect().width(), 16);
  view->grab();  // painted inverted over the character
}

TEST_F(EditViewTest, AChangeIsToldWithItsRemovedTextOrAsManySpaces) {
  using Told = AccessibleEvents::Told;
  using Change = zen::toolkit::EditSurface::TextChange16;
  struct Case {
    const char* name;
    int position;
    int removed;
    int inserted;
    const char16_t* removedText;  // null: not kept
    std::vector<Told> expected;   // before the caret's
  } cases[] = {
      {"inserted", 20, 0, 4, nullptr, {{QAccessible::TextInserted, 20, {}, "line"}}},
      {"removed, with its text", 3, 2, 0, u"ab", {{QAccessible::TextRemoved, 3, "ab", {}}}},
      {"removed, its text not kept", 3, 2, 0, nullptr, {{QAccessible::TextRemoved, 3, "  ", {}}}},
      {"replaced", 20, 3, 4, nullptr, {{QAccessible::TextUpdated, 20, "   ", "line"}}},
      {"too long to tell", 0, 70000, 1, nullptr, {}},
  };
  AccessibleEvents events(view);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.change = Change{c.position, c.removed, c.inserted, std::nullopt};
    if (c.removedText) surface.change->removedText = c.removedText;
    peer->Invalidate(nullptr, false);
    std::vector<Told> expected = c.expected;
    expected.push_back({QAccessible::TextCaretMoved, surface.caret, {}, {}});
    EXPECT_EQ(events.Take(), expected);
  }
  // Nothing changed, nothing told.
  peer->Invalidate(nullptr, false);
  EXPECT_THAT(events.Take(), IsEmpty());
}

TEST_F(EditViewTest, AViewWithoutItsWindowIgnoresInput) {
  peer.reset();  // the framework destroyed the view; Qt deletes the widget later
  QTest::keyClick(view, Qt::Key_A);
  EXPECT_THAT(recorder.log, IsEmpty());
  Settle();
}

}  // namespace
}  // namespace zen::gui_test
