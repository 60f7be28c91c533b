#include "toolkit/qt/Printing.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <memory>

#include "toolkit/qt/PageSurface.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

using zen::toolkit::PageGeometry;
using zen::toolkit::PrinterSetup;

std::optional<QPageSize> PageSizeOf(const std::string& key) {
  if (key.empty()) return std::nullopt;
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
    if (size.key() == QString::fromStdString(key)) return size;
  }
  return std::nullopt;
}

// A printer as the setup describes it. Without a printer name and file it is the default
// printer; without any printer at all it writes PDF.
void Apply(QPrinter& printer, const PrinterSetup& setup) {
  printer.setFullPage(true);  // page coordinates from the sheet's corner
  if (!setup.outputFile.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fromCp932(setup.outputFile));
  } else if (!setup.printer.empty()) {
    printer.setPrinterName(QString::fromStdString(setup.printer));
  }
  if (std::optional<QPageSize> size = PageSizeOf(setup.paper)) printer.setPageSize(*size);
  printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setCopyCount(std::max(1, setup.copies));
  printer.setCollateCopies(setup.collate);
}

PrinterSetup SetupOf(const QPrinter& printer) {
  PrinterSetup setup;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    if (std::optional<std::string> file = toCp932(printer.outputFileName())) setup.outputFile = *file;
  } else {
    setup.printer = printer.printerName().toStdString();
  }
  setup.paper = printer.pageLayout().pageSize().key().toStdString();
  setup.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  setup.copies = printer.copyCount();
  setup.collate = printer.collateCopies();
  return setup;
}

PageGeometry GeometryOf(const QPrinter& printer) {
  PageGeometry geometry;
  geometry.dpiX = printer.resolution();
  geometry.dpiY = printer.resolution();
  const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
  geometry.paper = SIZE{paper.width(), paper.height()};
  const QMarginsF margins = printer.pageLayout().minimumMargins();
  const double toDots = printer.resolution() / 72.0;  // the margins are in points
  geometry.printable = RECT{static_cast<LONG>(margins.left() * toDots), static_cast<LONG>(margins.top() * toDots),
                            static_cast<LONG>(paper.width() - margins.right() * toDots),
                            static_cast<LONG>(paper.height() - margins.bottom() * toDots)};
  return geometry;
}

class Job final : public zen::toolkit::PrintJob {
 public:
  Job(std::unique_ptr<QPrinter> printer, PageGeometry geometry)
      : m_printer(std::move(printer)), m_surface(geometry) {}
  ~Job() override {
    if (m_painter.isActive()) Abort();
  }
  bool begin() {
    if (!m_painter.begin(m_printer.get())) return false;
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    return true;
  }
  zen::toolkit::PageSurface& Surface() override { return m_surface; }
  bool StartPage() override {
    if (!m_painter.isActive()) return false;
    if (m_pages++ > 0 && !m_printer->newPage()) return false;
    m_surface.setPainter(&m_painter);
    return true;
  }
  bool EndPage() override {
    m_surface.setPainter(nullptr);
    return m_painter.isActive();
  }
  bool Finish() override { return m_painter.end(); }
  void Abort() override {
    m_printer->abort();
    m_painter.end();
    // A file cut short is no use to anyone.
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty()) {
      QFile::remove(m_printer->outputFileName());
    }
  }

 private:
  std::unique_ptr<QPrinter> m_printer;
  PageSurface m_surface;
  QPainter m_painter;
  int m_pages = 0;
};

class MeasuringSurface final : public zen::toolkit::PageSurface {
 public:
  explicit MeasuringSurface(const PageGeometry& geometry) : m_surface(geometry) {}
  PageGeometry Geometry() const override { return m_surface.Geometry(); }
  int TextWidth(const CHARFORMAT& format, std::string_view cp932) override { return m_surface.TextWidth(format, cp932); }
  int LineHeight(const CHARFORMAT& format) override { return m_surface.LineHeight(format); }
  int Ascent(const CHARFORMAT& format) override { return m_surface.Ascent(format); }
  void DrawText(int, int, const CHARFORMAT&, std::string_view) override {}

 private:
  zen::qt::PageSurface m_surface;
};

// Printer setup: the printer from the system's list, then its paper and orientation.
class SetupDialog final : public QDialog {
 public:
  SetupDialog(QWidget* parent, const PrinterSetup& setup) : QDialog(parent), m_setup(setup) {
    setWindowTitle(QString::fromUtf8("ﾌﾟﾘﾝﾀの設定"));
    auto* form = new QFormLayout(this);
    m_printers = new QComboBox(this);
    m_printers->addItems(QPrinterInfo::availablePrinterNames());
    const int current = m_printers->findText(QString::fromStdString(setup.printer));
    if (current >= 0) m_printers->setCurrentIndex(current);
    form->addRow(QString::fromUtf8("ﾌﾟﾘﾝﾀ名(&N):"), m_printers);
    auto* paper = new QPushButton(QString::fromUtf8("用紙と向き(&P)..."), this);
    form->addRow(QString(), paper);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(paper, &QPushButton::clicked, this, [this] { choosePaper(); });
  }

  PrinterSetup result() const {
    PrinterSetup setup = m_setup;
    setup.printer = m_printers->currentText().toStdString();
    return setup;
  }

 private:
  void choosePaper() {
    QPrinter printer(QPrinter::HighResolution);
    PrinterSetup setup = result();
    Apply(printer, setup);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    m_setup.paper = printer.pageLayout().pageSize().key().toStdString();
    m_setup.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  }

  PrinterSetup m_setup;
  QComboBox* m_printers;
};

}  // namespace

std::optional<PrinterSetup> PrintSupport::DefaultPrinter() {
  PrinterSetup setup;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) {
    setup.printer = info.printerName().toStdString();
    setup.paper = info.defaultPageSize().key().toStdString();
  } else if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
    setup.printer = QPrinterInfo::availablePrinterNames().front().toStdString();
  }
  // Without a printer the print dialog still offers a PDF file.
  return setup;
}

std::optional<zen::toolkit::PrintDialogResult> PrintSupport::PrintDialog(const zen::toolkit::PrintDialogRequest& request) {
  QPrinter printer(QPrinter::HighResolution);
  Apply(printer, request.setup);
  QPrintDialog dialog(&printer, m_toolkit.widgetOf(request.owner));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
  dialog.setMinMax(request.minPage, request.maxPage);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  zen::toolkit::PrintDialogResult result;
  result.setup = SetupOf(printer);
  if (printer.printRange() == QPrinter::PageRange) {
    result.fromPage = printer.fromPage();
    result.toPage = printer.toPage();
  }
  return result;
}

std::optional<PrinterSetup> PrintSupport::PrinterSetupDialog(HWND owner, const PrinterSetup& setup) {
  SetupDialog dialog(m_toolkit.widgetOf(owner), setup);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.result();
}

std::unique_ptr<zen::toolkit::PrintJob> PrintSupport::StartJob(const PrinterSetup& setup, std::string_view documentName) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  Apply(*printer, setup);
  printer->setDocName(fromCp932(documentName));
  if (setup.outputFile.empty() && printer->outputFormat() != QPrinter::NativeFormat) return nullptr;
  if (setup.outputFile.empty() && !printer->isValid()) return nullptr;
  const PageGeometry geometry = GeometryOf(*printer);
  auto job = std::make_unique<Job>(std::move(printer), geometry);
  if (!job->begin()) return nullptr;
  return job;
}

std::unique_ptr<zen::toolkit::PageSurface> PrintSupport::MeasuringSurface(const PrinterSetup& setup) {
  QPrinter printer(QPrinter::HighResolution);
  Apply(printer, setup);
  return std::make_unique<zen::qt::MeasuringSurface>(GeometryOf(printer));
}

}  // namespace zen::qt
