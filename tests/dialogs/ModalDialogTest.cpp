// Modal dialogs: DoModal runs a nested loop until EndDialog and returns its value; the
// templates are laid out in dialog units of their font.
#include "DialogFixture.h"
#include "framework/base/Cp932.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/resource/Resources.h"

namespace dlgtest {
namespace {

using zen::toolkit::PeerKind;

// The owner's state has to be seen from inside the nested loop, because by the time DoModal
// returns the frame is enabled and active again. The result travels from the click on IDC_ANSWER
// through EndDialog to DoModal's return value, 42.
TEST_F(DialogTest, DoModalReturnsWhatEndDialogWasGiven) {
  ModalDialog dialog;
  bool ownerDisabledMeanwhile = false;
  // DoModal does not return until the dialog ends, so the checks and the click that ends it are
  // queued beforehand and run once the dialog's window exists. The click must come last, as it
  // closes the window the checks look at.
  tk.Then([&] {
    // Both the framework's answer and the peer's flag are read, so a frame that merely believes
    // itself disabled fails the test.
    ownerDisabledMeanwhile = !frame.IsWindowEnabled() && !PeerOf(&frame).enabled;
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetOwner(), &frame);
    tk.ClickDlgButton(dialog.m_hWnd, IDC_ANSWER);
  });
  EXPECT_EQ(dialog.DoModal(), 42);
  EXPECT_TRUE(ownerDisabledMeanwhile);
  EXPECT_TRUE(frame.IsWindowEnabled()) << "the owner takes input again";
  EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window is gone";
  EXPECT_EQ(CWnd::GetActiveWindow(), &frame);
}

// A fresh dialog serves each key, so the second result cannot be left over from the first run.
TEST_F(DialogTest, EnterGivesOkAndEscGivesCancel) {
  struct Case {
    UINT key;
    int result;
  };
  for (const Case& c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
    ModalDialog dialog;
    tk.Then([&] { tk.PressKey(c.key); });
    EXPECT_EQ(dialog.DoModal(), c.result) << "key " << c.key;
  }
}

TEST_F(DialogTest, TheCloseBoxOfAModalDialogCancelsIt) {
  ModalDialog dialog;
  // The close box takes the same way out as Esc: the caller gets IDCANCEL and need not tell the
  // two apart.
  tk.Then([&] { tk.ClickClose(dialog.m_hWnd); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The object outlives its window. DoModal builds a new window on the second call, and the new
// result must replace the first one: IDOK, then 42.
TEST_F(DialogTest, AModalDialogCanRunAgain) {
  ModalDialog dialog;
  tk.Then([&] { tk.ClickDlgButton(dialog.m_hWnd, IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The closure holds the dialog by reference and reads m_hWnd when it runs, so it clicks in the
  // second window although the handle did not exist when the closure was queued.
  tk.Then([&] { tk.ClickDlgButton(dialog.m_hWnd, IDC_ANSWER); });
  EXPECT_EQ(dialog.DoModal(), 42);
}

// No closure is queued, since no loop should start. The -1 sets the failure apart from the button
// results, and the owner must not stay disabled after a dialog that did not open.
TEST_F(DialogTest, DoModalFailsForAMissingTemplate) {
  ModalDialog dialog(9999);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(frame.IsWindowEnabled());
}

TEST_F(DialogTest, FocusReturnsToWhereItWasAfterAModalDialog) {
  viewA.SetFocus();
  ModalDialog dialog;
  tk.Then([&] {
    // Focus is shown to have moved into the dialog first; otherwise the check after DoModal would
    // also pass if focus had stayed in viewA throughout.
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_TEXT));
    tk.PressKey(VK_ESCAPE);
  });
  dialog.DoModal();
  EXPECT_EQ(CWnd::GetFocus(), &viewA);
}

// With the scripted metrics (8 pixels per character, 16 per line) a horizontal dialog unit is
// 2 pixels and a vertical one 2 pixels.
RECT Pixels(int x, int y, int cx, int cy) { return RECT{2 * x, 2 * y, 2 * (x + cx), 2 * (y + cy)}; }

// One row of what a control should look like on screen. The rectangle is in pixels relative to the
// dialog, as Pixels computes it from dialog units.
struct Expected {
  PeerKind kind;
  std::string text;  // UTF-8
  RECT rect;
  bool enabled;
};

// Finds each control's peer among the children of the dialog and compares it with the row at the
// same position. The ASSERT lines leave just this helper when they fail; the calling closure goes
// on, so it still presses the key that ends the dialog.
void ExpectControls(zen::test::ScriptedToolkit& tk, CDialog& dialog, const std::vector<int>& ids,
                    const std::vector<Expected>& expected) {
  // The loop indexes expected by the positions of ids, so lists of different length would read
  // past the end.
  ASSERT_EQ(ids.size(), expected.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE("control #" + std::to_string(i + 1));
    const zen::test::ScriptedPeer* peer = nullptr;
    for (zen::test::ScriptedPeer* p : tk.Peers()) {
      // Ids may repeat: -1 marks controls that no code addresses, and the about box has five of
      // them. For these the text must match as well, while any other id is enough by itself and
      // leaves the text to the check below. Without a break, the last match is the one compared.
      if (p->parent == tk.PeerOf(dialog.m_hWnd) && p->id == static_cast<UINT>(ids[i]) &&
          (ids[i] != -1 || cp932::ToUtf8(p->text) == expected[i].text)) {
        peer = p;
      }
    }
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->kind, expected[i].kind);
    // Peers hold CP932 bytes and the table is UTF-8, so the text is converted before comparing.
    EXPECT_EQ(cp932::ToUtf8(peer->text), expected[i].text);
    EXPECT_EQ(peer->rect, expected[i].rect);
    EXPECT_EQ(peer->enabled, expected[i].enabled);
    // Controls of a dialog that is itself hidden are excused; in a visible dialog each one must be
    // visible.
    EXPECT_TRUE(peer->visible || !dialog.IsWindowVisible());
  }
}

TEST_F(DialogTest, AboutBoxIsLaidOutFromItsTemplate) {
  CDialog about(100);
  tk.Then([&] {
    zen::test::ScriptedPeer& box = PeerOf(&about);
    EXPECT_EQ(cp932::ToUtf8(box.text), "Zendrileのﾊﾞｰｼﾞｮﾝ情報");
    // At 2 pixels a unit, 470 x 150 pixels correspond to 235 x 75 dialog units.
    EXPECT_EQ(box.rect.right - box.rect.left, 470);
    EXPECT_EQ(box.rect.bottom - box.rect.top, 150);
    // Centred on the 800 x 600 frame.
    EXPECT_EQ(box.rect.left, (800 - 470) / 2);
    EXPECT_EQ(box.rect.top, (600 - 150) / 2);
    // The ids and rows run in parallel. OK, for example, is Pixels(178, 7, 50, 14): left 356, top
    // 14, right 456, bottom 42.
    ExpectControls(tk, about, {-1, -1, IDOK, -1, -1, -1},
                   {
                       {PeerKind::Icon, "#129", Pixels(7, 7, 20, 20), true},
                       {PeerKind::Static, "Zendrile Version 1.77", Pixels(40, 9, 119, 8), true},
                       {PeerKind::PushButton, "OK", Pixels(178, 7, 50, 14), true},
                       {PeerKind::Static, "(C) 2026 The Zendrile Project", Pixels(38, 21, 129, 8), true},
                       {PeerKind::Frame, "", Pixels(7, 38, 158, 31), true},
                       {PeerKind::Static, "The Zendrile Project\nZendrile is free software", Pixels(31, 43, 115, 20),
                        true},
                   });
    EXPECT_EQ(CWnd::GetFocus(), about.GetDlgItem(IDOK)) << "the only tab stop";
    tk.PressKey(VK_RETURN);
  });
  EXPECT_EQ(about.DoModal(), IDOK);
}

TEST_F(DialogTest, AboutBoxShowsTheDocumentIcon) {
  CDialog about(100);
  tk.Then([&] {
    const zen::test::ScriptedPeer* icon = nullptr;
    // Keeping the last icon peer found is enough, because the template has one icon control.
    for (zen::test::ScriptedPeer* p : tk.Peers())
      if (p->kind == PeerKind::Icon) icon = p;
    ASSERT_NE(icon, nullptr);
    // The control's text is "#129", a resource reference; the picture must be the very icon that a
    // lookup of 129 gives.
    EXPECT_EQ(icon->icon, zen::res::FindIcon(129));
    tk.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(about.DoModal(), IDCANCEL);
}

// This dialog is made with Create rather than DoModal, so no loop takes over and the checks can
// follow directly without queued closures.
TEST_F(DialogTest, GrepTemplateIsLaidOutWithItsDisabledButtons) {
  CDialog grep(132);
  ASSERT_TRUE(grep.Create(&viewA));
  EXPECT_TRUE(grep.IsWindowVisible());
  EXPECT_EQ(cp932::ToUtf8(PeerOf(&grep).text), "置換 ( GREP機能 )");
  // The ids follow the order of the rows, not numeric order. The three buttons with false start
  // disabled in the template itself, before any code of a derived dialog has run.
  ExpectControls(tk, grep, {1003, 1004, 3, 2, 1008, 1011, 4, 1009, 1010},
                 {
                     {PeerKind::Edit, "", Pixels(80, 10, 118, 12), true},
                     {PeerKind::Edit, "", Pixels(80, 29, 118, 12), true},
                     {PeerKind::PushButton, "全て置換(&A)", Pixels(204, 33, 64, 14), false},
                     {PeerKind::PushButton, "キャンセル", Pixels(204, 65, 64, 14), true},
                     {PeerKind::CheckBox, "開いている全てのファイルを対象とする", Pixels(7, 53, 128, 11), true},
                     {PeerKind::CheckBox, "大文字と小文字を区別する", Pixels(7, 65, 128, 11), true},
                     {PeerKind::PushButton, "次のｳｲﾝﾄﾞｳ", Pixels(204, 49, 64, 14), true},
                     {PeerKind::PushButton, "次を検索(&F)", Pixels(204, 1, 64, 14), false},
                     {PeerKind::PushButton, "置換して次に(&R)", Pixels(204, 17, 64, 14), false},
                 });
  // The default button is 1009, one of the disabled ones: the default id comes from the template's
  // style and does not depend on the button being enabled.
  EXPECT_EQ(grep.GetDefID(), 1009u);
  EXPECT_EQ(CWnd::GetFocus(), grep.GetDlgItem(1003));
}

// Two buttons have to change together: the old default loses the style and the new one gains it.
// Enter then proves that the key follows the new id, giving 42 instead of IDOK.
TEST_F(DialogTest, SetDefIdMovesTheDefaultStyle) {
  ModalDialog dialog;
  tk.Then([&] {
    dialog.SetDefID(IDC_ANSWER);
    EXPECT_EQ(dialog.GetDefID(), static_cast<UINT>(IDC_ANSWER));
    // The low four bits of a button's style hold its type; the mask drops the unrelated flags
    // above them.
    EXPECT_EQ(PeerOf(&dialog, IDOK).style & 0x0F, BS_PUSHBUTTON);
    EXPECT_EQ(PeerOf(&dialog, IDC_ANSWER).style & 0x0F, BS_DEFPUSHBUTTON);
    tk.PressKey(VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), 42);
}

}  // namespace
}  // namespace dlgtest

namespace dlgtest {
namespace {

// Keeps the edit's text in a member; refuses to save "bad".
class ExchangeDialog : public CDialog {
 public:
  ExchangeDialog() : CDialog(IDD_MODAL) {}
  // Serves both directions. With m_bSaveAndValidate false it fills the edit from m_text; with true
  // it reads the edit back and may refuse.
  void DoDataExchange(CDataExchange* pDX) override {
    if (!pDX->m_bSaveAndValidate) {
      SetDlgItemText(IDC_TEXT, m_text);
      return;
    }
    CString text;
    GetDlgItemText(IDC_TEXT, text);
    if (text == "bad") {
      pDX->Fail();
      // Leaving here keeps refused text out of m_text, so the member holds the last accepted
      // value.
      return;
    }
    m_text = text;
  }
  CString m_text;
};

TEST_F(DialogTest, DataExchangeLoadsAtInitialisationAndSavesOnOk) {
  ExchangeDialog dialog;
  // Has to be set before DoModal, because the load happens while the window is being initialised.
  dialog.m_text = "start";
  tk.Then([&] {
    EXPECT_EQ(PeerOf(&dialog, IDC_TEXT).text, "start");
    dialog.SetDlgItemText(IDC_TEXT, "bad");
    tk.PressKey(VK_RETURN);  // refused: the dialog stays
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.SetDlgItemText(IDC_TEXT, "done");
    tk.PressKey(VK_RETURN);
  });
  // Reaching IDOK shows that the refused Enter neither ended the dialog nor blocked a later one;
  // "bad" must not have reached m_text.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_text, "done");
}

TEST_F(DialogTest, AMessageBoxDuringAModalDialogBelongsToTheDialog) {
  ModalDialog dialog;
  HWND running = nullptr;
  // The answer is queued ahead, since the box asks for it as soon as AfxMessageBox runs.
  tk.AnswerMessageBox(IDOK);
  tk.Then([&] {
    // The handle is copied while the dialog runs, because m_hWnd is null again once DoModal has
    // returned.
    running = dialog.m_hWnd;
    AfxMessageBox("inside");
    tk.PressKey(VK_ESCAPE);
  });
  dialog.DoModal();
  ASSERT_EQ(tk.messageBoxes.size(), 1u);
  // Rules out a null handle, which would let the owner comparison pass for a box with no owner.
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(tk.messageBoxes[0].owner, running) << "not the disabled frame behind it";
}

}  // namespace
}  // namespace dlgtest
