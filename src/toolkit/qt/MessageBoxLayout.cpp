#include "toolkit/qt/MessageBoxLayout.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

namespace zen::qt {
namespace {

const char* const kFittedProperty = "zenFitted";

// Breaking after these reads well in Japanese and in English; a slash is the place in a path.
bool breaksAfter(QChar c) { return QStringLiteral("、。，．,.!?！？）)」』】]").contains(c); }

QRect workArea(const QWidget& widget) {
  QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The widest the box may grow. Qt's message box wraps its text anywhere once it would be
// wider than its own limit (the screen less 480 pixels, at most 1000; the whole screen when
// it is 1024 pixels or less); the box stays within that and within three quarters of the screen.
int widestBox(const QWidget& box) {
  const int screen = workArea(box).width();
  const int qtLimit = screen <= 1024 ? screen : std::min(screen - 480, 1000);
  return std::min(qtLimit, screen * 3 / 4);
}

// What a window manager's title bar needs besides the title: its icon and buttons.
int titleBarRoom(const QFontMetrics& title) { return 8 * title.height(); }

// The title in the bold and somewhat larger face that title bars use.
int titleWidth(const QMessageBox& box) {
  QFont font = box.font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.25);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(box.windowTitle()) + titleBarRoom(metrics);
}

// Where a line that is too wide breaks: the length of its first part.
qsizetype breakPoint(const QString& line, const QFontMetrics& metrics, int maxWidth) {
  qsizetype fits = 1;
  while (fits < line.size() && metrics.horizontalAdvance(line.left(fits + 1)) <= maxWidth) ++fits;
  if (fits < line.size() && line[fits - 1].isHighSurrogate()) --fits;
  qsizetype slash = 0;
  for (qsizetype i = fits; i > 0; --i) {
    const QChar c = line[i - 1];
    if (breaksAfter(c) || c.isSpace()) return i;
    if (c == QLatin1Char('/') && slash == 0) slash = i;
  }
  return slash > 0 ? slash : std::max<qsizetype>(1, fits);
}

}  // namespace

QString breakLongLines(const QString& text, const QFontMetrics& metrics, int maxWidth) {
  QStringList out;
  for (QString line : text.split(QLatin1Char('\n'))) {
    while (metrics.horizontalAdvance(line) > maxWidth && line.size() > 1) {
      const qsizetype at = breakPoint(line, metrics, maxWidth);
      out << line.left(at).trimmed();
      line = line.mid(at).trimmed();
    }
    out << line;
  }
  return out.join(QLatin1Char('\n'));
}

void fitMessageBox(QMessageBox& box) {
  if (box.property(kFittedProperty).toBool()) return;
  box.setProperty(kFittedProperty, true);
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!grid || !label) return;
  const int widest = widestBox(box);
  // The text's lines, broken only where the box could not hold them.
  label->setWordWrap(false);
  grid->activate();
  const int besideText = grid->totalMinimumSize().width() - label->minimumSizeHint().width();
  const QFontMetrics metrics(label->font());
  const QString text = breakLongLines(box.text(), metrics, widest - besideText);
  if (text != box.text()) box.setText(text);
  label->setWordWrap(false);
  grid->activate();
  // A little more than the lines need, so that none of them wraps at the last character.
  const int forText = grid->totalMinimumSize().width() + 2 * metrics.averageCharWidth();
  const int width = std::min(widest, std::max(forText, titleWidth(box)));
  // Beside the buttons, across the box, so that it adds no height.
  int row = grid->rowCount();
  if (auto* buttons = box.findChild<QWidget*>(QStringLiteral("qt_msgbox_buttonbox"))) {
    int column = 0, rowSpan = 0, columnSpan = 0;
    if (const int index = grid->indexOf(buttons); index >= 0) grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  }
  const QMargins margins = grid->contentsMargins();
  grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                row, 0, 1, grid->columnCount());
}

void centreMessageBox(QMessageBox& box, QWidget* owner) {
  QWidget* window = owner ? owner->window() : nullptr;
  const QRect around = window && window->isVisible() ? window->frameGeometry() : workArea(box);
  QRect placed(QPoint(0, 0), box.frameGeometry().size());
  placed.moveCenter(around.center());
  const QRect area = workArea(box);
  placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width())));
  placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height())));
  box.move(placed.topLeft());
}

bool MessageBoxFitter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* box = qobject_cast<QMessageBox*>(watched)) fitMessageBox(*box);
  }
  return false;
}

}  // namespace zen::qt
