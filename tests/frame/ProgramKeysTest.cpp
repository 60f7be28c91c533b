// The usual keys of a Linux desktop program, where table 128 leaves them free, pressed as a
// user would: Ctrl+W closes the active document window as Ctrl+F4 does, Ctrl+Q ends the
// program as the File menu's last item does.
#include "app/ProgramFixture.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {
namespace {

// Every test starts with the program already running, and the keys go through one helper, so a
// test differs only in the key, the state of the document and the answers laid ready.
class ProgramKeysTest : public ProgramFixture {
 protected:
  // A failed fatal assertion in SetUp makes GoogleTest skip the test body, so no test presses keys
  // in a program that did not start.
  void SetUp() override { ASSERT_TRUE(Start()); }
  void Ctrl(UINT vk) { Press(vk, false, true); }
};

// ---- Ctrl+W, beside Ctrl+F4 ----

struct CloseCase {
  const char* name;
  bool modified;    // the active window's document has unsaved changes
  // Read only when modified is true; the unchanged case carries 0 as a filler.
  int answer;       // to the save question, when one is asked
  bool closes;      // the active window goes
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseKeys : public ProgramKeysTest,
                  public ::testing::WithParamInterface<std::tuple<UINT, CloseCase>> {};

TEST_P(CloseKeys, TheKeyClosesTheActiveDocumentWindowAsCtrlF4Does) {
  const auto& [vk, c] = GetParam();
  ASSERT_TRUE(Command(ID_FILE_NEW));
  // The newest window comes first and is the active one, so a close must take Zendri2 and leave
  // Zendri1.
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Zendri2", "Zendri1"}));
  if (c.modified) Type("changed");
  // The answers have to be laid ready before the key is pressed, because the question comes up
  // while the press is being handled.
  if (c.modified) tk->AnswerMessageBox(c.answer);
  if (c.modified && c.answer == IDYES) tk->AnswerFileDialog(std::nullopt);  // no name: the save is cancelled
  Ctrl(vk);
  EXPECT_EQ(tk->messageBoxes.size(), c.modified ? 1u : 0u);
  const std::vector<std::string> after =
      c.closes ? std::vector<std::string>{"Zendri1"} : std::vector<std::string>{"Zendri2", "Zendri1"};
  EXPECT_EQ(Titles(), after);
  // The program's own count of child windows must follow the close: 1 when the window went, 2 when
  // it stayed.
  EXPECT_EQ(g_nChildCount, static_cast<int>(after.size()));
  if (!c.closes) ActiveDocument()->SetModifiedFlag(FALSE);  // leave without a question
}

// Two keys times four cases give eight tests, with names such as CtrlWChangedAndNotSaved; the
// names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Keys, CloseKeys,
    ::testing::Combine(::testing::Values(UINT{'W'}, UINT{VK_F4}),
                       ::testing::Values(CloseCase{"Unchanged", false, 0, true},
                                         CloseCase{"ChangedAndNotSaved", true, IDNO, true},
                                         CloseCase{"ChangedAndCancelled", true, IDCANCEL, false},
                                         CloseCase{"ChangedAndTheSaveCancelled", true, IDYES, false})),
    [](const auto& param_info) {
      return std::string(std::get<0>(param_info.param) == 'W' ? "CtrlW" : "CtrlF4") + std::get<1>(param_info.param).name;
    });

TEST_F(ProgramKeysTest, CtrlWClosesOneWindowOfADocumentShownInTwo) {
  ASSERT_TRUE(Command(ID_WINDOW_NEW));
  ASSERT_EQ(Children().size(), 2u);
  // The typing modifies the document both windows share, so a wrongly asked save question would
  // show up below.
  Type("kept");
  Ctrl('W');
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_TRUE(tk->messageBoxes.empty()) << "the document is still open in the other window";
  EXPECT_EQ(Text(), "kept");
  ActiveDocument()->SetModifiedFlag(FALSE);
}

TEST_F(ProgramKeysTest, CtrlWWithoutADocumentWindowDoesNothing) {
  // The first press closes the unchanged window the program starts with; the second is the one
  // under test.
  Ctrl('W');
  ASSERT_TRUE(Children().empty());
  Ctrl('W');
  EXPECT_TRUE(::IsWindow(MainHwnd()));
  EXPECT_FALSE(tk->QuitRequested());
  EXPECT_TRUE(tk->messageBoxes.empty());
}

// ---- Ctrl+Q, beside the File menu's last item ----

struct ExitCase {
  const char* name;
  bool modified;
  int answer;
  bool ends;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitWays : public ProgramKeysTest, public ::testing::WithParamInterface<std::tuple<bool, ExitCase>> {};

TEST_P(ExitWays, CtrlQEndsTheProgramAsTheFileMenusExitDoes) {
  const auto& [byKey, c] = GetParam();
  if (c.modified) {
    Type("changed");
    tk->AnswerMessageBox(c.answer);
  }
  // Taken before the exit, so that the check below asks about the very window that was there.
  const HWND main = MainHwnd();
  if (byKey) {
    Ctrl('Q');
  } else {
    ASSERT_TRUE(Command(ID_APP_EXIT));
  }
  EXPECT_EQ(tk->messageBoxes.size(), c.modified ? 1u : 0u);
  EXPECT_EQ(tk->QuitRequested(), c.ends);
  EXPECT_EQ(::IsWindow(main), !c.ends);
  if (!c.ends) ActiveDocument()->SetModifiedFlag(FALSE);
}

// Bool() gives false, then true, so each of the three cases runs by the menu command and by the
// key, six tests in all.
INSTANTIATE_TEST_SUITE_P(Ways, ExitWays,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(ExitCase{"Unchanged", false, 0, true},
                                                              ExitCase{"ChangedAndNotSaved", true, IDNO, true},
                                                              ExitCase{"ChangedAndCancelled", true, IDCANCEL, false})),
                         [](const auto& param_info) {
                           return std::string(std::get<0>(param_info.param) ? "CtrlQ" : "FileMenu") +
                                  std::get<1>(param_info.param).name;
                         });

TEST_F(ProgramKeysTest, CtrlQWorksWithoutADocumentWindowToo) {
  // Removes the starting window, so Ctrl+Q has to work with the main window alone.
  Ctrl('W');
  ASSERT_TRUE(Children().empty());
  Ctrl('Q');
  EXPECT_TRUE(tk->QuitRequested());
}

}  // namespace
}  // namespace zen::test
