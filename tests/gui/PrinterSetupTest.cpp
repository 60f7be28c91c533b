// Printer setup on Qt as the user meets it: without a printer the list holds what printing
// does instead (a PDF file, as the print dialog offers) and says that there is no printer;
// the paper's page shows the margins that printing uses, half an inch, and offers no others.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include "GuiFixture.h"

namespace zen::gui_test {
namespace {

// Runs printer setup; inside it, look(dialog) and then the dialog is answered OK.
std::optional<zen::toolkit::PrinterSetup> RunSetup(const std::optional<RECT>& margins,
                                                   const std::function<void(QDialog&)>& look) {
  QTimer::singleShot(50, [look] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    look(*dialog);
    dialog->accept();
  });
  zen::toolkit::PrinterSetupRequest request;
  request.marginsTwips = margins;
  return Toolkit().Printing()->PrinterSetupDialog(request);
}

// What the paper's page shows of the margins.
struct MarginsShown {
  bool found = false;
  bool visible = false;
  bool changeable = true;
  double top = 0;
  QString unit;
};

MarginsShown PaperPage(const std::optional<RECT>& margins) {
  MarginsShown shown;
  RunSetup(margins, [&shown](QDialog& setup) {
    QTimer::singleShot(50, [&shown] {
      auto* page = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
      if (!page) return;
      if (auto* top = page->findChild<QDoubleSpinBox*>(QStringLiteral("topMargin"))) {
        shown.found = true;
        shown.visible = top->isVisibleTo(page);
        shown.changeable = top->isEnabled();
        shown.top = top->value();
        shown.unit = top->suffix();
      }
      page->reject();
    });
    for (auto* button : setup.findChildren<QPushButton*>()) {
      if (button->text() == u"用紙と向き(&P)..."_qs) button->click();
    }
  });
  return shown;
}

using PrinterSetup = GuiTest;

TEST_F(PrinterSetup, WithoutAPrinterTheListHoldsThePdfFileAndSaysThereIsNoPrinter) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  QStringList entries;
  QString note;
  const auto chosen = RunSetup(std::nullopt, [&](QDialog& dialog) {
    if (auto* list = dialog.findChild<QComboBox*>()) {
      for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    }
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("noPrinter")); label && label->isVisibleTo(&dialog)) {
      note = label->text();
    }
  });
  EXPECT_EQ(entries, QStringList{QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")});
  EXPECT_TRUE(note.contains(u"ﾌﾟﾘﾝﾀがありません"_qs)) << note.toStdString();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->printer, "") << "no printer: the print dialog offers the file";
}

TEST_F(PrinterSetup, ThePaperShowsTheMarginsPrintingUsesAndOffersNoOthers) {
  const MarginsShown half = PaperPage(RECT{720, 720, 720, 720});
  ASSERT_TRUE(half.found);
  EXPECT_TRUE(half.visible);
  EXPECT_FALSE(half.changeable);
  if (half.unit.contains(u"mm"_qs)) {
    EXPECT_NEAR(half.top, 12.7, 0.01);
  } else {
    EXPECT_NEAR(half.top, 0.5, 0.01) << half.unit.toStdString();
  }
  // With no view to say, no margins are shown at all.
  const MarginsShown none = PaperPage(std::nullopt);
  ASSERT_TRUE(none.found);
  EXPECT_FALSE(none.visible);
}

}  // namespace
}  // namespace zen::gui_test
