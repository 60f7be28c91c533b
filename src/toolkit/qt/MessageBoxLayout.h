// How message boxes are laid out on Qt, the program's own and those Qt's dialogs show (the
// file dialog's overwrite question): wide enough for the whole title in a window manager's
// title bar, each line of the text on a line of its own unless it cannot fit the screen,
// and then broken after a comma, a full stop or a blank rather than inside a word.
#pragma once

#include <QObject>
#include <QString>

class QFontMetrics;
class QMessageBox;
class QWidget;

namespace zen::qt {

// Makes room for the box's title and lines and breaks the lines too long for the screen.
// Run before the box is shown; running it again changes nothing.
void fitMessageBox(QMessageBox& box);

// The text with each line too wide for maxWidth pixels broken where it reads best: after the
// last comma, full stop, closing bracket or blank that fits, else after the last slash (a
// path), else after the last character that fits.
QString breakLongLines(const QString& text, const QFontMetrics& metrics, int maxWidth);

// Centres the box on its owner's window when that is shown, else on the screen's work
// area, where the main window comes once start-up is done.
void centreMessageBox(QMessageBox& box, QWidget* owner);

// Fits every message box of the application as it is about to show.
class MessageBoxFitter final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zen::qt
