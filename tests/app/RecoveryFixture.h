// The program on the scripted toolkit, for recovery of unsaved work: a run that ends without
// cleaning up (killed, or ended by a signal) is played by a child process; the next start of
// the program (in the test's own process) offers what it left, answered as the test queued.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "framework/richedit/FindReplaceDialog.h"
#include "framework/recovery/JournalFormat.h"
#include "framework/recovery/RecoveryStore.h"

namespace zen::test {

class RecoveryFixture : public ProgramFixture {
 protected:
  ~RecoveryFixture() override { recovery::FailJournalOperations(0); }

  std::filesystem::path Folder() const { return stateDir.path() / kProgramName; }

  // A run of the program in a child process that answers the message boxes of its start as
  // given, does `work` and then ends the way `end` says (SIGKILL: no chance to clean up).
  // Returns the signal that ended it, or minus its exit status.
  int RunThatDies(const std::vector<std::string>& args, const std::function<void()>& work, int end = SIGKILL,
                  const std::vector<int>& answers = {}) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (const int answer : answers) tk->AnswerMessageBox(answer);
      if (!Start(args)) ::_exit(3);
      work();
      ::kill(::getpid(), end);
      ::_exit(4);
    }
    return WaitFor(child);
  }
  static int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
  }

  // A replace-all through the Replace dialog (Ctrl+H), which is closed again.
  void ReplaceAll(std::string_view what, std::string_view with) {
    Press('H', false, true);
    CFindReplaceDialog* dialog = CFindReplaceDialog::GetOpen();
    dialog->SetDlgItemText(AFX_IDC_FIND_WHAT, "");  // not the text of an earlier search
    dialog->SetDlgItemText(AFX_IDC_REPLACE_WITH, "");
    tk->TypeIn(dialog->GetDlgItem(AFX_IDC_FIND_WHAT)->m_hWnd, what);
    tk->TypeIn(dialog->GetDlgItem(AFX_IDC_REPLACE_WITH)->m_hWnd, with);
    tk->ClickDlgButton(dialog->m_hWnd, AFX_IDC_REPLACE_ALL);
    tk->ClickDlgButton(dialog->m_hWnd, IDCANCEL);
    View().SetFocus();  // back to the text, as the user clicks into it
  }

  // The folder's entries whose names end so.
  std::vector<std::filesystem::path> FilesEndingIn(std::string_view suffix) const {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
      if (entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path());
    }
    return found;
  }
  std::vector<std::filesystem::path> Journals() const { return FilesEndingIn(".journal"); }
  std::vector<std::filesystem::path> Locks() const { return FilesEndingIn(".lock"); }

  // Message boxes shown so far that say this (CP932).
  std::size_t BoxesSaying(std::string_view text) const {
    std::size_t count = 0;
    for (const MessageBoxRecord& box : tk->messageBoxes) count += box.text.find(text) != std::string::npos;
    return count;
  }
  std::size_t Offers() const { return BoxesSaying(Sj("の保存されていない変更が残っています")); }
  std::size_t NoticesOfWorkNotKept() const { return BoxesSaying(Sj("復元のために記録できません")); }
  const MessageBoxRecord* OfferAt(std::size_t index) const {
    for (const MessageBoxRecord& box : tk->messageBoxes) {
      if (box.text.find(Sj("の保存されていない変更が残っています")) != std::string::npos && index-- == 0) return &box;
    }
    return nullptr;
  }

  // The program ended (its windows and documents closed) and a new one made, not started.
  void FreshApp() {
    app.reset();
    app = std::make_unique<CZendrileApp>();
    ResetAppGlobals();
    tk->messageBoxes.clear();
  }
  // A fresh start of the program, answering the message boxes in order.
  bool Restart(std::vector<int> answers, const std::vector<std::string>& args = {}) {
    FreshApp();
    for (int answer : answers) tk->AnswerMessageBox(answer);
    return Start(args);
  }

  // A journal as a run that ended would have left it, under a made-up run id.
  std::string PlantJournal(std::string_view id, std::string_view bytes) const {
    std::filesystem::create_directories(Folder());
    ::chmod(Folder().c_str(), 0700);
    const std::string path = (Folder() / ("recovery-" + std::string(id) + "-1.journal")).string();
    WriteBytes(path, bytes);
    return path;
  }
  // The header of a journal kept for this file as it is now.
  static recovery::JournalHeader HeaderFor(const std::string& path) {
    const struct stat st = StatOf(path);
    recovery::JournalHeader header;
    header.path = path;
    header.title = std::filesystem::path(path).filename().string();
    header.hasFileBase = true;
    header.device = st.st_dev;
    header.inode = st.st_ino;
    header.size = st.st_size;
    header.mtimeNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    header.baseLength = st.st_size;
    header.savedAtSeconds = 1700000000;
    return header;
  }
};

}  // namespace zen::test
