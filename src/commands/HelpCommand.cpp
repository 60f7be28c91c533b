// CZendrileView::OnHelpOpen: "Zendrile.chm" beside the program (or in the installed data
// directory), opened with the program the desktop associates with its type. The viewer is not waited for.
#include <filesystem>

#include "editor/ZendrileView.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/FrameWnd.h"
#include "framework/shell/Association.h"
#include "framework/shell/Process.h"
#include "state/ModuleDir.h"

namespace {

constexpr char kHelpFile[] = "Zendrile.chm";
// "ヘルプを起動できません。"
constexpr char kCannotStartHelp[] =
    "\x83\x77\x83\x8b\x83\x76\x82\xf0\x8b\x4e\x93\xae\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";

struct HelpViewer {
  std::string helpPath;
  std::optional<zen::shell::Application> viewer;  // nothing: none is associated (or no file)
};

// The help file and the program associated with it.
HelpViewer FindHelpViewer() {
  // Beside the program, or in the installed data directory when it is not there.
  HelpViewer found{FindProgramFile(kHelpFile).str(), std::nullopt};
  const std::string searchDir = found.helpPath.substr(0, found.helpPath.rfind('/'));
  found.viewer = zen::shell::FindExecutable(kHelpFile, searchDir);
  return found;
}

}  // namespace

void CZendrileView::OnHelpOpen() {
  const HelpViewer help = FindHelpViewer();
  const std::optional<std::vector<std::string>> command =
      help.viewer ? help.viewer->CommandFor(help.helpPath) : std::nullopt;
  if (command && zen::shell::StartProcess(*command)) return;
  AfxMessageBox(kCannotStartHelp, MB_OK);
  // The viewer is a dependency the package only recommends: with the help file there but no
  // program for it, say which package opens it.
  std::error_code error;
  if (!help.viewer && std::filesystem::is_regular_file(help.helpPath, error)) {
    AfxShowNotice(CString::FromUtf8("ヘルプを表示するには、パッケージ xchm をインストールしてください。").c_str());
  }
}
