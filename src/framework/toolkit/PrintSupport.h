// The toolkit port's printing: the platform's printers, the print and printer-setup dialogs,
// jobs that take one page after another, and the surface a page is drawn on.
//
// Page coordinates are device units (dots of the printer) with the origin at the sheet's
// top-left corner. Texts are the characters they show, as UTF-8 (a document may give some of
// its bytes characters of its own); a toolkit shows what no face draws (U+FFFD, C1 controls,
// private use) as the replacement glyph, as the screen does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/base/CharFormat.h"
#include "framework/base/Types.h"

namespace zen::toolkit {

// A printer and its paper as the print dialog and printer setup leave them. The framework
// keeps one for the run and hands it back to every dialog and job.
struct PrinterSetup {
  std::string printer;     // the platform's printer name; empty: the default printer
  std::string outputFile;  // CP932 path of a PDF file to print into; empty: the printer
  std::string paper;       // the toolkit's name of the paper size ("A4"); empty: the printer's own
  bool landscape = false;
  int copies = 1;
  bool collate = true;
  // Printing on both sides of the sheet.
  enum class Duplex { PrinterDefault, OneSided, LongEdge, ShortEdge };
  Duplex duplex = Duplex::PrinterDefault;
  // The printer's own options chosen in the print dialog (its properties, the job's options),
  // by the print system's names ("Resolution", "job-priority"), passed on with the job. Never
  // the pages to print: the framework prints only the range chosen.
  std::vector<std::pair<std::string, std::string>> options{};
  friend bool operator==(const PrinterSetup&, const PrinterSetup&) = default;
};

// The sheet and where the printer can print on it.
struct PageGeometry {
  int dpiX = 600;
  int dpiY = 600;
  SIZE paper{4961, 7016};        // A4 at 600 dots per inch
  RECT printable{0, 0, 4961, 7016};
};

struct PrintDialogRequest {
  HWND owner = nullptr;
  PrinterSetup setup;
  // The PDF file the dialog offers to print into (file-system bytes): named after the
  // document, in its folder.
  std::string pdfFile;
  int minPage = 1;
  int maxPage = 0xFFFF;  // as far as the framework knows
};

// Printer setup: the printer and paper to choose, and the margins the jobs print inside, in
// twips from the sheet's edges, which the paper's page shows as they are (nothing when no
// view prints with margins of its own).
struct PrinterSetupRequest {
  HWND owner = nullptr;
  PrinterSetup setup;
  std::optional<RECT> marginsTwips;
};

struct PrintDialogResult {
  PrinterSetup setup;
  int fromPage = 0;  // 0 and 0: every page
  int toPage = 0;
};

// Where a page is drawn: a printer's page or a page of the preview. Measuring works at any
// time; drawing only while a page is open.
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  virtual PageGeometry Geometry() const = 0;
  // Width of a run of text in the format's font (no tabs or line breaks), device units.
  virtual int TextWidth(const CHARFORMAT& format, std::string_view utf8) = 0;
  virtual int LineHeight(const CHARFORMAT& format) = 0;  // baseline to baseline
  virtual int Ascent(const CHARFORMAT& format) = 0;
  // Text in the format's font, style and colour (CFE_AUTOCOLOR: black), its baseline at y.
  virtual void DrawText(int x, int baselineY, const CHARFORMAT& format, std::string_view utf8) = 0;
};

// A job on a printer or into a file: pages one after another, each handed on when it ends.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual PageSurface& Surface() = 0;
  virtual bool StartPage() = 0;  // false: the job failed
  virtual bool EndPage() = 0;
  // The last page was sent: the job goes to the printer. False when it failed.
  virtual bool Finish() = 0;
  // Nothing more is sent, and what was sent is dropped where the platform allows.
  virtual void Abort() = 0;
};

// What a print preview shows: one or two pages side by side from the first page shown, at a
// zoom step. The peer lays the pages out and draws each onto a surface of its own that
// measures as the printer does.
class PreviewSource {
 public:
  virtual ~PreviewSource() = default;
  virtual PageGeometry Geometry() const = 0;
  virtual int FirstPage() const = 0;   // 0-based
  virtual int PagesShown() const = 0;  // 1 or 2
  virtual int Zoom() const = 0;        // 0: whole pages fit the window; 1 and 2: larger
  virtual bool HasPage(int page) = 0;
  virtual void DrawPage(int page, PageSurface& surface) = 0;
  // The keys (upper-case letters and digits) that with Alt choose a button of the preview's
  // bar: while the preview shows they are its own, before any menu's access key.
  virtual std::string AccessKeys() const { return {}; }
};

class PrintSupport {
 public:
  virtual ~PrintSupport() = default;
  // The platform's default printer with its own paper; nothing when there is no printer.
  virtual std::optional<PrinterSetup> DefaultPrinter() = 0;
  // Each runs modally and returns nothing when the user cancels.
  virtual std::optional<PrintDialogResult> PrintDialog(const PrintDialogRequest& request) = 0;
  virtual std::optional<PrinterSetup> PrinterSetupDialog(const PrinterSetupRequest& request) = 0;
  // Starts a job; null when the printer or file cannot be opened.
  virtual std::unique_ptr<PrintJob> StartJob(const PrinterSetup& setup, std::string_view documentName) = 0;
  // Measures as a job on this setup would, drawing nothing: for laying out a preview.
  virtual std::unique_ptr<PageSurface> MeasuringSurface(const PrinterSetup& setup) = 0;
};

}  // namespace zen::toolkit
