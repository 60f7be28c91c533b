// The toolkit's desktop-session sink: the session's events go to the application's listener,
// which the framework's session keeps.
#include "framework/toolkit/Session.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/DesktopEvents.h"
#include "framework/window/Fault.h"
#include "framework/window/Session.h"

namespace zen::window {
namespace {

// Kept as a session part, so the setter and the sink functions below all read the same pointer;
// null means nobody listens.
struct DesktopListener {
  DesktopEvents* listener = nullptr;
};

DesktopEvents* Listener() { return SessionPart<DesktopListener>().listener; }

}  // namespace

void SetDesktopEvents(DesktopEvents* listener) { SessionPart<DesktopListener>().listener = listener; }

}  // namespace zen::window

namespace zen::toolkit::sink {

using window::Listener;

void OpenFromAnotherStart(const OpenRequest& request) {
  // Guarded apart from the listener call, so that a failure in the put-off work is reported and
  // the request still reaches the listener.
  window::RunGuarded([] { window::BeforeInput(); });
  if (auto* listener = Listener()) window::RunGuarded([&] { listener->OnOpenFromAnotherStart(request); });
}

// Activation is not input, so unlike its neighbours it does not run BeforeInput first.
void AppActivate(bool active) {
  if (auto* listener = Listener()) window::RunGuarded([&] { listener->OnAppActivate(active); });
}

bool QueryEndSession(bool interactive) {
  window::RunGuarded([] { window::BeforeInput(); });
  auto* listener = Listener();
  if (!listener) return true;
  // The fallback is true: a listener that throws has its failure reported, and the session may
  // still end.
  return window::RunGuarded([&] { return listener->OnQueryEndSession(interactive); }, true);
}

void EndSession() {
  window::RunGuarded([] { window::BeforeInput(); });
  if (auto* listener = Listener()) window::RunGuarded([&] { listener->OnEndSession(); });
}

}  // namespace zen::toolkit::sink
