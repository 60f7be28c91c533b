/*
 * Run, RunUntil and Pump share one loop, Drain, and differ in what stops it; Wake and IdleDue set
 * the flags that give it work.
 */
#include "framework/toolkit/HeadlessToolkit.h"

#include <cstdio>

#include "framework/base/Constants.h"
#include "framework/base/Cp932.h"

namespace zen::toolkit {
namespace {

// The button that leaves things as they are, for a message box of this MB_* type.
int UnattendedAnswer(UINT type) {
  // Flags above the low four bits, such as icons, are masked off: 0x24 is matched as 4, MB_YESNO.
  switch (type & 0x0F) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    default:
      return IDOK;
  }
}

}  // namespace

int HeadlessToolkit::MessageBox(HWND, std::string_view text, std::string_view caption, UINT type) {
  const std::string line = cp932::ToUtf8(caption) + (caption.empty() ? "" : ": ") + cp932::ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stderr);
  return UnattendedAnswer(type);
}

void HeadlessToolkit::Drain(const std::function<bool()>& stop) {
  while (!stop()) {
    if (m_woken) {
      // Cleared before the call, so that a Wake during delivery earns another turn, ahead of any
      // idle pass.
      m_woken = false;
      sink::DeliverPosted();
    } else if (m_idleDue) {
      m_idleDue = false;
      sink::Idle();
    } else {
      return;
    }
  }
}

void HeadlessToolkit::Run() {
  m_quit = false;
  Drain([this] { return m_quit; });
}

// Leaves m_quit set, so a quit in here also ends the Run around it.
void HeadlessToolkit::RunUntil(const std::function<bool()>& done) {
  Drain([this, &done] { return m_quit || done(); });
}

// Ignores m_quit but keeps it for an enclosing loop.
void HeadlessToolkit::Pump() {
  Drain([] { return false; });
}

}  // namespace zen::toolkit
