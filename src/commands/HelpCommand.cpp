// CZendrileView::OnHelpOpen: "Zendrile.chm" beside the program (or in the installed data
// directory), opened with the program the desktop associates with its type. The viewer is not waited for.
#include "editor/ZendrileView.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/shell/Association.h"
#include "framework/shell/Process.h"
#include "state/ModuleDir.h"

namespace {

constexpr char kHelpFile[] = "Zendrile.chm";
// "ヘルプを起動できません。"
constexpr char kCannotStartHelp[] =
    "\x83\x77\x83\x8b\x83\x76\x82\xf0\x8b\x4e\x93\xae\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";

// The argument vector that opens the help file; nothing without a file or an associated
// program.
std::optional<std::vector<std::string>> HelpCommand() {
  // Beside the program, or in the installed data directory when it is not there.
  const std::string helpPath = FindProgramFile(kHelpFile).str();
  const std::string searchDir = helpPath.substr(0, helpPath.rfind('/'));
  const std::optional<zen::shell::Application> viewer = zen::shell::FindExecutable(kHelpFile, searchDir);
  if (!viewer) return std::nullopt;
  return viewer->CommandFor(helpPath);
}

}  // namespace

void CZendrileView::OnHelpOpen() {
  const std::optional<std::vector<std::string>> command = HelpCommand();
  if (!command || !zen::shell::StartProcess(*command)) AfxMessageBox(kCannotStartHelp, MB_OK);
}
