// The launch context GIO is given when it starts a program: it names the display and hands
// GIO the startup-notification id of the launch, which GIO passes on to the program started
// (DESKTOP_STARTUP_ID for a program that declares StartupNotify, the platform data of a D-Bus
// activation). GIO's own context gives no id; the toolkit's (GTK's) is not ours to use.
#pragma once

#include <gio/gio.h>

#include <string>

namespace zen::shell {

// A new context (the caller owns the reference); an empty startupId gives none.
GAppLaunchContext* NewLaunchContext(const std::string& startupId);

// Whether GIO took the context's startup id for a program it started: it asks only for one
// that declares startup notification.
bool StartupIdTaken(GAppLaunchContext* context);

}  // namespace zen::shell
