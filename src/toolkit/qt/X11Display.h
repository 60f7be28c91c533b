// The X display the application runs on, through Qt's native interface; null elsewhere (the
// offscreen platform, Wayland).
#pragma once

#include <QGuiApplication>

#include <X11/Xlib.h>

namespace zen::qt {

inline Display* x11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

}  // namespace zen::qt
