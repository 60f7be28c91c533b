#include "toolkit/qt/LockKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/XKBlib.h>

#include "toolkit/qt/X11Display.h"
// X's event codes of these names would hide QEvent's.
#undef KeyPress
#undef KeyRelease

namespace zen::qt {
namespace {

std::optional<bool> indicator(Display* display, const char* name) {
  // True asks only for an atom that exists already, so a name the server does not know gives
  // "unknown" and creates nothing.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return std::nullopt;
  Bool on = False;
  int index = 0;
  if (!XkbGetNamedIndicator(display, atom, &index, &on, nullptr, nullptr)) return std::nullopt;
  return on == True;
}

bool operator!=(const zen::toolkit::LockState& a, const zen::toolkit::LockState& b) {
  return a.caps != b.caps || a.num != b.num || a.scroll != b.scroll || a.kana != b.kana;
}

}  // namespace

LockKeys::LockKeys(std::function<void()> changed, Source source) : m_changed(std::move(changed)) {
  Display* display = source == Source::Platform ? x11Display() : nullptr;
  if (!display) {
    m_fromKeyEvents =
        source == Source::KeyEvents || QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return;
  }
  int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) {
    m_xkbEventBase = eventBase;
    XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
    XFlush(display);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  refresh();
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) refresh();
  });
}

LockKeys::~LockKeys() {
  // An event base of 0 or more is the sign that the constructor installed the filter.
  if (m_xkbEventBase >= 0 && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void LockKeys::update(const zen::toolkit::LockState& state) {
  if (state != m_state) {
    m_state = state;
    if (m_changed) m_changed();
  }
}

void LockKeys::refresh() {
  m_refreshQueued = false;
  Display* display = m_fromKeyEvents ? nullptr : x11Display();
  if (!display) return;
  zen::toolkit::LockState state;
  state.caps = indicator(display, "Caps Lock");
  state.num = indicator(display, "Num Lock");
  state.scroll = indicator(display, "Scroll Lock");
  state.kana = indicator(display, "Kana");
  update(state);
}

void LockKeys::keyEvent(const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return;
  if (!m_fromKeyEvents) {
    if (isLockKey(event.key())) refresh();
    return;
  }
  if (event.isAutoRepeat()) return;
  zen::toolkit::LockState state = m_state;
  state.caps = fromModifiers(m_caps, event);
  state.num = fromModifiers(m_num, event);
  update(state);
}

bool LockKeys::fromModifiers(ModifierLock& lock, const QKeyEvent& event) {
  const bool on = (event.nativeModifiers() & lock.mask) != 0;
  if (event.key() != lock.key) return on;
  // The lock key's own events carry the modifiers from before its press took effect (its
  // release, those of the press: the lock still held down), so its press toggles the state
  // that the press showed. An event seen twice (passed on to a parent widget) counts once.
  if (event.type() == QEvent::KeyPress) {
    lock.atPress = on;
    return on;
  }
  return lock.atPress ? !*lock.atPress : on;
}

bool LockKeys::isLockKey(int key) {
  switch (key) {
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Kana_Lock:
    case Qt::Key_Kana_Shift:
    case Qt::Key_Hiragana_Katakana:
      return true;
    default:
      return false;
  }
}

bool LockKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  // An XKB event carries the extension's event number in its first byte (the top bit tells
  // whether it was sent by a client) and its XKB kind in the second.
  if (eventType != "xcb_generic_event_t" || !message) return false;
  const auto* bytes = static_cast<const unsigned char*>(message);
  if ((bytes[0] & 0x7F) != m_xkbEventBase || bytes[1] != XkbIndicatorStateNotify) return false;
  // A burst of notifications leads to one queued refresh, and the server is not queried from
  // inside the event filter.
  if (!m_refreshQueued) {
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &LockKeys::refresh, Qt::QueuedConnection);
  }
  // The event is only watched; Qt still handles it.
  return false;
}

}  // namespace zen::qt
