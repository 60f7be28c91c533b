// The platform's printing on Qt: CUPS printers and PDF files through QPrinter, the print
// dialog (QPrintDialog), printer setup (the printer, then paper and orientation in a
// QPageSetupDialog), jobs that paint page by page, and surfaces measuring as a printer does.
#pragma once

#include "framework/toolkit/PrintSupport.h"

namespace zen::qt {

class QtToolkit;

class PrintSupport final : public zen::toolkit::PrintSupport {
 public:
  explicit PrintSupport(QtToolkit& toolkit) : m_toolkit(toolkit) {}

  std::optional<zen::toolkit::PrinterSetup> DefaultPrinter() override;
  std::optional<zen::toolkit::PrintDialogResult> PrintDialog(const zen::toolkit::PrintDialogRequest& request) override;
  std::optional<zen::toolkit::PrinterSetup> PrinterSetupDialog(const zen::toolkit::PrinterSetupRequest& request) override;
  std::unique_ptr<zen::toolkit::PrintJob> StartJob(const zen::toolkit::PrinterSetup& setup, std::string_view documentName) override;
  std::unique_ptr<zen::toolkit::PageSurface> MeasuringSurface(const zen::toolkit::PrinterSetup& setup) override;

 private:
  QtToolkit& m_toolkit;
};

}  // namespace zen::qt
