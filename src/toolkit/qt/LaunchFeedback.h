// The desktop's startup notification on X (the freedesktop startup-notification protocol): a
// launch is announced with "new:" and its id, which the program started takes from
// DESKTOP_STARTUP_ID and ends with "remove:" once its window shows; a launch that failed, or
// whose program never ends it, is ended here. The id carries the X time of the user's last key
// or button press, which the window manager compares with its other windows' times before it
// lets the new window take the focus.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include <QObject>

class QInputEvent;

namespace zen::qt {

class LaunchFeedback {
 public:
  LaunchFeedback() = default;
  ~LaunchFeedback();
  LaunchFeedback(const LaunchFeedback&) = delete;
  LaunchFeedback& operator=(const LaunchFeedback&) = delete;

  // A key or button the user pressed or released.
  void noteInput(const QInputEvent& event);
  // The id of a new launch, announced under name; empty without an X display.
  std::string begin(std::string_view name);
  // Ends a launch still announced.
  void end(const std::string& id);

 private:
  bool send(const std::string& message);

  QObject m_timers;  // the launches' time limits die with this
  std::set<std::string> m_announced;
  unsigned long m_window = 0;  // the X window the messages come from, made when first needed
  unsigned long m_lastInput = 0;
  int m_sequence = 0;
};

}  // namespace zen::qt
