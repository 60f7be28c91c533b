// What the desktop session tells the program, as the toolkit's session sink reports it: the
// application object listens (CWinApp installs itself in the framework's session). Without a
// listener the requests are dropped, an end of the session is let through, and the end
// itself changes nothing.
#pragma once

namespace zen::toolkit {
struct OpenRequest;
}

namespace zen::window {

class DesktopEvents {
 public:
  virtual ~DesktopEvents() = default;
  // Files handed over by a later start of the program.
  virtual void OnOpenFromAnotherStart(const toolkit::OpenRequest& request) = 0;
  // The program came to the front (or went behind another program's window).
  virtual void OnAppActivate(bool active) = 0;
  // The session is about to end: TRUE lets it (everything is saved, or kept for the next start).
  virtual bool OnQueryEndSession(bool interactive) = 0;
  // The session ends now.
  virtual void OnEndSession() = 0;
};

void SetDesktopEvents(DesktopEvents* listener);

}  // namespace zen::window
