#include "framework/docview/InterruptedSaves.h"

#include <set>
#include <string>

#include "framework/base/FileName.h"
#include "framework/base/SaveCopies.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/docview/WinApp.h"

namespace zen::docview {

namespace {

CString Utf8(std::string_view text) { return CString::FromUtf8(text); }

// "%1" and "%2" of a message replaced.
CString Message(std::string_view utf8, const CString& first, const CString& second) {
  std::string text = Utf8(utf8).str();
  if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, first.str());
  if (const std::size_t at = text.find("%2"); at != std::string::npos) text.replace(at, 2, second.str());
  return CString(std::move(text));
}

// Copies the user chose to keep: not asked about again before the next start.
std::set<std::string>& KeptThisRun() {
  static std::set<std::string> withoutApplication;
  CWinApp* app = AfxGetApp();
  return app ? app->KeptSaveCopies() : withoutApplication;
}

void Offer(const InterruptedSave& save) {
  const CString file = ShownInMessage(DisplayNameFromPath(save.target).view());
  const CString copy = ShownInMessage(DisplayNameFromPath(save.copy).view());
  const CString prompt = Message(
      "%1 の保存が途中で中断されたため、ファイルが書きかけになっている可能性があります。\n"
      "保存前の内容のコピーが %2 に残っています。\n"
      "保存前の内容に戻しますか?\n\n"
      "[はい] ファイルを保存前の内容に戻します。\n"
      "[いいえ] ファイルは今のままにして、コピーを削除します。\n"
      "[キャンセル] コピーを残し、次に起動したときにもう一度尋ねます。",
      file, copy);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      if (const AtomicWriteResult restored = RestoreInterruptedSave(save); !restored) {
        KeptThisRun().insert(save.copy);
        AfxMessageBox(restored.message + Message("\n保存前の内容のコピーは %1 に残してあります。", copy, {}),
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
  for (const InterruptedSave& save : path.empty() ? FindRecordedInterruptedSaves() : FindInterruptedSaves(path)) {
    if (!KeptThisRun().contains(save.copy)) Offer(save);
  }
}

}  // namespace zen::docview
