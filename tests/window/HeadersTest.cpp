// The window layer's headers stand on their own and check handler signatures at compile time.
#include <gtest/gtest.h>

#include "framework/toolkit/HeadlessToolkit.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Font.h"
#include "framework/window/Keys.h"
#include "framework/window/Menu.h"
#include "framework/window/Wnd.h"
#include "support/ScriptedToolkit.h"

namespace {

// The empty bodies are enough, because the assertions below look only at the handlers' types and
// never call them.
struct Sample : CWnd {
  void OnFileNew() {}
  void OnRange(UINT) {}
  void OnUpdate(CCmdUI*) {}
  int OnCreate(LPCREATESTRUCT) { return 0; }
};

static_assert(zen::msgmap::HasSignature<&Sample::OnFileNew, void()>);
// The negative case: a handler without parameters must not pass where a UINT is expected, or the
// check would accept anything.
static_assert(!zen::msgmap::HasSignature<&Sample::OnFileNew, void(UINT)>);
static_assert(zen::msgmap::HasSignature<&Sample::OnRange, void(UINT)>);
static_assert(zen::msgmap::HasSignature<&Sample::OnUpdate, void(CCmdUI*)>);
static_assert(zen::msgmap::HasSignature<&Sample::OnCreate, int(LPCREATESTRUCT)>);
static_assert(std::is_same_v<zen::msgmap::ClassOf<&Sample::OnFileNew>, Sample>);

// The slot is never empty: the headless toolkit answers until another is installed, and
// again once it is removed.
TEST(WindowHeaders, TheToolkitSlotHoldsTheHeadlessToolkitWhenNoOtherIsInstalled) {
  zen::toolkit::Toolkit* headless = zen::toolkit::Current();
  ASSERT_NE(dynamic_cast<zen::toolkit::HeadlessToolkit*>(headless), nullptr);
  {
    zen::test::ScriptedToolkit tk;
    EXPECT_EQ(zen::toolkit::Current(), &tk);
  }
  EXPECT_EQ(zen::toolkit::Current(), headless);
  zen::toolkit::Install(nullptr);
  EXPECT_EQ(zen::toolkit::Current(), headless);
}

}  // namespace
