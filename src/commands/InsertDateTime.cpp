// CZendrileView::OnEditInsertDateTime: the local date and time typed over the selection.
#include "editor/ZendrileView.h"
#include "framework/base/CTime.h"

namespace {

// "%Y年%m月%d日%H時%M分" in CP932: 2000年05月24日09時30分 is 22 bytes.
constexpr char kDateTimeFormat[] = "%Y\x94\x4e%m\x8c\x8e%d\x93\xfa%H\x8e\x9e%M\x95\xaa";

}  // namespace

// Without the control's undo; the special undo does not record it either.
void CZendrileView::OnEditInsertDateTime() {
  const CString text = CTime::GetCurrentTime().Format(kDateTimeFormat);
  GetRichEditCtrl().ReplaceSel(text, FALSE);
}
