#include "framework/print/PrintSequence.h"

#include <memory>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/print/PrintingDialog.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Session.h"
#include "framework/window/Wnd.h"

namespace zen::print {
namespace {

// The printer the user chose this run, kept in the window session.
struct KeptPrinter {
  std::optional<zen::toolkit::PrinterSetup> setup;
};
std::optional<zen::toolkit::PrinterSetup>& Kept() { return zen::window::SessionPart<KeptPrinter>().setup; }

HWND OwnerHandle(CWnd* pOwner) { return pOwner ? pOwner->GetSafeHwnd() : nullptr; }

// The owner's top-level window takes no input while the job's pages go out.
class InputPause {
 public:
  explicit InputPause(CWnd* pOwner) : m_window(pOwner ? pOwner->GetTopLevelParent() : AfxGetMainWnd()) {
    // EnableWindow returns nonzero when the window was already disabled; the destructor then
    // leaves it so, as someone else disabled it.
    if (m_window && m_window->GetSafeHwnd()) m_wasDisabled = m_window->EnableWindow(FALSE) != FALSE;
  }
  ~InputPause() {
    if (m_window && m_window->GetSafeHwnd() && !m_wasDisabled) m_window->EnableWindow(TRUE);
  }
  InputPause(const InputPause&) = delete;
  InputPause& operator=(const InputPause&) = delete;

 private:
  CWnd* m_window;
  bool m_wasDisabled = false;
};

void ServeScreen() {
  zen::toolkit::Current()->Loop().Pump();
}

}  // namespace

zen::toolkit::PrintSupport* Printing() { return zen::toolkit::Current()->Printing(); }

std::optional<zen::toolkit::PrinterSetup> CurrentPrinter() {
  if (Kept()) return Kept();
  zen::toolkit::PrintSupport* printing = Printing();
  return printing ? printing->DefaultPrinter() : std::nullopt;
}

void KeepPrinter(const zen::toolkit::PrinterSetup& setup) { Kept() = setup; }
void ForgetPrinter() { Kept().reset(); }

BOOL PreparePrinting(CWnd* pOwner, CPrintInfo* pInfo) {
  if (!pInfo) return FALSE;
  zen::toolkit::PrintSupport* printing = Printing();
  const std::optional<zen::toolkit::PrinterSetup> current = CurrentPrinter();
  if (!printing || !current) {
    AfxMessageBox(zen::res::FormatString(AFX_IDP_NO_PRINTER), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    pInfo->m_setup = *current;
    return TRUE;
  }
  zen::toolkit::PrintDialogRequest request;
  request.owner = OwnerHandle(pOwner);
  request.setup = *current;
  request.pdfFile = pInfo->m_strPdfFile;
  request.minPage = static_cast<int>(pInfo->GetMinPage());
  request.maxPage = static_cast<int>(pInfo->GetMaxPage());
  const std::optional<zen::toolkit::PrintDialogResult> result = printing->PrintDialog(request);
  if (!result) return FALSE;
  pInfo->m_setup = result->setup;
  pInfo->SetPageRange(static_cast<UINT>(result->fromPage), static_cast<UINT>(result->toPage));
  // The printer chosen stays for the next jobs; a file to print into is for this job only.
  zen::toolkit::PrinterSetup keep = result->setup;
  keep.outputFile.clear();
  KeepPrinter(keep);
  return TRUE;
}

void RunPrinterSetup(CWnd* pOwner, const std::optional<RECT>& marginsTwips) {
  zen::toolkit::PrintSupport* printing = Printing();
  const std::optional<zen::toolkit::PrinterSetup> current = CurrentPrinter();
  if (!printing || !current) {
    AfxMessageBox(zen::res::FormatString(AFX_IDP_NO_PRINTER), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const zen::toolkit::PrinterSetupRequest request{OwnerHandle(pOwner), *current, marginsTwips};
  if (std::optional<zen::toolkit::PrinterSetup> chosen = printing->PrinterSetupDialog(request)) KeepPrinter(*chosen);
}

BOOL RunPrintJob(PrintSteps& steps, CWnd* pOwner, CPrintInfo& info, std::string_view documentName) {
  zen::toolkit::PrintSupport* printing = Printing();
  std::unique_ptr<zen::toolkit::PrintJob> job = printing ? printing->StartJob(info.m_setup, documentName) : nullptr;
  if (!job) {
    AfxMessageBox(zen::res::FormatString(AFX_IDP_PRINT_CANNOT_START), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  CDC dc(job->Surface());
  steps.BeginPrinting(&dc, &info);

  bool ok = true;
  bool cancelled = false;
  {
    InputPause pause(pOwner);
    CPrintingDialog dialog;
    dialog.Create(pOwner, documentName);
    const UINT last = info.GetToPage();
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last; ++info.m_nCurPage) {
      info.m_bContinuePrinting = TRUE;
      steps.PrepareDC(&dc, &info);
      if (!info.m_bContinuePrinting) break;
      dialog.ShowPage(info.m_nCurPage);
      ServeScreen();
      if (dialog.Cancelled()) {
        cancelled = true;
        break;
      }
      if (!job->StartPage()) {
        ok = false;
        break;
      }
      steps.Print(&dc, &info);
      if (!job->EndPage()) {
        ok = false;
        break;
      }
    }
    if (!cancelled && ok) {
      ServeScreen();
      cancelled = dialog.Cancelled();
    }
    if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
  }
  if (ok && !cancelled) {
    ok = job->Finish();
  } else {
    job->Abort();
  }
  steps.EndPrinting(&dc, &info);
  if (!ok) AfxMessageBox(zen::res::FormatString(AFX_IDP_PRINT_FAILED), MB_OK | MB_ICONEXCLAMATION);
  return ok && !cancelled ? TRUE : FALSE;
}

}  // namespace zen::print
