// A window that writes every key, character and mouse message it gets, with the key state
// of the moment, as short text ("down 41 shift", "char 93FA", "unichar 1F600", "rdown 30,40").
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "framework/window/Keys.h"
#include "framework/window/Wnd.h"

namespace zen::gui_test {

class Recorder : public CWnd {
 public:
  // Grows in order of arrival; no handler clears it, so entries from earlier steps stay until the
  // test empties it.
  std::vector<std::string> log;
  void OnKeyDown(UINT nChar, UINT, UINT) { log.push_back(Describe("down", nChar)); }
  void OnKeyUp(UINT nChar, UINT, UINT) { log.push_back(Describe("up", nChar)); }
  void OnSysKeyDown(UINT nChar, UINT, UINT) { log.push_back(Describe("sysdown", nChar)); }
  void OnChar(UINT nChar, UINT, UINT) { log.push_back(Hex("char", nChar)); }
  // The code point arrives whole in wParam, so 1F600 is one entry, not two surrogates.
  LRESULT OnUniChar(WPARAM wParam, LPARAM) {
    log.push_back(Hex("unichar", static_cast<UINT>(wParam)));
    return 0;
  }
  void OnLButtonDown(UINT, CPoint p) { log.push_back(At("ldown", p)); }
  void OnLButtonDblClk(UINT, CPoint p) { log.push_back(At("ldbl", p)); }
  void OnRButtonDown(UINT, CPoint p) { log.push_back(At("rdown", p)); }
  // The delta keeps its sign: -120 gives "wheel -120".
  BOOL OnMouseWheel(UINT, short zDelta, CPoint) {
    log.push_back("wheel " + std::to_string(zDelta));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()

 private:
  // Upper-case hex without padding; the longest label, "unichar", with eight digits and the
  // terminator takes 17 of the 32 bytes.
  static std::string Hex(const char* what, UINT value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s %X", what, value);
    return buffer;
  }
  // GetKeyState is negative while a key is held; its toggle bit alone doesn't count. Suffixes keep
  // a fixed order, as in "down 41 shift ctrl".
  static std::string Describe(const char* what, UINT vk) {
    std::string s = Hex(what, vk);
    if (GetKeyState(VK_SHIFT) < 0) s += " shift";
    if (GetKeyState(VK_CONTROL) < 0) s += " ctrl";
    if (GetKeyState(VK_MENU) < 0) s += " alt";
    return s;
  }
  static std::string At(const char* what, CPoint p) {
    return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
  }
};

}  // namespace zen::gui_test
