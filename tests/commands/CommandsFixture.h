// The program on the scripted toolkit, with what the appearance and utility commands show:
// the active view's whole-text format and background, the settings file's bytes, and a
// restart of the program in the same directories.
#pragma once

#include <string>

#include "app/ProgramFixture.h"
#include "editor/ZendrileView.h"
#include "framework/toolkit/EditSurface.h"
#include "res/Resource.h"
#include "state/AppGlobals.h"

namespace zen::test {

class CommandsFixture : public ProgramFixture {
 protected:
  toolkit::EditSurface& Surface(CZendrileView& view) const {
    toolkit::EditSurface* surface = tk->Peer(view.m_hWnd).surface;
    if (!surface) throw ScriptError("the view's peer has no surface");
    return *surface;
  }
  CHARFORMAT Format() const { return const_cast<CommandsFixture*>(this)->Surface(View()).DefaultFormat(); }
  COLORREF Background() const { return const_cast<CommandsFixture*>(this)->Surface(View()).BackgroundColor(); }
  std::string Ini() const { return ReadBytes(ProgramFile("Zendrile.ini")).value_or("<no file>"); }
  bool Modified() const { return View().GetRichEditCtrl().GetModify() != FALSE; }

  // A whole-text format set as a caller would, before the command under test runs.
  void SetFormat(LONG heightTwips, DWORD effects, COLORREF color = 0) {
    CHARFORMAT cf;
    View().GetRichEditCtrl().GetDefaultCharFormat(cf);
    cf.dwMask = CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR;
    cf.yHeight = heightTwips;
    cf.dwEffects = effects;
    cf.crTextColor = color;
    View().GetRichEditCtrl().SetDefaultCharFormat(cf);
    View().GetRichEditCtrl().SetModify(FALSE);
  }

  // Ends the program and starts it again in the same program directory.
  bool Restart() {
    app.reset();
    tk.reset();
    ResetAppGlobals();
    tk = std::make_unique<ScriptedToolkit>();
    app = std::make_unique<CZendrileApp>();
    return Start();
  }
};

// A font dialog's answer: a LOGFONT with the face, weight and effects, the size in tenths of
// a point and the colour.
inline toolkit::FontDialogResult FontAnswer(std::string_view faceCp932, int pointTenths, COLORREF color,
                                            LONG weight = FW_NORMAL, bool italic = false, bool underline = false,
                                            bool strikeOut = false) {
  toolkit::FontDialogResult result;
  faceCp932.copy(result.logFont.lfFaceName, std::min<std::size_t>(faceCp932.size(), LF_FACESIZE));
  result.logFont.lfHeight = -pointTenths * 96 / 720;
  result.logFont.lfWeight = weight;
  result.logFont.lfItalic = italic ? 1 : 0;
  result.logFont.lfUnderline = underline ? 1 : 0;
  result.logFont.lfStrikeOut = strikeOut ? 1 : 0;
  result.logFont.lfCharSet = 128;  // SHIFTJIS_CHARSET
  result.logFont.lfPitchAndFamily = 0x31;
  result.pointTenths = pointTenths;
  result.color = color;
  return result;
}

}  // namespace zen::test
