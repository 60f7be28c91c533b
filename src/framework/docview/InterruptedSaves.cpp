#include "framework/docview/InterruptedSaves.h"

#include <set>
#include <string>

#include "framework/base/FileName.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/SaveCopies.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/docview/WinApp.h"

namespace zen::docview {

namespace {

// Copies the user chose to keep: not asked about again before the next start.
std::set<std::string>& KeptThisRun() {
  static std::set<std::string> withoutApplication;
  CWinApp* app = AfxGetApp();
  return app ? app->KeptSaveCopies() : withoutApplication;
}

void Offer(const InterruptedSave& save) {
  const CString file = ShownInMessage(DisplayNameFromPath(save.target).view());
  const CString copy = ShownInMessage(DisplayNameFromPath(save.copy).view());
  const CString prompt = zen::res::FormatString(AFX_IDP_SAVE_INTERRUPTED, {file, copy});
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      if (const AtomicWriteResult restored = RestoreInterruptedSave(save); !restored) {
        KeptThisRun().insert(save.copy);
        AfxMessageBox(zen::res::FormatString(AFX_IDP_SAVE_COPY_KEPT, {restored.message, copy}),
                      MB_OK | MB_ICONEXCLAMATION);
      }
      break;
    case IDNO:
      DiscardInterruptedSave(save);
      break;
    default:
      KeptThisRun().insert(save.copy);
      break;
  }
}

}  // namespace

void OfferInterruptedSaves(std::string_view path) {
  const std::string_view program = AfxGetAppName();
  for (const InterruptedSave& save :
       path.empty() ? FindRecordedInterruptedSaves(program) : FindInterruptedSaves(path, program)) {
    if (!KeptThisRun().contains(save.copy)) Offer(save);
  }
}

}  // namespace zen::docview
