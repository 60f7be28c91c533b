// CZendrileView::OnHelpOpen: "Zendrile.chm" beside the program (or in the installed data
// directory), opened with the program the desktop associates with its type, with the desktop's
// startup notification. The viewer is not waited for.
#include "editor/ZendrileView.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/FrameWnd.h"
#include "framework/shell/Opener.h"
#include "state/ModuleDir.h"

namespace {

constexpr char kHelpFile[] = "Zendrile.chm";
// "ヘルプを起動できません。"
constexpr char kCannotStartHelp[] =
    "\x83\x77\x83\x8b\x83\x76\x82\xf0\x8b\x4e\x93\xae\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";

}  // namespace

void CZendrileView::OnHelpOpen() {
  // Beside the program, or in the installed data directory when it is not there.
  const zen::shell::OpenResult result = zen::shell::OpenForUser(FindProgramFile(kHelpFile).str());
  if (result == zen::shell::OpenResult::kStarted) return;
  AfxMessageBox(kCannotStartHelp, MB_OK);
  // The viewer is a dependency the package only recommends: with the help file there but no
  // program for it, say which package opens it.
  if (result == zen::shell::OpenResult::kNoProgram) {
    AfxShowNotice(CString::FromUtf8("ヘルプを表示するには、パッケージ xchm をインストールしてください。").c_str());
  }
}
