// Painting an editing window full of Japanese text, offscreen: the CPU time of N full repaints
// of the window (text with tabs, two formats and a selection), beside the same lines drawn by
// QPainter alone in the same run (each line's text in one call, in the window's font, into an
// image of the window's size).
//   paint_bench [REPAINTS]
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMainWindow>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>

#include "Tools.h"
#include "framework/base/CString.h"
#include "framework/docview/FrameWnd.h"
#include "framework/editmodel/EditModel.h"
#include "framework/richedit/RichEditView.h"
#include "res/ZendrileResources.h"
#include "toolkit/qt/EditView.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <typename Work>
double Cpu(Work work) {
  const double start = CpuSeconds();
  work();
  return CpuSeconds() - start;
}

// Lines of Japanese prose with ASCII words and tabs among them, CR LF between them.
std::string JapaneseText(int lines) {
  const char* words[] = {"日本語の", "テキストを", "表示して", "編集する", "ソフトウェア", "です。", "abc", "123",
                         "\t", "漢字と", "ひらがな、", "カタカナ", "ｶﾀｶﾅ", "（括弧）", "「かぎ」"};
  std::string text;
  unsigned seed = 12345;
  for (int i = 0; i < lines; ++i) {
    const int count = 8 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 12;
    for (int w = 0; w < count; ++w) {
      seed = seed * 1103515245u + 12345u;
      text += CString::FromUtf8(words[(seed >> 16) % std::size(words)]).str();
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int repaints = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  zen::qt::QtToolkit toolkit;
  zen::toolkit::Install(&toolkit);
  zen::res::SetTable(ZendrileResources());

  CFrameWnd frame;
  frame.Create(nullptr, "Zendrile", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 800));
  CRichEditView view;
  view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 760), &frame, AFX_IDW_PANE_FIRST);
  view.OnInitialUpdate();
  dynamic_cast<QMainWindow*>(toolkit.widgetOf(frame.m_hWnd))->show();
  auto* editor = dynamic_cast<zen::qt::EditView*>(toolkit.widgetOf(view.m_hWnd));
  const std::string text = JapaneseText(2000);
  view.SetWindowText(text.c_str());
  CHARFORMAT cf{};
  cf.dwMask = CFM_FACE | CFM_SIZE;
  cf.yHeight = 240;
  std::strcpy(cf.szFaceName, CString::FromUtf8("ＭＳ ゴシック").str().c_str());
  view.GetRichEditCtrl().SetDefaultCharFormat(cf);
  CHARFORMAT red{};
  red.dwMask = CFM_COLOR | CFM_BOLD;
  red.dwEffects = CFE_BOLD;
  red.crTextColor = RGB(200, 0, 0);
  view.GetRichEditCtrl().SetSel(300, 900);
  view.GetRichEditCtrl().SetSelectionCharFormat(red);
  view.GetRichEditCtrl().SetSel(500, 1400);  // a selection over several lines
  for (int i = 0; i < 20; ++i) qapp.processEvents();

  QWidget* area = editor->viewport();
  const auto paint = [&] {
    for (int i = 0; i < repaints; ++i) area->repaint();
  };
  // The same lines drawn by QPainter alone, a line's text in one call.
  const zen::edit::EditModel& model = view.GetRichEditCtrl().GetModel();
  const QFont font = zen::qt::fontFromSpec(zen::toolkit::FontSpecOf(model.GetDefaultCharFormat()));
  const int lineHeight = QFontMetrics(font).lineSpacing();
  std::vector<QString> lines;
  for (int line = model.FirstVisibleLine(); line < model.ShownLineCount() && static_cast<int>(lines.size()) * lineHeight < area->height(); ++line) {
    lines.push_back(zen::qt::fromCp932(model.GetDisplayLineText(line)));
  }
  QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
  const auto reference = [&] {
    for (int i = 0; i < repaints; ++i) {
      QPainter painter(&image);
      painter.fillRect(image.rect(), Qt::white);
      painter.setFont(font);
      painter.setPen(Qt::black);
      int y = QFontMetrics(font).ascent();
      for (const QString& line : lines) {
        painter.drawText(QPoint(0, y), line);
        y += lineHeight;
      }
    }
  };
  paint();
  reference();
  // Rounds of each in turn, the least of each counted.
  double ours = 1e300;
  double drawn = 1e300;
  for (int round = 0; round < 5; ++round) {
    ours = std::min(ours, Cpu(paint));
    drawn = std::min(drawn, Cpu(reference));
  }
  const std::string what = std::to_string(repaints) + " repaints of " + std::to_string(lines.size()) + " lines, CPU";
  bench::PrintRatio("paint_japanese (" + what + ", beside QPainter drawing each line's text)", ours, drawn);
  view.DestroyWindow();
  frame.DestroyWindow();
  zen::toolkit::Install(nullptr);
  return 0;
}
