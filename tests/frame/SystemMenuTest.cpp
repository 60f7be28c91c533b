// The document window's system menu in the program: the framework's menu, whose items show
// their prompts from the program's string table in the status bar.
#include "app/ProgramFixture.h"
#include "frame/MainFrm.h"
#include "framework/base/Constants.h"

namespace zen::test {
namespace {

using SystemMenuTest = ProgramFixture;

TEST_F(SystemMenuTest, EachItemShowsItsPromptWhileHighlighted) {
  ASSERT_TRUE(Start());
  CMDIChildWnd* child = ActiveChild();
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(tk->Peer(child->m_hWnd).systemMenu);
  struct Prompt {
    UINT id;
    const char* text;  // UTF-8
  };
  const Prompt prompts[] = {
      {SC_RESTORE, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"}, {SC_MOVE, "ｳｨﾝﾄﾞｳの位置を変更"},
      {SC_SIZE, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},        {SC_MINIMIZE, "ｳｨﾝﾄﾞｳを最小化する"},
      {SC_MAXIMIZE, "ｳｨﾝﾄﾞｳを最大化する"},      {SC_NEXTWINDOW, "次のｳｨﾝﾄﾞｳに切り替える"},
      {SC_CLOSE, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
  };
  for (const Prompt& p : prompts) {
    toolkit::sink::MenuSelect(child->m_hWnd, p.id);
    EXPECT_EQ(MessagePane(), Sj(p.text)) << p.id;
  }
  toolkit::sink::MenuSelect(child->m_hWnd, 0);
  EXPECT_EQ(MessagePane(), Sj("ﾚﾃﾞｨ"));
}

}  // namespace
}  // namespace zen::test
