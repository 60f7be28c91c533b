// Command routing: the first handler on the route (active view, its document, the active
// child frame, the main frame, the application) runs; within a class the first entry wins.
#include "StandIns.h"

namespace standin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Routing : public Fixture {};

struct RouteCase {
  UINT id;
  const char* ranAt;  // the one handler that must run, or nullptr for none
};

TEST_F(Routing, TheFirstHandlerOnTheRouteRunsAndNoOther) {
  AddWindow("view");
  const RouteCase cases[] = {
      {ID_AT_VIEW, "view:view"}, {ID_AT_DOC, "doc:doc"},     {ID_AT_CHILD, "child:child"},
      {ID_AT_MAIN, "main:main"}, {ID_AT_APP, "app:app"},      {ID_NOBODY, nullptr},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.id);
    TheLog().clear();
    main.SendMessage(WM_COMMAND, c.id);
    if (c.ranAt) {
      EXPECT_THAT(TheLog(), ElementsAre(c.ranAt));
    } else {
      EXPECT_THAT(TheLog(), IsEmpty());
    }
  }
}

TEST_F(Routing, WithoutADocumentWindowTheFrameAndApplicationAreLeft) {
  const RouteCase cases[] = {
      {ID_AT_VIEW, "main:view"}, {ID_AT_DOC, "main:doc"}, {ID_AT_CHILD, "main:child"}, {ID_AT_APP, "app:app"}};
  for (const RouteCase& c : cases) {
    TheLog().clear();
    main.SendMessage(WM_COMMAND, c.id);
    EXPECT_THAT(TheLog(), ElementsAre(c.ranAt)) << c.id;
  }
}

TEST_F(Routing, WithinOneClassTheFirstEntryForANumberWins) {
  AddWindow("view");
  main.SendMessage(WM_COMMAND, ID_TWICE);
  EXPECT_THAT(TheLog(), ElementsAre("view:first"));
}

TEST_F(Routing, ACommandReachesTheViewActiveWhenItIsProcessed) {
  AddWindow("w1");
  Window& w2 = AddWindow("w2");  // created last: on top, active
  main.SendMessage(WM_COMMAND, ID_AT_VIEW);
  windows[0]->frame.BringWindowToTop();
  main.SendMessage(WM_COMMAND, ID_AT_VIEW);
  EXPECT_THAT(TheLog(), ElementsAre("w2:view", "w1:view"));
  EXPECT_EQ(main.ActiveChild(), &windows[0]->frame);
  EXPECT_NE(main.ActiveChild(), &w2.frame);
}

TEST_F(Routing, ARangeEntryPassesTheCommandNumber) {
  main.SendMessage(WM_COMMAND, ID_RANGE_FIRST);
  main.SendMessage(WM_COMMAND, ID_RANGE_LAST);
  main.SendMessage(WM_COMMAND, ID_RANGE_LAST + 1);  // outside: nobody
  EXPECT_THAT(TheLog(), ElementsAre("main:range 40010", "main:range 40014"));
}

TEST_F(Routing, AHandlerThatDeclinesLetsTheNextTargetRunIt) {
  AddWindow("view");
  main.SendMessage(WM_COMMAND, ID_EX_DECLINED);
  EXPECT_THAT(TheLog(), ElementsAre("view:declined", "child:declined"));
}

// A derived class's entries come before its base's; what it does not map, the base does.
class BaseTarget : public CCmdTarget {
 public:
  void OnA() { TheLog().push_back("base:a"); }
  void OnB() { TheLog().push_back("base:b"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
  ON_COMMAND(1, OnA)
  ON_COMMAND(2, OnB)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
 public:
  void OnB() { TheLog().push_back("derived:b"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
  ON_COMMAND(2, OnB)
END_MESSAGE_MAP()

TEST_F(Routing, DerivedMapsComeFirstAndChainToTheirBase) {
  DerivedTarget target;
  EXPECT_TRUE(target.OnCmdMsg(1, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(target.OnCmdMsg(2, CN_COMMAND, nullptr, nullptr));
  EXPECT_FALSE(target.OnCmdMsg(3, CN_COMMAND, nullptr, nullptr));
  EXPECT_THAT(TheLog(), ElementsAre("base:a", "derived:b"));
}

TEST_F(Routing, AskingForTheHandlerRunsNothing) {
  AddWindow("view");
  AFX_CMDHANDLERINFO info;
  EXPECT_TRUE(main.OnCmdMsg(ID_AT_DOC, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &windows[0]->doc);
  EXPECT_THAT(TheLog(), IsEmpty());
}

TEST_F(Routing, ASendChainAsDeepAsTheWindowsOpenUnwindsInOrder) {
  // Each view handles the command and sends it to the main frame, which activates the next
  // window and sends it on: one nested pass per window, as a replace over all windows does.
  constexpr int kWindows = 1000;
  for (int i = 0; i < kWindows; ++i) AddWindow("w" + std::to_string(i));
  for (auto& w : windows) w->view.m_nChainLeft = 1;
  main.SendMessage(WM_COMMAND, ID_CHAIN);
  // Every window passed once, top (last created) first, and then the chain ran into the
  // first one again, which had no pass left.
  ASSERT_EQ(TheLog().size(), static_cast<std::size_t>(kWindows + 1)) << ::testing::PrintToString(TheLog());
  EXPECT_EQ(TheLog().front(), "w999:chain");
  EXPECT_EQ(TheLog()[1], "w998:chain");
  EXPECT_EQ(TheLog()[kWindows - 1], "w0:chain");
  EXPECT_EQ(TheLog().back(), "w999:chain");
}

}  // namespace
}  // namespace standin
