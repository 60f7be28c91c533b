// Several windows on one large document through the document/view layer, each figure beside
// its reference in the same run:
//   windows_bench FILE DIR
//   - replace-all (foo -> bazz) with one, two and ten windows open, beside `sed s/foo/bazz/g`
//     writing its file, and ten windows beside one;
//   - resident memory with two windows open beside one window (and one window beside the
//     file's size);
//   - typing a character with three windows open beside one window, and the first keystroke
//     at a new place beside a plain memmove of the text after it.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Tools.h"
#include "WholeText.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/docview/WinApp.h"
#include "framework/editmodel/EditModel.h"
#include "framework/richedit/RichEditDoc.h"
#include "framework/richedit/RichEditView.h"

namespace {

class WindowsDoc : public CRichEditDoc {
  DECLARE_DYNCREATE(WindowsDoc)
 public:
  WindowsDoc() { m_bRTF = FALSE; }
  std::unique_ptr<CRichEditCntrItem> CreateClientItem(REOBJECT* preo) const override {
    return std::make_unique<CRichEditCntrItem>(preo, const_cast<WindowsDoc*>(this));
  }
};
IMPLEMENT_DYNCREATE(WindowsDoc, CRichEditDoc)

class WindowsView : public CRichEditView {
  DECLARE_DYNCREATE(WindowsView)
};
IMPLEMENT_DYNCREATE(WindowsView, CRichEditView)

class WindowsApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    AddDocTemplate(std::make_unique<CMultiDocTemplate>(1, RUNTIME_CLASS(WindowsDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                       RUNTIME_CLASS(WindowsView)));
    auto frame = std::make_unique<CMDIFrameWnd>();
    if (!frame->LoadFrame(1)) return FALSE;
    SetMainWnd(std::move(frame));
    return TRUE;
  }
};

std::vector<CRichEditView*> ViewsOf(CDocument& document) {
  std::vector<CRichEditView*> views;
  for (POSITION pos = document.GetFirstViewPosition(); pos;) {
    views.push_back(dynamic_cast<CRichEditView*>(document.GetNextView(pos)));
  }
  return views;
}

// The file opened afresh with `windows` windows on it.
CDocument* OpenWith(WindowsApp& app, const std::string& file, int windows) {
  CDocument* document = bench::WholeText(app.OpenDocumentFile(file.c_str()));
  if (!document) return nullptr;
  CDocTemplate* tmpl = document->GetDocTemplate();
  for (int w = 1; w < windows; ++w) tmpl->InitialUpdateFrame(tmpl->CreateNewFrame(document, nullptr), document);
  return document;
}

void Close(CDocument* document) {
  document->SetModifiedFlag(FALSE);
  document->OnCloseDocument();
}

// One replace-all in the first of `windows` windows on the file opened afresh, timed until
// every window shows the result; false when a window's text is not `expected`.
bool ReplaceAllOnce(WindowsApp& app, const std::string& file, int windows, const std::string& expected, double& best) {
  CDocument* document = OpenWith(app, file, windows);
  if (!document) return false;
  const std::vector<CRichEditView*> views = ViewsOf(*document);
  CRichEditView* view = views.front();
  view->GetRichEditCtrl().SetSel(0, 0);
  best = std::min(best, bench::Seconds([&] {
    view->OnReplaceAll("foo", "bazz", TRUE, FALSE);
    for (CRichEditView* v : views) v->GetRichEditCtrl().GetLineCount();  // each window has taken it
  }));
  bool same = static_cast<int>(views.size()) == windows;
  for (CRichEditView* v : views) same = same && v->GetRichEditCtrl().SaveBytes() == expected;
  Close(document);
  return same;
}

// Resident memory the document takes with `windows` windows open on it.
long MemoryWith(WindowsApp& app, const std::string& file, int windows) {
  const long before = bench::ResidentBytes();
  CDocument* document = OpenWith(app, file, windows);
  if (!document) return -1;
  for (CRichEditView* v : ViewsOf(*document)) v->GetRichEditCtrl().GetLineCount();
  const long used = bench::ResidentBytes() - before;
  Close(document);
  return used;
}

struct Typing {
  double perKeystroke = 0;  // typing on at one place
  double firstAtNewPlace = 0;  // the first keystroke after the caret jumped
  long textAfter = 0;  // bytes after the place of that first keystroke
};

// Typing in the first of `windows` windows: 2000 characters at one place, and single
// keystrokes after jumps from the end to the middle of the text.
Typing TypeWith(WindowsApp& app, const std::string& file, int windows) {
  Typing t;
  CDocument* document = OpenWith(app, file, windows);
  if (!document) return t;
  CRichEditView* view = ViewsOf(*document).front();
  CRichEditCtrl& ctrl = view->GetRichEditCtrl();
  const long middle = ctrl.GetTextLength() / 2;
  constexpr int kKeys = 2000;
  ctrl.SetSel(middle, middle);
  ctrl.ReplaceSel("a", TRUE);  // the gap is here now
  t.perKeystroke = bench::Best(3, [&] {
                     for (int i = 0; i < kKeys; ++i) view->SendMessage(WM_CHAR, 'a', 0);
                   }) /
                   kKeys;
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    const long end = ctrl.GetTextLength();
    ctrl.SetSel(end, end);
    view->SendMessage(WM_CHAR, 'b', 0);  // the gap goes to the end
    ctrl.SetSel(middle, middle);
    best = std::min(best, bench::Seconds([&] { view->SendMessage(WM_CHAR, 'c', 0); }));
  }
  t.firstAtNewPlace = best;
  t.textAfter = ctrl.GetTextLength() - middle;
  Close(document);
  return t;
}

// The floor of a first keystroke at a new place: moving the text after it.
double MemmoveOf(long bytes) {
  std::vector<char> buffer(static_cast<std::size_t>(bytes) + 4096, 'x');
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    best = std::min(best, bench::Seconds([&] { std::memmove(buffer.data() + 1, buffer.data(), static_cast<std::size_t>(bytes)); }));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: windows_bench FILE DIR\n");
    return 2;
  }
  const std::string file = argv[1];
  const std::string sedOut = std::string(argv[2]) + "/windows-sed.txt";
  WindowsApp app;
  if (!app.InitApplication() || !app.InitInstance()) return 1;

  // Memory first, while the process is fresh.
  const long one = MemoryWith(app, file, 1);
  const long two = MemoryWith(app, file, 2);
  const long size = static_cast<long>(std::filesystem::file_size(file));
  std::printf("memory_two_windows_vs_one: ratio %.2f (two windows %.1f MB, one window %.1f MB)\n",
              static_cast<double>(two) / static_cast<double>(one), static_cast<double>(two) / 1e6,
              static_cast<double>(one) / 1e6);
  std::printf("memory_one_window_vs_file: ratio %.2f (%.1f MB resident for a %.1f MB file)\n",
              static_cast<double>(one) / static_cast<double>(size), static_cast<double>(one) / 1e6,
              static_cast<double>(size) / 1e6);

  // Replace-all: rounds of sed, one, two and ten windows in turn; the best of each.
  double sed = 1e300;
  double replaceOne = 1e300;
  double replaceTwo = 1e300;
  double replaceTen = 1e300;
  for (int round = 0; round < 6; ++round) {
    sed = std::min(sed, bench::RunTool({"sed", "s/foo/bazz/g", file}, sedOut));
    const std::string expected = bench::ReadFile(sedOut);
    // The order turns each round, so that none of them always runs right after sed.
    const int order[3][3] = {{1, 2, 10}, {10, 1, 2}, {2, 10, 1}};
    bool same = true;
    for (int windows : order[round % 3]) {
      double& best = windows == 1 ? replaceOne : windows == 2 ? replaceTwo : replaceTen;
      same = same && ReplaceAllOnce(app, file, windows, expected, best);
    }
    if (!same) {
      std::printf("replace_all_windows: FAILED: a window's text differs from sed's output\n");
      return 1;
    }
  }
  std::filesystem::remove(sedOut);
  std::printf("# every window's text identical to sed's output\n");
  bench::PrintRatio("replace_all_one_window_100mb", replaceOne, sed);
  bench::PrintRatio("replace_all_ten_windows_100mb", replaceTen, sed);
  std::printf("replace_all_two_windows_vs_one: ratio %.2f (two windows %.4f s, one window %.4f s)\n",
              replaceTwo / replaceOne, replaceTwo, replaceOne);
  std::printf("replace_all_ten_windows_vs_one: ratio %.2f (ten windows %.4f s, one window %.4f s)\n",
              replaceTen / replaceOne, replaceTen, replaceOne);

  // Typing.
  const Typing typeOne = TypeWith(app, file, 1);
  const Typing typeThree = TypeWith(app, file, 3);
  const double floor = MemmoveOf(typeThree.textAfter);
  std::printf("typing_three_windows_vs_one: ratio %.2f (three windows %.2f us, one window %.2f us a keystroke)\n",
              typeThree.perKeystroke / typeOne.perKeystroke, typeThree.perKeystroke * 1e6, typeOne.perKeystroke * 1e6);
  bench::PrintRatio("first_keystroke_at_a_new_place_vs_memmove", typeThree.firstAtNewPlace, floor);
  return 0;
}
