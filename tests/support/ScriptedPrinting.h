// The scripted toolkit's printing: one printer (or none), print and printer-setup dialogs that
// take answers queued by the test, and jobs that record every page as the texts drawn on it.
// Text measures at a fixed width per column (FixedColumns), whatever the font, so tests
// reason in bytes of CP932 text.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/toolkit/PrintSupport.h"

namespace zen::test {

// The columns a fixed-width font gives text (UTF-8): two for a character CP932 writes in two
// bytes or a wide one it lacks (an emoji, a kanji of another script), one for any other, so
// that CP932 text is as many columns as it has bytes.
int FixedColumns(std::string_view utf8);


struct DrawnText {
  int x = 0;
  int baseline = 0;
  CHARFORMAT format;
  std::string text;  // UTF-8, the characters drawn
};

struct PrintedPage {
  std::vector<DrawnText> texts;
  // The page's texts joined, a line break between two baselines.
  std::string Text() const;
};

struct PrintedJob {
  toolkit::PrinterSetup setup;
  std::string documentName;
  std::vector<PrintedPage> pages;
  bool finished = false;
  bool aborted = false;
};

class ScriptedPrinting final : public toolkit::PrintSupport {
 public:
  // ---- The machine's printers ----
  bool hasPrinter = true;
  toolkit::PrinterSetup defaultPrinter{"Scripted Printer", "", "Letter", false, 1, true};
  // 1440 dots per inch: a device unit is a twip. Letter paper, printable to its edges.
  toolkit::PageGeometry geometry{1440, 1440, {12240, 15840}, {0, 0, 12240, 15840}};
  int charWidth = 120;   // device units per column (FixedColumns)
  int lineHeight = 240;
  int ascent = 190;
  bool failStart = false;        // the printer cannot be opened
  int failAtPage = 0;            // the n-th page (1-based) fails to start; 0: none

  // ---- Answers and records ----
  void AnswerPrintDialog(std::optional<toolkit::PrintDialogResult> result) { m_printAnswers.push_back(std::move(result)); }
  void AnswerPrinterSetup(std::optional<toolkit::PrinterSetup> result) { m_setupAnswers.push_back(std::move(result)); }
  std::vector<toolkit::PrintDialogRequest> printDialogs;
  std::vector<toolkit::PrinterSetupRequest> setupDialogs;  // what each dialog opened with
  std::vector<PrintedJob> jobs;

  // A page of the preview shown in a PrintPreview peer, drawn as the peer would draw it.
  static PrintedPage DrawPreviewPage(toolkit::PreviewSource& source, int page, const ScriptedPrinting& metrics);

  // ---- PrintSupport ----
  std::optional<toolkit::PrinterSetup> DefaultPrinter() override;
  std::optional<toolkit::PrintDialogResult> PrintDialog(const toolkit::PrintDialogRequest& request) override;
  std::optional<toolkit::PrinterSetup> PrinterSetupDialog(const toolkit::PrinterSetupRequest& request) override;
  std::unique_ptr<toolkit::PrintJob> StartJob(const toolkit::PrinterSetup& setup, std::string_view documentName) override;
  std::unique_ptr<toolkit::PageSurface> MeasuringSurface(const toolkit::PrinterSetup& setup) override;

 private:
  std::deque<std::optional<toolkit::PrintDialogResult>> m_printAnswers;
  std::deque<std::optional<toolkit::PrinterSetup>> m_setupAnswers;
};

}  // namespace zen::test
