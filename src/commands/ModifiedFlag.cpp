/*
 * Both functions share the single global g_bWasModified, so a keep and restore pair must not
 * enclose another.
 */
#include "commands/ModifiedFlag.h"

#include "framework/richedit/RichEditCtrl.h"
#include "state/AppGlobals.h"

namespace zen::commands {

void KeepModifiedFlag(const CRichEditCtrl& ctrl) { g_bWasModified = ctrl.GetModify(); }

void RestoreModifiedFlag(CRichEditCtrl& ctrl) {
  if (g_bWasModified == 0) ctrl.SetModify(FALSE);
}

}  // namespace zen::commands
