// What the helper zendrile-open does in its own process, through GIO: the file's type from
// its name (the MIME database's patterns), the desktop's default application for that type
// (the default-application lists of the user, the desktop and the system), a check of the
// application's Exec line, and the launch with a launch context: a program started on its own
// or, for an application that declares DBusActivatable, asked over the session bus.
#pragma once

#include "framework/shell/Opener.h"

namespace zen::shell {

OpenReport OpenInThisProcess(const OpenRequest& request);

}  // namespace zen::shell
