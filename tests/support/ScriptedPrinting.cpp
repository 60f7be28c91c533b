/*
 * Records print jobs as data and answers the printing dialogs from queues that a test fills.
 * StartJob appends a PrintedJob and hands out a ScriptedJob that writes into it: StartPage adds a
 * page and points the job's surface at it, DrawText appends to that page, and EndPage detaches it.
 * The same surface class without a page serves for measuring. Sizes are read from ScriptedPrinting
 * at each call, so a value the test changes takes effect at once, even in a running job.
 */
#include "support/ScriptedPrinting.h"

#include "support/ScriptedToolkit.h"

#include "framework/base/Cp932.h"
#include "framework/encoding/Utf8.h"

namespace zen::test {
namespace {

// Measures at the fixed widths; draws into a page when one is given.
class RecordingSurface final : public toolkit::PageSurface {
 public:
  RecordingSurface(const ScriptedPrinting& printing, PrintedPage* page) : m_printing(printing), m_page(page) {}
  void SetPage(PrintedPage* page) { m_page = page; }
  toolkit::PageGeometry Geometry() const override { return m_printing.geometry; }
  int TextWidth(const CHARFORMAT&, std::string_view utf8) override { return m_printing.charWidth * FixedColumns(utf8); }
  int LineHeight(const CHARFORMAT&) override { return m_printing.lineHeight; }
  int Ascent(const CHARFORMAT&) override { return m_printing.ascent; }
  void DrawText(int x, int baselineY, const CHARFORMAT& format, std::string_view utf8) override {
    // The page is null on a measuring surface, and on a job's surface before StartPage and after
    // EndPage.
    if (!m_page) throw ScriptError("text drawn outside a page");
    m_page->texts.push_back({x, baselineY, format, std::string(utf8)});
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
    // The page about to start is the number recorded so far plus one: with failAtPage 2 and one
    // page recorded, 1 + 1 matches, and no second page is added.
    if (m_printing.failAtPage != 0 && static_cast<int>(job.pages.size()) + 1 == m_printing.failAtPage) return false;
    job.pages.emplace_back();
    // Adding a page can move the earlier ones in memory, so the pointer is taken after
    // emplace_back and replaced at each StartPage.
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
  // An index rather than a pointer, because starting another job can move the elements of the jobs
  // vector.
  std::size_t m_index;
  RecordingSurface m_surface;
};

}  // namespace

int FixedColumns(std::string_view utf8) {
  int columns = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const encoding::utf8::Read read = encoding::utf8::ReadAt(utf8, i);
    // A read of length 0 still advances one byte, or the loop would not end; that byte counts as
    // U+FFFD, which is in none of the wide ranges below and so takes one column.
    i += read.length == 0 ? 1 : read.length;
    const char32_t c = read.length == 0 ? 0xFFFD : read.code;
    const std::optional<std::string> cp932 = c == 0xFFFD ? std::nullopt : cp932::EncodeChar(c);
    // CP932 decides first, by its byte count; the ranges are asked only about characters it lacks.
    // "a" gives 1, a kanji of two bytes gives 2, and U+1F600, which CP932 lacks, falls in 0x1F300
    // to 0x1F64F and gives 2.
    const bool wide = cp932 ? cp932->size() == 2
                            : (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                                  (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                                  (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                                  (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                                  (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    columns += wide ? 2 : 1;
  }
  return columns;
}

std::string PrintedPage::Text() const {
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Compared with the text drawn just before, so the result follows drawing order and not
    // position on the page.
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
  // An empty queue differs from a queued nullopt, which is returned as the dialog's answer. The
  // request is recorded before the throw, so it can still be inspected.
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
  // A start that fails leaves no entry in jobs.
  if (failStart || !hasPrinter) return nullptr;
  jobs.push_back(PrintedJob{setup, std::string(documentName), {}, false, false});
  return std::make_unique<ScriptedJob>(*this, jobs.size() - 1);
}

std::unique_ptr<toolkit::PageSurface> ScriptedPrinting::MeasuringSurface(const toolkit::PrinterSetup&) {
  if (!hasPrinter) return nullptr;
  return std::make_unique<RecordingSurface>(*this, nullptr);
}

}  // namespace zen::test
