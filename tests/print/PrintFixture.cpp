/*
 * Drives printing through scripted dialogs and reads or sets the view's default character format.
 * PrintAll queues the dialog's answer and then sends the command, as the dialog opens while the
 * command runs. SetAppearance starts from what Shown returns and puts the modified flag back
 * afterwards. The window lookups search the toolkit anew at each call and give null when nothing
 * is shown.
 */
#include "print/PrintFixture.h"

#include <cstdio>
#include <cstring>

#include "editor/ZendrileView.h"
#include "framework/base/Constants.h"

namespace zen::test {

bool PrintFixture::PrintAll(int fromPage, int toPage) {
  toolkit::PrintDialogResult ok;
  ok.setup = Printer().defaultPrinter;
  ok.fromPage = fromPage;
  ok.toPage = toPage;
  Printer().AnswerPrintDialog(ok);
  return Command(ID_FILE_PRINT);
}

CHARFORMAT PrintFixture::Shown() const {
  CHARFORMAT cf;
  View().GetRichEditCtrl().GetDefaultCharFormat(cf);
  return cf;
}

void PrintFixture::SetAppearance(std::string_view faceUtf8, int points, bool bold, COLORREF color) {
  CHARFORMAT cf = Shown();
  cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR;
  const std::string face = Sj(faceUtf8);
  std::strncpy(cf.szFaceName, face.c_str(), LF_FACESIZE - 1);
  // Heights are in twips, twenty to a point: 10 points give 200.
  cf.yHeight = points * 20;
  cf.dwEffects = (bold ? CFE_BOLD : 0);
  cf.crTextColor = color;
  // Formatting leaves the modified flag as it was, as the font command does.
  const bool modified = Modified();
  View().GetRichEditCtrl().SetDefaultCharFormat(cf);
  if (!modified) View().SendMessage(EM_SETMODIFY, FALSE, 0);
}

bool PrintFixture::Modified() const { return View().SendMessage(EM_GETMODIFY, 0, 0) != 0; }

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "line %03d", i);
    if (i > 0) text += "\r\n";
    text += line;
  }
  return text;
}

HWND PrintFixture::PrintingDialog() const {
  for (ScriptedPeer* peer : tk->Peers()) {
    if (peer->kind == toolkit::PeerKind::Dialog && peer->text == Sj("印刷中")) return peer->hwnd;
  }
  return nullptr;
}

HWND PrintFixture::PreviewWindow() const {
  ScriptedPeer* peer = tk->PreviewPeer();
  return peer ? peer->hwnd : nullptr;
}

}  // namespace zen::test
