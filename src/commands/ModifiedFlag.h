// The rule of operations that only change formatting or colours: the control's modified flag
// is kept in g_bWasModified first and, when it was clear, cleared again afterwards, so that
// such an operation never marks a document as modified.
#pragma once

class CRichEditCtrl;

namespace zen::commands {

void KeepModifiedFlag(const CRichEditCtrl& ctrl);
void RestoreModifiedFlag(CRichEditCtrl& ctrl);

}  // namespace zen::commands
