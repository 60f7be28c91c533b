// Watches one peer's widget and turns what happens to it into sink calls. It knows only the
// window's handle and finds the peer again for every event, so it stays harmless while a
// dead peer's widget waits for deletion.
#pragma once

#include <QObject>

#include "framework/base/Constants.h"

namespace zen::qt {

class QtToolkit;

class EventWatcher final : public QObject {
 public:
  enum Feature {
    Geometry = 0x1,
    CloseBox = 0x2,
    Focus = 0x4,
    Activation = 0x8,
    Keys = 0x10,   // key presses go to the framework first; Native ones reach the widget
    Drops = 0x20,  // files dropped from a file manager
  };
  EventWatcher(QtToolkit& toolkit, HWND hwnd, QWidget* widget, int features);

  void detach() { m_hwnd = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool key(QEvent* event);
  bool drop(QEvent* event);

  QtToolkit& m_toolkit;
  HWND m_hwnd;
  QWidget* m_widget;
  int m_features;
};

}  // namespace zen::qt
