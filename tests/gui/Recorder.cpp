/*
 * Routes key, character, wheel and button messages to Recorder's inline handlers, which log them
 * as text.
 */
#include "Recorder.h"

namespace zen::gui_test {

BEGIN_MESSAGE_MAP(Recorder, CWnd)
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SYSKEYDOWN()
  ON_WM_CHAR()
  ON_MESSAGE(WM_UNICHAR, OnUniChar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

}  // namespace zen::gui_test
