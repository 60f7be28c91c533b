// Opening a large file as a document window and saving it again, through the document/view
// layer (the file read into a document, its text into the editing view's control; the text
// written back beside the file, forced to the disk and renamed over it), beside standard tools
// doing the same jobs on the same file in the same run:
//   docfile_bench FILE DIR
// open: beside `wc -l` reading the file; save: beside `dd ... conv=fsync` copying it to disk.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Tools.h"
#include "framework/docview/MDIFrameWnd.h"
#include "framework/docview/WinApp.h"
#include "framework/richedit/RichEditDoc.h"
#include "framework/richedit/RichEditView.h"

namespace {

class BenchDoc : public CRichEditDoc {
  DECLARE_DYNCREATE(BenchDoc)
 public:
  BenchDoc() { m_bRTF = FALSE; }
  std::unique_ptr<CRichEditCntrItem> CreateClientItem(REOBJECT* preo) const override {
    return std::make_unique<CRichEditCntrItem>(preo, const_cast<BenchDoc*>(this));
  }
};
IMPLEMENT_DYNCREATE(BenchDoc, CRichEditDoc)

class BenchView : public CRichEditView {
  DECLARE_DYNCREATE(BenchView)
};
IMPLEMENT_DYNCREATE(BenchView, CRichEditView)

class BenchApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    AddDocTemplate(std::make_unique<CMultiDocTemplate>(1, RUNTIME_CLASS(BenchDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                       RUNTIME_CLASS(BenchView)));
    auto frame = std::make_unique<CMDIFrameWnd>();
    if (!frame->LoadFrame(1)) return FALSE;
    SetMainWnd(std::move(frame));
    return TRUE;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: docfile_bench FILE DIR\n");
    return 2;
  }
  const std::string file = argv[1];
  const std::string dir = argv[2];
  BenchApp app;
  if (!app.InitApplication() || !app.InitInstance()) return 1;

  // Open: the best of three, each a fresh document window.
  double open = 1e300;
  CDocument* document = nullptr;
  for (int run = 0; run < 3; ++run) {
    if (document) document->OnCloseDocument();
    open = std::min(open, bench::Seconds([&] { document = app.OpenDocumentFile(file.c_str()); }));
    if (!document) return 1;
  }
  const double wc = bench::RunTool({"wc", "-l", file}, "/dev/null");
  bench::PrintRatio("docview_open_100mb", open, wc);

  // Save: the document's text to a new file, atomically, against a copy forced to the disk.
  const std::string saved = dir + "/docfile-saved.txt";
  const std::string copied = dir + "/docfile-copied.txt";
  const double save = bench::Best(3, [&] { document->OnSaveDocument(saved.c_str()); });
  const double dd = bench::RunTool({"dd", "if=" + file, "of=" + copied, "bs=1M", "conv=fsync", "status=none"},
                                   "/dev/null");
  bench::PrintRatio("docview_save_100mb", save, dd);
  if (bench::ReadFile(saved) != bench::ReadFile(file)) std::fprintf(stderr, "docview_save_100mb: bytes differ\n");
  std::filesystem::remove(saved);
  std::filesystem::remove(copied);
  document->OnCloseDocument();
  return 0;
}
