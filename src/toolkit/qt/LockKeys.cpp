#include "toolkit/qt/LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace zen::qt {
namespace {

std::optional<bool> indicator(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return std::nullopt;
  Bool on = False;
  int index = 0;
  if (!XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr)) return std::nullopt;
  return on == True;
}

}  // namespace

zen::toolkit::LockState currentLockState() {
  zen::toolkit::LockState state;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return state;
  state.caps = indicator(display, "Caps Lock");
  state.num = indicator(display, "Num Lock");
  state.scroll = indicator(display, "Scroll Lock");
  state.kana = indicator(display, "Kana");
  return state;
}

}  // namespace zen::qt
