// Opening a large file as a document window and saving it again, through the document/view
// layer (the file read into a document, its text into the editing view's control; the text
// written back beside the file, forced to the disk and renamed over it), beside standard tools
// doing the same jobs on the same file in the same run:
//   docfile_bench FILE DIR
// open: beside `wc -l` reading the file; save: beside `dd ... conv=fsync` copying it to disk.
// The same text written as UTF-8 (DIR/docfile-utf8.txt): opened (detected, decoded) and saved
// (encoded back) beside the CP932 file opened and saved in the same run, the most memory its
// opening takes beside the UTF-8 file's size, and what the opening reads beside it (the
// detection reads only the file's start before the file is decoded: once through in all).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Tools.h"
#include "WholeText.h"
#include "framework/base/Cp932.h"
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

// The best of three opens, each a fresh document window with its whole text, which stays open.
double Open(CWinApp& app, const std::string& file, CDocument*& document) {
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    if (document) document->OnCloseDocument();
    document = nullptr;
    best = std::min(best, bench::Seconds([&] { document = bench::WholeText(app.OpenDocumentFile(file.c_str())); }));
    if (!document) std::exit(1);
  }
  return best;
}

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

  CDocument* document = nullptr;
  const double open = Open(app, file, document);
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
  std::filesystem::remove(copied);
  document->OnCloseDocument();
  document = nullptr;

  // The same text as UTF-8.
  const std::string utf8 = dir + "/docfile-utf8.txt";
  const std::string utf8Bytes = cp932::ToUtf8(bench::ReadFile(file));
  bench::WriteFile(utf8, utf8Bytes);
  const double utf8Size = static_cast<double>(utf8Bytes.size());
  const double openUtf8 = Open(app, utf8, document);
  bench::PrintRatio("docview_open_100mb_utf8_vs_cp932", openUtf8, open);
  const double saveUtf8 = bench::Best(3, [&] { document->OnSaveDocument(saved.c_str()); });
  bench::PrintRatio("docview_save_100mb_utf8_vs_cp932", saveUtf8, save);
  if (bench::ReadFile(saved) != utf8Bytes) std::fprintf(stderr, "docview_save_100mb_utf8: bytes differ\n");
  document->OnCloseDocument();
  document = nullptr;
  // The most the opening holds at once, beside the file's size (no copy of its bytes beside
  // the text).
  const long before = bench::ResidentBytes();
  const long long readBefore = bench::BytesRead();
  bench::ResetPeak();
  document = bench::WholeText(app.OpenDocumentFile(utf8.c_str()));
  const long peak = bench::PeakResidentBytes();
  const long long read = bench::BytesRead() - readBefore;
  std::printf("docview_open_100mb_utf8_peak_memory: %.3f x file size (%.1f MB at most for a %.1f MB file)\n",
              static_cast<double>(peak - before) / utf8Size, static_cast<double>(peak - before) / 1e6, utf8Size / 1e6);
  std::printf("docview_open_100mb_utf8_bytes_read: %.4f x file size (%.1f KB more than the file)\n",
              static_cast<double>(read) / utf8Size, (static_cast<double>(read) - utf8Size) / 1e3);
  if (document) document->OnCloseDocument();
  std::filesystem::remove(saved);
  std::filesystem::remove(utf8);
  return 0;
}
