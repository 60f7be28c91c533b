#include "frame/RememberedChild.h"

#include "framework/window/Wnd.h"
#include "state/AppGlobals.h"

namespace zen::frame {

namespace {
HWND g_hLastChild = nullptr;
}

void RememberChild(CWnd* child) {
  g_pLastChild = child;
  g_hLastChild = child ? child->GetSafeHwnd() : nullptr;
}

CWnd* RememberedChild() {
  if (!g_pLastChild) return nullptr;
  // Compared as pointers only: a stale one is never dereferenced.
  if (CWnd::FromHandle(g_hLastChild) != g_pLastChild) RememberChild(nullptr);
  return g_pLastChild;
}

}  // namespace zen::frame
