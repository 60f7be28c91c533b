// The print sequence: printers kept for the run, the preparation of a job (print dialog or
// default printer), and a job's run from its begin step through its pages to its end step.
#pragma once

#include <optional>
#include <string_view>

#include "framework/base/Types.h"
#include "framework/print/DC.h"
#include "framework/print/PrintInfo.h"
#include "framework/toolkit/PrintSupport.h"

class CWnd;

namespace zen::print {

// The steps of a job, as a view implements them.
class PrintSteps {
 public:
  virtual ~PrintSteps() = default;
  virtual void BeginPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
  // Before each page: sets pInfo->m_bContinuePrinting to FALSE when the page is past the end.
  virtual void PrepareDC(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void Print(CDC* pDC, CPrintInfo* pInfo) = 0;
  virtual void EndPrinting(CDC* pDC, CPrintInfo* pInfo) = 0;
};

// The toolkit's printing; null when it has none.
zen::toolkit::PrintSupport* Printing();

// The printer and paper of the run: the one chosen last in the print dialog or printer
// setup, else the default printer; nothing without a printer.
std::optional<zen::toolkit::PrinterSetup> CurrentPrinter();
void KeepPrinter(const zen::toolkit::PrinterSetup& setup);
// Forgets the kept printer (a new run).
void ForgetPrinter();

// Chooses the printer for a job: the print dialog for a print job, the kept or default
// printer for a preview or a direct print (a message when there is none). FALSE cancels.
BOOL PreparePrinting(CWnd* pOwner, CPrintInfo* pInfo);

// Printer setup: the printer and paper for the jobs that follow, shown with the margins the
// active view prints inside (in twips; nothing when there is none).
void RunPrinterSetup(CWnd* pOwner, const std::optional<RECT>& marginsTwips = std::nullopt);

// Runs a prepared job: the begin step, the pages from the first to the last asked for, and
// the end step, which also runs when the job fails or is cancelled after its begin step.
// While the pages go out the owner's top-level window takes no input, and the printing dialog
// shows the page being printed with a cancel button; the screen is served between pages.
// Returns TRUE when every page went to the printer.
BOOL RunPrintJob(PrintSteps& steps, CWnd* pOwner, CPrintInfo& info, std::string_view documentName);

}  // namespace zen::print
