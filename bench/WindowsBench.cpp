// Replace-all in a large document shown in one window and in two windows on it, through the
// document/view layer: with two, the changed region is copied out of the edited view once
// and taken into the other view's control.
//   windows_bench FILE DIR
// Each figure beside `sed s/foo/bazz/g` on the same file in the same run, and the two-window
// figure beside the one-window one.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Tools.h"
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

// One replace-all in the first of `windows` windows on the file opened afresh, timed until
// every window shows the result; false when a window's text is not `expected`.
bool ReplaceAllOnce(WindowsApp& app, const std::string& file, int windows, const std::string& expected, double& best) {
  CDocument* document = app.OpenDocumentFile(file.c_str());
  if (!document) return false;
  CDocTemplate* tmpl = document->GetDocTemplate();
  for (int w = 1; w < windows; ++w) tmpl->InitialUpdateFrame(tmpl->CreateNewFrame(document, nullptr), document);
  const std::vector<CRichEditView*> views = ViewsOf(*document);
  CRichEditView* view = views.front();
  view->GetRichEditCtrl().SetSel(0, 0);
  best = std::min(best, bench::Seconds([&] { view->OnReplaceAll("foo", "bazz", TRUE, FALSE); }));
  bool same = static_cast<int>(views.size()) == windows;
  for (CRichEditView* v : views) same = same && v->GetRichEditCtrl().SaveBytes() == expected;
  document->SetModifiedFlag(FALSE);
  document->OnCloseDocument();
  return same;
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

  // Five rounds, each running sed, one window and two windows in turn; the best of each.
  double sed = 1e300;
  double one = 1e300;
  double two = 1e300;
  for (int round = 0; round < 5; ++round) {
    sed = std::min(sed, bench::RunTool({"sed", "s/foo/bazz/g", file}, sedOut));
    const std::string expected = bench::ReadFile(sedOut);
    if (!ReplaceAllOnce(app, file, 1, expected, one) || !ReplaceAllOnce(app, file, 2, expected, two)) {
      std::printf("replace_all_windows: FAILED: a window's text differs from sed's output\n");
      return 1;
    }
  }
  std::filesystem::remove(sedOut);
  std::printf("# every window's text identical to sed's output\n");
  bench::PrintRatio("replace_all_one_window_100mb", one, sed);
  bench::PrintRatio("replace_all_two_windows_100mb", two, sed);
  std::printf("replace_all_two_windows_vs_one: ratio %.2f (two windows %.4f s, one window %.4f s)\n", two / one, two,
              one);
  return 0;
}
