// CZendrileView::SaveSettings: the settings file written on behalf of this view.
#include "editor/ZendrileView.h"
#include "state/Settings.h"

// The size stored is the one this view's text shows, not the size new views start with.
void CZendrileView::SaveSettings() {
  CHARFORMAT cf;
  GetRichEditCtrl().GetDefaultCharFormat(cf);
  WriteSettingsFile(cf.yHeight);
}
