// The toolkit's session sink: the desktop session's events go to the application's listener.
#include "framework/toolkit/Session.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Fault.h"
#include "framework/window/SessionEvents.h"

namespace zen::window {
namespace {
// One pointer for the whole process, not a Session part, so opening or closing a Session leaves it
// in place. While it is null, events are dropped.
SessionEvents* g_listener = nullptr;
}

// Replaces the earlier listener; null disconnects it. The pointer is not owned, so a listener must
// be unset here before it is destroyed.
void SetSessionEvents(SessionEvents* listener) { g_listener = listener; }

}  // namespace zen::window

namespace zen::toolkit::sink {

using window::g_listener;

void OpenFromAnotherStart(const OpenRequest& request) {
  if (g_listener) window::RunGuarded([&] { g_listener->OnOpenFromAnotherStart(request); });
}

void AppActivate(bool active) {
  if (g_listener) window::RunGuarded([&] { g_listener->OnAppActivate(active); });
}

bool QueryEndSession(bool interactive) {
  // With no listener nobody can object, so the answer is yes.
  if (!g_listener) return true;
  return window::RunGuarded([&] { return g_listener->OnQueryEndSession(interactive); }, true);
}

void EndSession() {
  if (g_listener) window::RunGuarded([&] { g_listener->OnEndSession(); });
}

}  // namespace zen::toolkit::sink
