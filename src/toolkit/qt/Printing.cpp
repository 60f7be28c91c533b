#include "toolkit/qt/Printing.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintEngine>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <memory>

#include <QDir>
#include <QTemporaryFile>
#include <cups/cups.h>

#include "toolkit/qt/PageSurface.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

using zen::toolkit::PageGeometry;
using zen::toolkit::PrinterSetup;

// Looks the key up among Qt's standard sizes. An empty or unknown key gives nothing, and the
// caller then leaves the printer's own paper size alone.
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
  switch (setup.duplex) {
    case PrinterSetup::Duplex::OneSided: printer.setDuplex(QPrinter::DuplexNone); break;
    case PrinterSetup::Duplex::LongEdge: printer.setDuplex(QPrinter::DuplexLongSide); break;
    case PrinterSetup::Duplex::ShortEdge: printer.setDuplex(QPrinter::DuplexShortSide); break;
    case PrinterSetup::Duplex::PrinterDefault: break;
  }
}

// Where Qt's print dialog keeps the print system's options it set (the printer's properties,
// the job's options): a property of the printer's engine, as name, value, name, value...
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The options the job carries to the print system besides copies, paper and sides. The pages
// to print are left out: the framework prints only the range chosen, and the print system
// would pick from those pages once more.
std::vector<std::pair<std::string, std::string>> OptionsOf(QPrinter& printer) {
  std::vector<std::pair<std::string, std::string>> options;
  if (printer.outputFormat() != QPrinter::NativeFormat) return options;
  const QStringList list = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
    if (list[i] == QLatin1String("page-ranges")) continue;
    options.emplace_back(list[i].toStdString(), list[i + 1].toStdString());
  }
  if (printer.pageOrder() == QPrinter::LastPageFirst) options.emplace_back("outputorder", "reverse");
  if (printer.colorMode() == QPrinter::GrayScale) options.emplace_back("print-color-mode", "monochrome");
  return options;
}

PrinterSetup SetupOf(QPrinter& printer) {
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
  switch (printer.duplex()) {
    case QPrinter::DuplexNone: setup.duplex = PrinterSetup::Duplex::OneSided; break;
    case QPrinter::DuplexLongSide: setup.duplex = PrinterSetup::Duplex::LongEdge; break;
    case QPrinter::DuplexShortSide: setup.duplex = PrinterSetup::Duplex::ShortEdge; break;
    case QPrinter::DuplexAuto: setup.duplex = PrinterSetup::Duplex::PrinterDefault; break;
  }
  setup.options = OptionsOf(printer);
  return setup;
}

PageGeometry GeometryOf(const QPrinter& printer) {
  PageGeometry geometry;
  geometry.dpiX = printer.resolution();
  geometry.dpiY = printer.resolution();
  // The whole sheet in dots, with the orientation already applied: landscape swaps width and
  // height.
  const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
  geometry.paper = SIZE{paper.width(), paper.height()};
  const QMarginsF margins = printer.pageLayout().minimumMargins();
  // At 600 dpi a point is 600 / 72 = 8.33 dots, so margins of 18 points are 150 dots. On a sheet
  // 5000 dots wide the printable area then runs from 150 to 4850.
  const double toDots = printer.resolution() / 72.0;  // the margins are in points
  geometry.printable = RECT{static_cast<LONG>(margins.left() * toDots), static_cast<LONG>(margins.top() * toDots),
                            static_cast<LONG>(paper.width() - margins.right() * toDots),
                            static_cast<LONG>(paper.height() - margins.bottom() * toDots)};
  return geometry;
}

const char* SidesOf(PrinterSetup::Duplex duplex) {
  switch (duplex) {
    case PrinterSetup::Duplex::OneSided: return "one-sided";
    case PrinterSetup::Duplex::LongEdge: return "two-sided-long-edge";
    case PrinterSetup::Duplex::ShortEdge: return "two-sided-short-edge";
    case PrinterSetup::Duplex::PrinterDefault: return nullptr;
  }
  return nullptr;
}

// A job paints into a PDF file: the one the user named, or for a printer a temporary one that
// goes to the printer's queue only once the last page is done, so that a cancelled job never
// reaches the printer.
class Job final : public zen::toolkit::PrintJob {
 public:
  Job(std::unique_ptr<QPrinter> printer, PageGeometry geometry, PrinterSetup setup, QString title)
      : m_printer(std::move(printer)), m_surface(geometry), m_setup(std::move(setup)), m_title(std::move(title)) {}
  // A job dropped before Finish counts as cancelled. After Finish or Abort the painter is inactive
  // and nothing is left to do here.
  ~Job() override {
    if (m_painter.isActive()) Abort();
  }
  // Kept apart from the constructor because opening the output can fail; StartJob hands out the
  // job only when this succeeds.
  bool begin() {
    if (!m_painter.begin(m_printer.get())) return false;
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    return true;
  }
  zen::toolkit::PageSurface& Surface() override { return m_surface; }
  bool StartPage() override {
    if (!m_painter.isActive()) return false;
    // Beginning to paint already opens the first page, so a new one is asked for from the second
    // call on: the old count is 0 the first time and 1 the next.
    if (m_pages++ > 0 && !m_printer->newPage()) return false;
    m_surface.setPainter(&m_painter);
    return true;
  }
  bool EndPage() override {
    // Between pages the surface only measures, so text drawn outside a page goes nowhere.
    m_surface.setPainter(nullptr);
    return m_painter.isActive();
  }
  bool Finish() override {
    // Ending the painter completes the PDF, so it has to come before the file is sent.
    const bool written = m_painter.end();
    // A file the user named is the end product and stays. Only a printer's temporary file goes on
    // to the queue.
    if (!written || m_setup.outputFile.empty() == false) return written;
    const bool queued = SendToPrinter();
    // cupsPrintFile has passed on the file's contents by the time it returns, so the temporary
    // copy can go whether or not queuing worked.
    QFile::remove(m_printer->outputFileName());
    return queued;
  }
  void Abort() override {
    m_painter.end();
    // Neither a file cut short nor a part of the job is of use to anyone.
    QFile::remove(m_printer->outputFileName());
  }

 private:
  bool SendToPrinter() const {
    cups_option_t* options = nullptr;
    int count = 0;
    const std::string copies = std::to_string(std::max(1, m_setup.copies));
    count = cupsAddOption("copies", copies.c_str(), count, &options);
    count = cupsAddOption("collate", m_setup.collate ? "true" : "false", count, &options);
    // The pages are drawn for the paper and orientation chosen; the printer is told the paper.
    if (!m_setup.paper.empty()) count = cupsAddOption("media", m_setup.paper.c_str(), count, &options);
    if (const char* sides = SidesOf(m_setup.duplex)) count = cupsAddOption("sides", sides, count, &options);
    for (const auto& [name, value] : m_setup.options) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const QByteArray file = QFile::encodeName(m_printer->outputFileName());
    const int id = cupsPrintFile(m_setup.printer.c_str(), file.constData(), m_title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    return id > 0;
  }

  std::unique_ptr<QPrinter> m_printer;
  PageSurface m_surface;
  PrinterSetup m_setup;
  QString m_title;
  QPainter m_painter;
  int m_pages = 0;
};

class MeasuringSurface final : public zen::toolkit::PageSurface {
 public:
  explicit MeasuringSurface(const PageGeometry& geometry) : m_surface(geometry) {}
  PageGeometry Geometry() const override { return m_surface.Geometry(); }
  int TextWidth(const CHARFORMAT& format, std::string_view utf8) override { return m_surface.TextWidth(format, utf8); }
  int LineHeight(const CHARFORMAT& format) override { return m_surface.LineHeight(format); }
  int Ascent(const CHARFORMAT& format) override { return m_surface.Ascent(format); }
  void DrawText(int, int, const CHARFORMAT&, std::string_view) override {}

 private:
  zen::qt::PageSurface m_surface;
};

// Margins in twips (20 to the point) as the points of a page layout.
QMarginsF PointsFrom(const RECT& twips) {
  return QMarginsF(twips.left / 20.0, twips.top / 20.0, twips.right / 20.0, twips.bottom / 20.0);
}

// Printer setup: the printer from the system's list, then its paper and orientation on a page
// that shows the margins printing uses; those are the program's, so they are shown, not
// offered. Without a printer, the list holds what printing then does, the PDF file the print
// dialog offers, and says that there is no printer.
class SetupDialog final : public QDialog {
 public:
  SetupDialog(QWidget* parent, const PrinterSetup& setup, std::optional<RECT> margins)
      : QDialog(parent), m_setup(setup), m_margins(margins) {
    setWindowTitle(QString::fromUtf8("ﾌﾟﾘﾝﾀの設定"));
    auto* form = new QFormLayout(this);
    m_printers = new QComboBox(this);
    const QStringList names = QPrinterInfo::availablePrinterNames();
    for (const QString& name : names) m_printers->addItem(name, name);
    if (names.isEmpty()) m_printers->addItem(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"), QString());
    const int current = m_printers->findData(QString::fromStdString(setup.printer));
    if (current >= 0) m_printers->setCurrentIndex(current);
    form->addRow(QString::fromUtf8("ﾌﾟﾘﾝﾀ名(&N):"), m_printers);
    if (names.isEmpty()) {
      auto* none = new QLabel(QString::fromUtf8("ﾌﾟﾘﾝﾀがありません。印刷は PDF ﾌｧｲﾙに出力します。"), this);
      none->setObjectName(QStringLiteral("noPrinter"));
      form->addRow(QString(), none);
    }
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
    setup.printer = m_printers->currentData().toString().toStdString();
    return setup;
  }

 private:
  void choosePaper() {
    QPrinter printer(QPrinter::HighResolution);
    PrinterSetup setup = result();
    Apply(printer, setup);
    if (m_margins) printer.setPageMargins(PointsFrom(*m_margins), QPageLayout::Point);
    QPageSetupDialog dialog(&printer, this);
    if (auto* top = dialog.findChild<QWidget*>(QStringLiteral("topMargin"))) {
      QWidget* margins = top->parentWidget();
      margins->setEnabled(false);
      margins->setVisible(m_margins.has_value());
    }
    if (dialog.exec() != QDialog::Accepted) return;
    m_setup.paper = printer.pageLayout().pageSize().key().toStdString();
    m_setup.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  }

  PrinterSetup m_setup;
  std::optional<RECT> m_margins;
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
    // With no default printer the first one listed is used, and its paper is left open, so Apply
    // keeps that printer's own size.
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
  // The PDF file offered is the document's, in its folder (Qt would offer one in the home
  // folder or the working directory).
  if (!request.pdfFile.empty() && request.setup.outputFile.empty()) {
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
      file->setText(QFile::decodeName(QByteArray::fromStdString(request.pdfFile)));
    }
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  zen::toolkit::PrintDialogResult result;
  result.setup = SetupOf(printer);
  if (printer.printRange() == QPrinter::PageRange) {
    result.fromPage = printer.fromPage();
    result.toPage = printer.toPage();
  }
  return result;
}

std::optional<PrinterSetup> PrintSupport::PrinterSetupDialog(const zen::toolkit::PrinterSetupRequest& request) {
  SetupDialog dialog(m_toolkit.widgetOf(request.owner), request.setup, request.marginsTwips);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.result();
}

std::unique_ptr<zen::toolkit::PrintJob> PrintSupport::StartJob(const PrinterSetup& setup, std::string_view documentName) {
  PrinterSetup target = setup;
  if (target.outputFile.empty()) {
    // A printer: it must exist; its paper and resolution shape a temporary PDF file.
    if (target.printer.empty() || !QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(target.printer))) {
      return nullptr;
    }
  }
  // Two printer objects are needed: this one stands for the real target and tells its resolution
  // and page layout, while the second writes the PDF with those same values. The pages thus match
  // the target's dots although no printer is painted on directly.
  QPrinter shape(QPrinter::HighResolution);
  Apply(shape, target);
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setFullPage(true);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(shape.resolution());
  printer->setPageLayout(shape.pageLayout());
  printer->setDocName(fromCp932(documentName));
  if (target.outputFile.empty()) {
    // Opening the temporary file reserves a unique name. The object closes it at the end of this
    // block, and the file stays on disk for the painter to overwrite.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("zendrile-print-XXXXXX.pdf")));
    if (!file.open()) return nullptr;
    file.setAutoRemove(false);  // the job removes it
    printer->setOutputFileName(file.fileName());
  } else {
    printer->setOutputFileName(fromCp932(target.outputFile));
  }
  // Taken from the target, not from the PDF writer, because the margins a printer cannot reach are
  // known there.
  const PageGeometry geometry = GeometryOf(shape);
  auto job = std::make_unique<Job>(std::move(printer), geometry, target, fromCp932(documentName));
  // This opens the output file, so a path that cannot be written shows up here as a null job,
  // before any page is drawn.
  if (!job->begin()) return nullptr;
  return job;
}

std::unique_ptr<zen::toolkit::PageSurface> PrintSupport::MeasuringSurface(const PrinterSetup& setup) {
  QPrinter printer(QPrinter::HighResolution);
  Apply(printer, setup);
  // The geometry is copied into the surface, so the printer object may go. It is derived as in
  // StartJob, so line and page breaks measured here hold for a job with the same setup.
  return std::make_unique<zen::qt::MeasuringSurface>(GeometryOf(printer));
}

}  // namespace zen::qt
