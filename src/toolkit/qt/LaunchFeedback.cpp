#include "toolkit/qt/LaunchFeedback.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <QInputEvent>
#include <QTimer>

#include "toolkit/qt/X11Display.h"

namespace zen::qt {
namespace {

// How long a launch stays announced when its program does not end it (one that does not
// take part in startup notification, or that never shows a window).
constexpr int kLaunchTimeoutMs = 20000;

// A value of a message, quoted, with its quotes and backslashes escaped.
std::string Quoted(std::string_view value) {
  std::string quoted = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The launch's name as a part of its id, which holds no blanks or quotes.
std::string IdPart(std::string_view name) {
  std::string part;
  for (const char c : name) part += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
  return part;
}

std::string HostName() {
  char host[256] = {};
  return ::gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string("localhost");
}

}  // namespace

LaunchFeedback::~LaunchFeedback() {
  Display* display = x11Display();
  if (display && m_window) XDestroyWindow(display, m_window);
}

void LaunchFeedback::noteInput(const QInputEvent& event) {
  // Qt gives an X event's own time, in milliseconds of the server's clock.
  if (event.timestamp() != 0) m_lastInput = static_cast<unsigned long>(event.timestamp());
}

std::string LaunchFeedback::begin(std::string_view name) {
  Display* display = x11Display();
  if (!display) return {};
  const std::string id = "zendrile-" + std::to_string(::getpid()) + "-" + IdPart(HostName()) + "-" + IdPart(name) + "-" +
                         std::to_string(m_sequence++) + "_TIME" + std::to_string(m_lastInput);
  if (!send("new: ID=" + Quoted(id) + " NAME=" + Quoted(name) + " SCREEN=" + std::to_string(DefaultScreen(display)))) {
    return {};
  }
  m_announced.insert(id);
  QTimer::singleShot(kLaunchTimeoutMs, &m_timers, [this, id] { end(id); });
  return id;
}

void LaunchFeedback::end(const std::string& id) {
  if (m_announced.erase(id) != 0) send("remove: ID=" + Quoted(id));
}

// A message goes to the root window in pieces of 20 bytes, the first marked as the beginning,
// the last ending with a nul byte.
bool LaunchFeedback::send(const std::string& message) {
  Display* display = x11Display();
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  if (!m_window) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    m_window = XCreateWindow(display, root, -100, -100, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                             CWOverrideRedirect, &attributes);
  }
  const Atom first = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  const std::string bytes = message + '\0';
  for (std::size_t at = 0; at < bytes.size(); at += 20) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = m_window;
    event.xclient.message_type = at == 0 ? first : more;
    event.xclient.format = 8;
    std::memcpy(event.xclient.data.b, bytes.data() + at, std::min<std::size_t>(20, bytes.size() - at));
    XSendEvent(display, root, False, PropertyChangeMask, &event);
  }
  XFlush(display);
  return true;
}

}  // namespace zen::qt
