// The window layer's run: the main window, the application slot at the end of command
// routing, the message pump and its hooks, all kept in the current session (Session.h).
#pragma once

#include <functional>
#include <memory>

#include "framework/base/Types.h"
#include "framework/window/Message.h"

class CWnd;
class CCmdTarget;

CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* pWnd);

// The object that command routing ends at (the application, once there is one).
CCmdTarget* AfxGetAppTarget();
void AfxSetAppTarget(CCmdTarget* pTarget);

// Asks the run loop to end; the code is what AfxRunMessageLoop returns.
void PostQuitMessage(int nExitCode);

namespace zen::window {

// Runs the toolkit's loop until PostQuitMessage; returns the exit code.
int RunMessageLoop();
// A nested loop until done() holds (modal dialogs). Returns at once when it already holds.
void RunModalLoop(const std::function<bool()>& done);
// Whether such a loop runs now (a dialog or message box over what the program was doing).
bool InModalLoop();

// Pre-translation of an input or posted message: the PreTranslateMessage chain from the
// message's window up through its parents, from a top-level window on to its owner, ending
// at the main window; then the extra hook (the application's); then, for a window that is
// not the main window's nor owned by it, the main window's. TRUE: consumed.
BOOL PreTranslateInput(MSG& msg);
// Pre-translates, then dispatches unless consumed.
void PumpMessage(MSG& msg);

// Hooks for the application: called in PreTranslateInput after the window chain, and when
// the loop is idle (the default idle work sends WM_IDLEUPDATECMDUI to every top-level window
// and its descendants).
void SetPreTranslateHook(std::function<BOOL(MSG&)> hook);
void SetIdleHook(std::function<void()> hook);
void IdleUpdateCmdUI();
// The idle work: the hook when set, else IdleUpdateCmdUI; then one slice of each background
// work.
void RunIdle();
// Something the user did reached the framework: asks the toolkit's loop for one idle pass
// before it waits again. Asked while the idle pass runs (by what it pushes to the screen), it
// is not asked again: the pass never re-arms itself; a modal loop inside it asks as any loop.
void IdleDue();

// Work done a slice at a time while the loop has nothing else to do (laying out a large text,
// say): each call does a little and returns whether some is left. The loop comes back for
// more only while some is, so finished work costs nothing; it goes when it returns false or
// its owner removes it.
void SetBackgroundWork(const void* owner, std::function<bool()> slice);
void RemoveBackgroundWork(const void* owner);

// Work put off while the program's first windows come up, so that it does not hold up or
// compete with showing them (writing the recent-file lists, reading the rest of a large
// file): it runs once, at the first idle pass after the toolkit reported a text on the screen
// (ScreenShown), or before the next input is handled, whichever comes first. Another call
// for the same owner takes the place of its work.
void RunWhenShown(const void* owner, std::function<void()> work);
// Work that input must wait for (a text still being read in the background): it runs before
// each input the framework handles (keys, mouse, commands, menus, buttons, drops, the
// session's end), until its owner removes it.
void SetInputGate(const void* owner, std::function<void()> gate);
// The owner's work of both kinds goes, run or not.
void ForgetWhenShown(const void* owner);
void RemoveInputGate(const void* owner);
// The toolkit showed a text on the screen: the work put off runs at the next idle pass.
void ScreenShown();
// Input is about to be handled: the work put off runs now, then the gates.
void BeforeInput();
// Runs the work put off once the screen has shown a text (the idle pass calls it).
void RunShownWork();

// Hands a self-owning object to the window layer: it is deleted after its window's
// PostNcDestroy. (One whose window is never destroyed is let go with the session, never
// deleted.)
CWnd* OwnUntilDestroyed(std::unique_ptr<CWnd> wnd);

}  // namespace zen::window
