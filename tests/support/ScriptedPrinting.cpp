#include "support/ScriptedPrinting.h"

#include "support/ScriptedToolkit.h"

namespace zen::test {
namespace {

// Measures at the fixed widths; draws into a page when one is given.
class RecordingSurface final : public toolkit::PageSurface {
 public:
  RecordingSurface(const ScriptedPrinting& printing, PrintedPage* page) : m_printing(printing), m_page(page) {}
  void SetPage(PrintedPage* page) { m_page = page; }
  toolkit::PageGeometry Geometry() const override { return m_printing.geometry; }
  int TextWidth(const CHARFORMAT&, std::string_view cp932) override {
    return m_printing.charWidth * static_cast<int>(cp932.size());
  }
  int LineHeight(const CHARFORMAT&) override { return m_printing.lineHeight; }
  int Ascent(const CHARFORMAT&) override { return m_printing.ascent; }
  void DrawText(int x, int baselineY, const CHARFORMAT& format, std::string_view cp932) override {
    if (!m_page) throw ScriptError("text drawn outside a page");
    m_page->texts.push_back({x, baselineY, format, std::string(cp932)});
  }

 private:
  const ScriptedPrinting& m_printing;
  PrintedPage* m_page;
};

class ScriptedJob final : public toolkit::PrintJob {
 public:
  ScriptedJob(ScriptedPrinting& printing, std::size_t index) : m_printing(printing), m_index(index), m_surface(printing, nullptr) {}
  toolkit::PageSurface& Surface() override { return m_surface; }
  bool StartPage() override {
    PrintedJob& job = Job();
    if (m_printing.failAtPage != 0 && static_cast<int>(job.pages.size()) + 1 == m_printing.failAtPage) return false;
    job.pages.emplace_back();
    m_surface.SetPage(&job.pages.back());
    return true;
  }
  bool EndPage() override {
    m_surface.SetPage(nullptr);
    return true;
  }
  bool Finish() override {
    Job().finished = true;
    return true;
  }
  void Abort() override { Job().aborted = true; }

 private:
  PrintedJob& Job() { return m_printing.jobs.at(m_index); }

  ScriptedPrinting& m_printing;
  std::size_t m_index;
  RecordingSurface m_surface;
};

}  // namespace

std::string PrintedPage::Text() const {
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0 && texts[i].baseline != texts[i - 1].baseline) text += '\n';
    text += texts[i].text;
  }
  return text;
}

PrintedPage ScriptedPrinting::DrawPreviewPage(toolkit::PreviewSource& source, int page, const ScriptedPrinting& metrics) {
  PrintedPage drawn;
  RecordingSurface surface(metrics, &drawn);
  source.DrawPage(page, surface);
  return drawn;
}

std::optional<toolkit::PrinterSetup> ScriptedPrinting::DefaultPrinter() {
  if (!hasPrinter) return std::nullopt;
  return defaultPrinter;
}

std::optional<toolkit::PrintDialogResult> ScriptedPrinting::PrintDialog(const toolkit::PrintDialogRequest& request) {
  printDialogs.push_back(request);
  if (m_printAnswers.empty()) throw ScriptError("a print dialog opened that the test did not answer");
  auto answer = std::move(m_printAnswers.front());
  m_printAnswers.pop_front();
  return answer;
}

std::optional<toolkit::PrinterSetup> ScriptedPrinting::PrinterSetupDialog(const toolkit::PrinterSetupRequest& request) {
  setupDialogs.push_back(request);
  if (m_setupAnswers.empty()) throw ScriptError("a printer-setup dialog opened that the test did not answer");
  auto answer = std::move(m_setupAnswers.front());
  m_setupAnswers.pop_front();
  return answer;
}

std::unique_ptr<toolkit::PrintJob> ScriptedPrinting::StartJob(const toolkit::PrinterSetup& setup, std::string_view documentName) {
  if (failStart || !hasPrinter) return nullptr;
  jobs.push_back(PrintedJob{setup, std::string(documentName), {}, false, false});
  return std::make_unique<ScriptedJob>(*this, jobs.size() - 1);
}

std::unique_ptr<toolkit::PageSurface> ScriptedPrinting::MeasuringSurface(const toolkit::PrinterSetup&) {
  if (!hasPrinter) return nullptr;
  return std::make_unique<RecordingSurface>(*this, nullptr);
}

}  // namespace zen::test
