// The print dialog on Qt and what reaches the print system: the PDF file it offers is the
// document's, in its folder; with a printer of a private CUPS scheduler (e2e_print_options.sh
// sets one up and names it in ZEN_TEST_CUPS_PRINTER), two-sided printing, the paper and the
// job's options chosen in the dialog are attributes of the scheduler's job, and the pages
// chosen are not: the program prints only those pages itself.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cups/cups.h>

#include <cstdlib>
#include <map>

#include "GuiFixture.h"
#include "framework/base/CharFormat.h"

namespace zen::gui_test {
namespace {

// Runs the print dialog; inside it, act(dialog) and then the dialog is answered with its
// Print button (or Cancel when act returns false).
std::optional<zen::toolkit::PrintDialogResult> RunPrintDialog(const zen::toolkit::PrintDialogRequest& request,
                                                               const std::function<bool(QDialog&)>& act) {
  QTimer::singleShot(50, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (act(*dialog)) {
      dialog->accept();
    } else {
      dialog->reject();
    }
  });
  return Toolkit().Printing()->PrintDialog(request);
}

TEST(PrintOptions, ThePdfFileOfferedIsNamedAfterTheDocumentInItsFolder) {
  zen::toolkit::PrintDialogRequest request;
  request.pdfFile = "/srv/texts/\xe3\x83\xa1\xe3\x83\xa2.pdf";  // "メモ.pdf"
  QString offered;
  RunPrintDialog(request, [&](QDialog& dialog) {
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) offered = file->text();
    return false;
  });
  EXPECT_EQ(offered.toStdString(), request.pdfFile);
}

// The attributes of a job of the scheduler, by name, as text.
std::map<std::string, std::string> JobAttributes(int job) {
  std::map<std::string, std::string> found;
  ipp_t* ask = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
  ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, ask, "/");
  for (ipp_attribute_t* a = answer ? ippFirstAttribute(answer) : nullptr; a; a = ippNextAttribute(answer)) {
    if (!ippGetName(a)) continue;
    char value[512];
    ippAttributeString(a, value, sizeof value);
    found[ippGetName(a)] = value;
  }
  ippDelete(answer);
  return found;
}

int LastJob(const char* printer) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer, 0, CUPS_WHICHJOBS_ALL);
  int last = 0;
  for (int i = 0; i < count; ++i) last = std::max(last, jobs[i].id);
  cupsFreeJobs(count, jobs);
  return last;
}

TEST(PrintOptions, TwoSidedThePaperAndTheJobsOptionsReachTheSchedulersJobButThePagesChosenDoNot) {
  const char* printer = std::getenv("ZEN_TEST_CUPS_PRINTER");
  if (!printer) GTEST_SKIP() << "needs a printer of a private CUPS scheduler (e2e_print_options.sh)";
  zen::toolkit::PrintDialogRequest request;
  request.setup.printer = printer;
  request.minPage = 1;
  request.maxPage = 3;
  bool found = false;
  const auto result = RunPrintDialog(request, [&](QDialog& dialog) {
    auto* longEdge = dialog.findChild<QRadioButton*>(QStringLiteral("duplexLong"));
    auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
    auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
    found = longEdge && longEdge->isEnabled() && range && from && to && properties;
    if (!found) return false;
    longEdge->setChecked(true);
    range->setChecked(true);
    from->setValue(2);
    to->setValue(2);
    // The printer's properties, with the job's options on a page of their own.
    QTimer::singleShot(50, [] {
      auto* props = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!props) return;
      if (auto* priority = props->findChild<QSpinBox*>(QStringLiteral("jobPrioritySpinBox"))) priority->setValue(42);
      if (auto* billing = props->findChild<QLineEdit*>(QStringLiteral("jobBillingLineEdit"))) billing->setText("zen-test");
      if (auto* paper = props->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
        for (int i = 0; i < paper->count(); ++i) {
          if (paper->itemText(i).startsWith(QLatin1String("A5"))) paper->setCurrentIndex(i);
        }
      }
      props->accept();
    });
    properties->click();
    return true;
  });
  ASSERT_TRUE(found) << "the dialog's two-sided choice, page range and properties";
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->fromPage, 2);
  EXPECT_EQ(result->toPage, 2);
  EXPECT_EQ(result->setup.duplex, zen::toolkit::PrinterSetup::Duplex::LongEdge);
  EXPECT_EQ(result->setup.paper, "A5");
  for (const auto& [name, value] : result->setup.options) EXPECT_NE(name, "page-ranges") << value;

  // The one page the program prints, as a job of that printer.
  const int before = LastJob(printer);
  auto job = Toolkit().Printing()->StartJob(result->setup, "memo.txt");
  ASSERT_NE(job, nullptr);
  ASSERT_TRUE(job->StartPage());
  CHARFORMAT format{};
  format.yHeight = 200;
  job->Surface().DrawText(600, 600, format, "page 2");
  ASSERT_TRUE(job->EndPage());
  ASSERT_TRUE(job->Finish());
  const int made = LastJob(printer);
  ASSERT_GT(made, before);
  const std::map<std::string, std::string> attributes = JobAttributes(made);
  ASSERT_FALSE(attributes.empty());
  auto value = [&](const char* name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? std::string("(none)") : it->second;
  };
  EXPECT_EQ(value("sides"), "two-sided-long-edge");
  EXPECT_NE(QString::fromStdString(value("media")).toLower().indexOf(QLatin1String("a5")), -1) << value("media");
  EXPECT_EQ(value("job-priority"), "42");
  EXPECT_EQ(value("job-billing"), "zen-test");
  EXPECT_EQ(value("page-ranges"), "(none)") << "the program printed page 2 alone already";
  EXPECT_EQ(value("job-name"), "memo.txt");
}

}  // namespace
}  // namespace zen::gui_test
