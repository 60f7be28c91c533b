// The Grep dialog's commands in the program itself (its application, main frame, document
// windows and editing views, without a screen), sent to the main frame as the dialog's
// buttons send them:
//   grep_bench FILE DIR
// - replace all ("foo" -> "bazz", about a million occurrences) in one window on the 100 MB
//   FILE, beside `sed s/foo/bazz/g` writing its file;
// - the same over ten windows of 10 MB each in one chain, beside the one-window figure (and
//   beside sed doing the ten files);
// - find next 10,000 times on FILE, each colouring its occurrence red: the last finds beside
//   the first ones.
// Every window's text is checked against sed's output.
//   grep_bench memory FILE DIR
// - in a process of its own, the most memory the program holds while it replaces all in one
//   window on FILE, beside what it holds once done (the end state), and the replace-all's
//   time beside sed's in the same run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tools.h"
#include "WholeText.h"
#include "app/ZendrileApp.h"
#include "editor/ZendrileView.h"
#include "frame/MainFrm.h"
#include "framework/docview/Document.h"
#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "res/Resource.h"
#include "res/ZendrileResources.h"
#include "state/AppGlobals.h"
#include "state/ModuleDir.h"

namespace {

constexpr int kWindows = 10;
constexpr int kFinds = 10'000;
constexpr int kFindSample = 200;  // finds averaged at each end

// The program started without a screen, its settings and profile in `dir`, and no window.
class Program {
 public:
  explicit Program(const std::string& dir) {
    zen::res::SetTable(ZendrileResources());
    SetModuleDirOverride(CString(dir));
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    if (!m_app.InitApplication() || !m_app.InitInstance()) throw std::runtime_error("the program did not start");
    CloseAll();
  }
  CMainFrame& Frame() const { return *dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
  CDocument* Open(const std::string& path) { return bench::WholeText(m_app.OpenDocumentFile(path.c_str())); }
  CZendrileView& ActiveView() const {
    return *dynamic_cast<CZendrileView*>(Frame().MDIGetActive()->GetActiveView());
  }
  void Send(UINT id) const { Frame().SendMessage(WM_COMMAND, id, 0); }
  // What the program does next until it is quiet: its idle pass (the recovery record of the
  // unsaved work among it) and whatever that posts.
  static void RunUntilQuiet() {
    zen::window::IdleDue();
    zen::toolkit::Current()->Loop().Pump();
  }
  void CloseAll() {
    while (CMDIChildWnd* child = Frame().MDIGetActive()) {
      CDocument* document = child->GetActiveView()->GetDocument();
      document->SetModifiedFlag(FALSE);
      document->OnCloseDocument();
    }
  }

 private:
  CZendrileApp m_app;
};

std::string TextOf(CView* view) { return dynamic_cast<CZendrileView*>(view)->GetRichEditCtrl().SaveBytes(); }

// As the replace-all button leaves the shared state: texts, match case (sed's), all files.
void SetUpReplaceAll() {
  g_strFind = "foo";
  g_strReplace = "bazz";
  g_nMatchCase = 1;
  g_nAllFiles = 1;
  g_nChainIndex = 0;
}

// The first `bytes` of text, cut after a line break.
std::string Head(const std::string& text, std::size_t bytes) {
  const std::size_t end = text.find("\r\n", bytes);
  return text.substr(0, end == std::string::npos ? text.size() : end + 2);
}

double Mean(const std::vector<double>& v, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += v[i];
  return sum / static_cast<double>(count);
}

// Settings written on every find: kept in memory where the system offers it, so that the
// figures are the program's and not the disk's.
std::string SettingsDir(const std::string& dir) {
  if (!std::filesystem::is_directory("/dev/shm")) return dir;
  const std::string shm = "/dev/shm/zendrile-grep-bench-" + std::to_string(::getpid());
  std::filesystem::create_directories(shm);
  return shm;
}

// The replace-all's memory: at most while it runs, beside the end state (the whole process,
// the text opened and replaced in one window), and its time beside sed's. Nothing else of
// the file is held by this process.
int ReplaceAllMemory(const std::string& file, const std::string& dir) {
  const std::string settingsDir = SettingsDir(dir);
  Program program(settingsDir);
  const double sed = bench::BestRun(3, {"sed", "s/foo/bazz/g", file}, dir + "/sed.txt");
  double replace = 1e300;
  long peak = 0;
  long end = 0;
  long opened = 0;
  for (int round = 0; round < 3; ++round) {
    program.Open(file);
    SetUpReplaceAll();
    opened = bench::ResidentBytes();
    bench::ResetPeak();
    replace = std::min(replace, bench::Seconds([&] { program.Send(ID_GREP_REPLACE_ALL); }));
    Program::RunUntilQuiet();
    peak = bench::PeakResidentBytes();
    end = bench::ResidentBytes();
    if (round == 0 && TextOf(&program.ActiveView()) != bench::ReadFile(dir + "/sed.txt")) {
      std::printf("grep_replace_all_memory: FAILED: the text differs from sed's output\n");
      return 1;
    }
    program.CloseAll();
  }
  std::printf("grep_replace_all_100mb_peak_memory_vs_end_state: ratio %.2f (peak %.1f MB, end state %.1f MB, "
              "%.1f MB with the text opened)\n",
              static_cast<double>(peak) / static_cast<double>(end), peak / 1e6, end / 1e6, opened / 1e6);
  bench::PrintRatio("grep_replace_all_100mb_memory_run_vs_sed", replace, sed);
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(settingsDir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "memory") {
    const std::string dir = std::string(argv[3]) + "/grep-memory";
    std::filesystem::create_directories(dir);
    return ReplaceAllMemory(argv[2], dir);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: grep_bench FILE DIR, or grep_bench memory FILE DIR\n");
    return 2;
  }
  const std::string file = argv[1];
  const std::string dir = std::string(argv[2]) + "/grep";
  std::filesystem::create_directories(dir);
  const std::string settingsDir = SettingsDir(dir);
  Program program(settingsDir);

  // ---- Ten files of 10 MB, and what sed makes of each ----
  const std::string whole = bench::ReadFile(file);
  std::vector<std::string> parts;
  for (int i = 0; i < kWindows; ++i) {
    const std::string path = dir + "/part" + std::to_string(i) + ".txt";
    const std::size_t from = whole.size() / kWindows * static_cast<std::size_t>(i);
    const std::size_t start = i == 0 ? 0 : whole.find("\r\n", from) + 2;
    bench::WriteFile(path, Head(whole.substr(start), whole.size() / kWindows));
    parts.push_back(path);
  }

  double sed = 1e300, sedParts = 1e300, one = 1e300, ten = 1e300;
  std::string expected;
  std::vector<std::string> expectedParts(kWindows);
  for (int round = 0; round < 3; ++round) {
    sed = std::min(sed, bench::RunTool({"sed", "s/foo/bazz/g", file}, dir + "/sed.txt"));
    double tenSeds = 0;
    for (int i = 0; i < kWindows; ++i) {
      const std::string out = dir + "/sed" + std::to_string(i) + ".txt";
      tenSeds += bench::RunTool({"sed", "s/foo/bazz/g", parts[static_cast<std::size_t>(i)]}, out);
      if (round == 0) expectedParts[static_cast<std::size_t>(i)] = bench::ReadFile(out);
    }
    sedParts = std::min(sedParts, tenSeds);
    if (round == 0) expected = bench::ReadFile(dir + "/sed.txt");

    // One window on the 100 MB file.
    program.Open(file);
    SetUpReplaceAll();
    one = std::min(one, bench::Seconds([&] { program.Send(ID_GREP_REPLACE_ALL); }));
    if (TextOf(&program.ActiveView()) != expected || g_nChainIndex != 1) {
      std::printf("grep_replace_all: FAILED: the text differs from sed's output\n");
      return 1;
    }
    program.CloseAll();

    // Ten windows of 10 MB, the chain from the last one opened.
    std::vector<CDocument*> documents;
    for (const std::string& path : parts) documents.push_back(program.Open(path));
    SetUpReplaceAll();
    ten = std::min(ten, bench::Seconds([&] { program.Send(ID_GREP_REPLACE_ALL); }));
    for (int i = 0; i < kWindows; ++i) {
      POSITION pos = documents[static_cast<std::size_t>(i)]->GetFirstViewPosition();
      if (TextOf(documents[static_cast<std::size_t>(i)]->GetNextView(pos)) != expectedParts[static_cast<std::size_t>(i)]) {
        std::printf("grep_replace_all_ten_windows: FAILED: window %d differs from sed's output\n", i);
        return 1;
      }
    }
    if (g_nChainIndex != kWindows) {
      std::printf("grep_replace_all_ten_windows: FAILED: the chain visited %d windows\n", g_nChainIndex);
      return 1;
    }
    program.CloseAll();
  }
  std::printf("# every window's text identical to sed's output\n");
  bench::PrintRatio("grep_replace_all_one_window_100mb", one, sed);
  bench::PrintRatio("grep_replace_all_ten_windows_10mb", ten, sedParts);
  std::printf("grep_replace_all_ten_windows_vs_one: ratio %.2f (ten windows %.4f s, one window %.4f s)\n", ten / one,
              ten, one);

  // ---- Find next, 10,000 times, each occurrence coloured red ----
  program.Open(file);
  CZendrileView& view = program.ActiveView();
  view.GetRichEditCtrl().SetSel(0, 0);
  g_strFind = "foo";
  std::vector<double> finds;
  finds.reserve(kFinds);
  for (int i = 0; i < kFinds; ++i) finds.push_back(bench::Seconds([&] { program.Send(ID_GREP_FIND_NEXT); }));
  long start = 0, end = 0;
  view.GetRichEditCtrl().GetSel(start, end);
  CHARFORMAT last = view.GetCharFormatSelection();
  std::size_t at = 0;
  for (int i = 0; i < kFinds; ++i) at = whole.find("foo", at) + (i + 1 < kFinds ? 3 : 0);
  if (static_cast<std::size_t>(start) != at || end - start != 3 || last.crTextColor != RGB(255, 0, 0)) {
    std::printf("grep_find_next: FAILED: the last find is not the %d-th occurrence in red\n", kFinds);
    return 1;
  }
  const double first = Mean(finds, 0, kFindSample);
  const double lastFinds = Mean(finds, kFinds - kFindSample, kFindSample);
  std::printf("grep_find_next_last_vs_first: ratio %.2f (last %d finds %.6f s each, first %d %.6f s each; "
              "10,000 finds %.3f s in all)\n",
              lastFinds / first, kFindSample, lastFinds, kFindSample, first, Mean(finds, 0, kFinds) * kFinds);
  program.CloseAll();
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(settingsDir);
  return 0;
}
