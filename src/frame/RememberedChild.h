// The memory of the previous-window command. g_pLastChild holds the window object; its
// handle is kept beside it, so that a window closed since is recognised without touching
// the object (handles are never handed out twice).
#pragma once

class CWnd;

namespace zen::frame {

// Remembers the child frame (g_pLastChild and its handle).
void RememberChild(CWnd* child);
// The remembered child while its window still exists. A closed one is forgotten (null is
// returned and g_pLastChild cleared).
CWnd* RememberedChild();

}  // namespace zen::frame
