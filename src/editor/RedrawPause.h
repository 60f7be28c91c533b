// Painting of a window suspended for the lifetime of the object, then one full repaint.
#pragma once

#include "framework/window/Wnd.h"

namespace zen::editor {

class RedrawPause {
 public:
  explicit RedrawPause(CWnd& wnd) : m_wnd(wnd) { m_wnd.SendMessage(WM_SETREDRAW, FALSE); }
  ~RedrawPause() {
    m_wnd.SendMessage(WM_SETREDRAW, TRUE);
    m_wnd.Invalidate(TRUE);
  }
  RedrawPause(const RedrawPause&) = delete;
  RedrawPause& operator=(const RedrawPause&) = delete;

 private:
  CWnd& m_wnd;
};

}  // namespace zen::editor
