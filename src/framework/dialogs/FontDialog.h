// CFontDialog: a font (LOGFONT, size and colour) chosen from an initial one.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CharFormat.h"
#include "framework/base/Constants.h"
#include "framework/dialogs/CommonDialog.h"

class CDC;

struct CHOOSEFONT {
  LOGFONT* lpLogFont = nullptr;  // the font shown at start and written on OK
  DWORD Flags = 0;               // CF_*
  COLORREF rgbColors = 0;        // the text colour (with CF_EFFECTS)
  int iPointSize = 0;            // the chosen size in tenths of a point
};

class CFontDialog : public CCommonDialog {
 public:
  // With lplfInitial the dialog starts from that font (CF_INITTOLOGFONTSTRUCT is added) and
  // writes the chosen font back into it on OK.
  explicit CFontDialog(LOGFONT* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

  int DoModal() override;

  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  COLORREF GetColor() const { return m_cf.rgbColors; }
  void GetCurrentFont(LOGFONT* lplf) const { *lplf = *m_cf.lpLogFont; }
  CString GetFaceName() const { return CString(m_cf.lpLogFont->lfFaceName); }
  int GetWeight() const { return m_cf.lpLogFont->lfWeight; }
  BOOL IsBold() const { return m_cf.lpLogFont->lfWeight >= 600 ? TRUE : FALSE; }  // semibold and heavier
  BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic ? TRUE : FALSE; }
  BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline ? TRUE : FALSE; }
  BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut ? TRUE : FALSE; }

  CHOOSEFONT m_cf;
  LOGFONT m_lf{};  // the font when none was given
};
