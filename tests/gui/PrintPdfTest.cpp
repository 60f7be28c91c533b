// Printing into a PDF file through Qt's printer: the editing view's print steps, the page
// rendering and the Qt page surface together. The file's text (pdftotext) is the document's,
// line by line and in order over several pages, and its fonts (pdffonts) are those the
// substitute face "ＭＳ ゴシック" resolves to, not the view's own face.
#include <QFont>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>

#include "GuiFixture.h"
#include "editor/ZendrileView.h"
#include "framework/base/CString.h"
#include "framework/print/PrintSequence.h"
#include "state/ModuleDir.h"
#include "toolkit/qt/Fonts.h"

namespace zen::gui_test {
namespace {

QString Output(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintPdf : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty()) {
      GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts) is not installed";
    }
    ASSERT_TRUE(dir.isValid());
    SetModuleDirOverride(CString(dir.path().toStdString()));
    ASSERT_TRUE(frame.CreateEx(0, ZEN_WC_MAINFRAME, "Zendrile", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                               nullptr, 0));
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 560), &frame, AFX_IDW_PANE_FIRST));
    view.OnInitialUpdate();
    Settle();
  }
  void TearDown() override {
    zen::print::ForgetPrinter();
    if (view.GetSafeHwnd()) view.DestroyWindow();
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
    SetModuleDirOverride(CString());
    GuiTest::TearDown();
  }
  // The whole text in a face of its own, 10 points, as the font command leaves it.
  void SetFace(const char* face) {
    CHARFORMAT cf;
    view.GetRichEditCtrl().GetDefaultCharFormat(cf);
    cf.dwMask = CFM_FACE | CFM_SIZE;
    std::strncpy(cf.szFaceName, face, LF_FACESIZE - 1);
    cf.yHeight = 200;
    view.GetRichEditCtrl().SetDefaultCharFormat(cf);
  }

  QTemporaryDir dir;
  CWnd frame;
  CZendrileView view;
};

TEST_F(PrintPdf, TheFileHoldsTheTextPageByPageInTheSubstituteFace) {
  // Lines with Japanese text, enough for several pages.
  std::string text;
  QStringList expected;
  for (int i = 0; i < 150; ++i) {
    const QString line = QStringLiteral("%1 行目 日本語のテキスト").arg(i, 3, 10, QLatin1Char('0'));
    expected << line;
    if (i > 0) text += "\r\n";
    text += CString::FromUtf8(line.toStdString()).str();
  }
  view.SetWindowText(text.c_str());
  SetFace("DejaVu Serif");
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  zen::toolkit::PrinterSetup setup;
  setup.outputFile = CString::FromUtf8(pdf.toStdString()).str();
  setup.paper = "A4";
  zen::print::KeepPrinter(setup);

  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);

  ASSERT_TRUE(QFile::exists(pdf));
  const QString info = Output(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
  const int pageCount = pages.captured(1).toInt();
  ASSERT_GE(pageCount, 2);
  QStringList printed;
  for (int page = 1; page <= pageCount; ++page) {
    const QString pageText = Output(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                              QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : pageText.split(QLatin1Char('\n'))) {
      const QString trimmed = line.trimmed().remove(QLatin1Char('\f'));
      if (!trimmed.isEmpty()) lines << trimmed;
    }
    EXPECT_FALSE(lines.isEmpty()) << "page " << page;
    printed << lines;
  }
  EXPECT_EQ(printed.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

  const QString fonts = Output(QStringLiteral("pdffonts"), {pdf});
  const QString substitute = QFontInfo(zen::qt::fontFromSpec({CString::FromUtf8("ＭＳ ゴシック").str()})).family();
  EXPECT_TRUE(fonts.contains(QString(substitute).remove(QLatin1Char(' ')), Qt::CaseInsensitive))
      << fonts.toStdString() << " lacks " << substitute.toStdString();
  EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVuSerif"), Qt::CaseInsensitive)) << fonts.toStdString();

  // The view shows its own face again.
  CHARFORMAT cf;
  view.GetRichEditCtrl().GetDefaultCharFormat(cf);
  EXPECT_STREQ(cf.szFaceName, "DejaVu Serif");
}

// The paper and orientation of the setup shape the pages of the file.
struct PaperCase {
  const char* name;
  const char* paper;
  bool landscape;
  const char* pageSize;  // as pdfinfo reports it, in points
};

class PrintPaper : public PrintPdf, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PrintPaper, PagesHaveThePaperOfTheSetup) {
  const PaperCase& c = GetParam();
  view.SetWindowText("abc");
  const QString pdf = dir.filePath(QStringLiteral("paper.pdf"));
  zen::toolkit::PrinterSetup setup;
  setup.outputFile = CString::FromUtf8(pdf.toStdString()).str();
  setup.paper = c.paper;
  setup.landscape = c.landscape;
  zen::print::KeepPrinter(setup);
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
  const QString info = Output(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QString::fromUtf8(c.pageSize))) << info.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintPaper,
                         ::testing::Values(PaperCase{"A4", "A4", false, "595 x 842 pts"},
                                           PaperCase{"A4Landscape", "A4", true, "842 x 595 pts"},
                                           PaperCase{"Letter", "Letter", false, "612 x 792 pts"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zen::gui_test
