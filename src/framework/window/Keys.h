// Key state, beeps and accelerator tables.
#pragma once

#include "framework/base/Types.h"
#include "framework/window/Message.h"

// The state of a key for the message being handled: the high bit (negative result) while it
// is held; the low bit while a lock key (caps, num, scroll, kana) is toggled on.
short GetKeyState(int nVirtKey);

// The system sound for MB_OK, MB_ICONHAND... played by the toolkit.
BOOL MessageBeep(UINT uType);

// An accelerator table loaded from the registered resources; null when there is none.
HACCEL LoadAccelerators(UINT nID);
// When the key message matches an entry of the table (virtual key with exactly its Shift,
// Ctrl and Alt, or a character), sends WM_COMMAND (notification 1) to hWnd and returns
// nonzero. The command is run only if it is enabled (see CWnd::OnCommand).
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, MSG* lpMsg);

namespace zen::window {

// Replaces the snapshot GetKeyState answers from (the sink does this per input event).
struct KeySnapshot {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool lButton = false;
  bool rButton = false;
  UINT heldKey = 0;  // the non-modifier key being pressed, if any
  bool caps = false;
  bool num = false;
  bool scroll = false;
  bool kana = false;
};
void SetKeySnapshot(const KeySnapshot& snapshot);
const KeySnapshot& GetKeySnapshot();

}  // namespace zen::window
