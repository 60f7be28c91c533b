// Printing a large document into a PDF file through the editing view and Qt's printer, beside
// a standard text-to-PDF conversion of the same text in the same run (enscript to PostScript,
// then ps2pdf), and the memory the job takes: pages are laid out and drawn one at a time, so
// the peak while printing stays near the memory the document took before the job.
//   print_bench TEXT DIR
// TEXT is plain ASCII text (both sides draw the same characters, at 10 points); when it does not
// exist, 10 MB of lines of words are written there first.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "Tools.h"
#include "editor/ZendrileView.h"
#include "framework/print/PrintSequence.h"
#include "res/ZendrileResources.h"
#include "state/ModuleDir.h"
#include "toolkit/qt/QtToolkit.h"

namespace {

// Lines of 40 to 90 bytes of lower-case words, LF between them.
void WriteText(const std::string& path, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + 100);
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  while (text.size() < bytes) {
    const std::size_t lineEnd = text.size() + 40 + next() % 51;
    while (text.size() < lineEnd) {
      const int length = 2 + static_cast<int>(next() % 9);
      for (int i = 0; i < length; ++i) text += static_cast<char>('a' + next() % 26);
      text += ' ';
    }
    text.back() = '\n';
  }
  bench::WriteFile(path, text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: print_bench TEXT DIR\n");
    return 2;
  }
  const std::string textPath = argv[1];
  const std::string dir = argv[2];
  if (!std::ifstream(textPath)) WriteText(textPath, 10u << 20);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  zen::qt::QtToolkit toolkit;
  zen::toolkit::Install(&toolkit);
  zen::res::SetTable(ZendrileResources());
  SetModuleDirOverride(CString(dir));

  CWnd frame;
  frame.CreateEx(0, ZEN_WC_MAINFRAME, "Zendrile", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0);
  auto view = std::make_unique<CZendrileView>();
  view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), &frame, AFX_IDW_PANE_FIRST);
  view->OnInitialUpdate();
  {
    const std::string text = bench::ReadFile(textPath);
    view->SetWindowText(text.c_str());
  }
  CHARFORMAT cf;
  view->GetRichEditCtrl().GetDefaultCharFormat(cf);
  cf.dwMask = CFM_SIZE;
  cf.yHeight = 200;  // 10 points, as enscript's Courier
  view->GetRichEditCtrl().SetDefaultCharFormat(cf);

  const std::string pdf = dir + "/print-bench.pdf";
  zen::toolkit::PrinterSetup setup;
  setup.outputFile = pdf;
  setup.paper = "A4";
  zen::print::KeepPrinter(setup);

  const long before = bench::ResidentBytes();
  bench::ResetPeak();
  const double ours = bench::Seconds([&] { view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0); });
  const long peak = bench::PeakResidentBytes();

  const std::string ps = dir + "/print-bench-ref.ps";
  const std::string refPdf = dir + "/print-bench-ref.pdf";
  const double enscript = bench::RunTool({"enscript", "-q", "-B", "-fCourier10", "-MA4", "-p", ps, textPath}, "/dev/null");
  const double ps2pdf = enscript < 0 ? -1 : bench::RunTool({"ps2pdf", ps, refPdf}, "/dev/null");
  if (enscript < 0 || ps2pdf < 0) {
    std::printf("print_pdf_10mb: %.2f s (enscript and ps2pdf not available for the reference)\n", ours);
  } else {
    bench::PrintRatio("print_pdf_10mb (beside enscript + ps2pdf)", ours, enscript + ps2pdf);
  }
  std::printf("print_memory: peak %.1f MB while printing, %.1f MB with the document before the job: ratio %.2f (limit 1.50)\n",
              peak / 1e6, before / 1e6, before > 0 ? static_cast<double>(peak) / static_cast<double>(before) : 0.0);
  std::remove(ps.c_str());
  std::remove(refPdf.c_str());
  std::remove(pdf.c_str());
  view->DestroyWindow();
  frame.DestroyWindow();
  zen::toolkit::Install(nullptr);
  return 0;
}
