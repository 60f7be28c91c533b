// The main window, the application slot, the posted-message queue, the message pump and the
// run loops.
#include "framework/window/App.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "framework/toolkit/Toolkit.h"
#include "framework/window/Session.h"
#include "framework/window/WindowTable.h"
#include "framework/window/Wnd.h"

namespace {

// Objects handed over with OwnUntilDestroyed. Those whose windows were never destroyed are let
// go with the session, never deleted: their windows' handlers would run at a time nobody
// chose.
class OwnedWindows {
 public:
  OwnedWindows() = default;
  OwnedWindows(const OwnedWindows&) = delete;
  OwnedWindows& operator=(const OwnedWindows&) = delete;
  ~OwnedWindows() {
    for (auto& [raw, object] : objects) (void)object.release();
  }
  std::map<CWnd*, std::unique_ptr<CWnd>> objects;
};

// The loop's state in the session.
struct Loop {
  CWnd* mainWnd = nullptr;
  CCmdTarget* appTarget = nullptr;
  int exitCode = 0;
  std::function<BOOL(MSG&)> preTranslateHook;
  std::function<void()> idleHook;
  // Whether the idle pass is running (its own consequences do not ask for another).
  bool inIdlePass = false;
  int modalLoops = 0;  // nested loops running
  std::map<const void*, std::function<bool()>> backgroundWork;
  std::deque<MSG> queue;
  OwnedWindows owned;
};

Loop& TheLoop() { return zen::window::SessionPart<Loop>(); }

class IdlePassScope {
 public:
  explicit IdlePassScope(bool inPass) : m_outer(std::exchange(TheLoop().inIdlePass, inPass)) {}
  ~IdlePassScope() { TheLoop().inIdlePass = m_outer; }
  IdlePassScope(const IdlePassScope&) = delete;
  IdlePassScope& operator=(const IdlePassScope&) = delete;

 private:
  bool m_outer;
};

// A nested loop running: counted, and input inside it is input, even when an idle pass
// opened the loop.
class ModalLoopScope {
 public:
  ModalLoopScope() { ++TheLoop().modalLoops; }
  ~ModalLoopScope() { --TheLoop().modalLoops; }
  ModalLoopScope(const ModalLoopScope&) = delete;
  ModalLoopScope& operator=(const ModalLoopScope&) = delete;

 private:
  IdlePassScope m_idlePass{false};
};

std::map<const void*, std::function<bool()>>& BackgroundWork() { return TheLoop().backgroundWork; }
std::deque<MSG>& Queue() { return TheLoop().queue; }
std::map<CWnd*, std::unique_ptr<CWnd>>& Owned() { return TheLoop().owned.objects; }

bool IsKeyOrMouse(UINT message) {
  return (message >= WM_KEYDOWN && message <= WM_UNICHAR) || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

}  // namespace

CWnd* AfxGetMainWnd() { return TheLoop().mainWnd; }
void AfxSetMainWnd(CWnd* pWnd) { TheLoop().mainWnd = pWnd; }
CCmdTarget* AfxGetAppTarget() { return TheLoop().appTarget; }
void AfxSetAppTarget(CCmdTarget* pTarget) { TheLoop().appTarget = pTarget; }

void PostQuitMessage(int nExitCode) {
  TheLoop().exitCode = nExitCode;
  zen::toolkit::Current()->Loop().Quit();
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hWnd)) return FALSE;
  zen::window::detail::PostToQueue(MSG{hWnd, message, wParam, lParam, 0, {}});
  return TRUE;
}

namespace zen::window::detail {

void PostToQueue(const MSG& msg) {
  Queue().push_back(msg);
  toolkit::Current()->Loop().Wake();
}
std::size_t QueueSize() { return Queue().size(); }
bool PopQueue(MSG& msg) {
  if (Queue().empty()) return false;
  msg = Queue().front();
  Queue().pop_front();
  return true;
}

void ReleaseOwned(CWnd* object) {
  auto& owned = Owned();
  auto it = owned.find(object);
  if (it == owned.end()) return;
  std::unique_ptr<CWnd> keep = std::move(it->second);
  owned.erase(it);
  keep.reset();
}

void ForgetOwned(CWnd* object) {
  auto& owned = Owned();
  auto it = owned.find(object);
  if (it == owned.end()) return;
  (void)it->second.release();  // being deleted by someone else already
  owned.erase(it);
}

void ForgetMainWnd(CWnd* object) {
  Loop& loop = TheLoop();
  if (loop.mainWnd == object) loop.mainWnd = nullptr;
}

}  // namespace zen::window::detail

namespace zen::window {

int RunMessageLoop() {
  Loop& loop = TheLoop();
  loop.exitCode = 0;
  toolkit::Current()->Loop().Run();
  return loop.exitCode;
}

void RunModalLoop(const std::function<bool()>& done) {
  if (done()) return;
  const ModalLoopScope scope;
  toolkit::Current()->Loop().RunUntil(done);
}

bool InModalLoop() { return TheLoop().modalLoops > 0; }

BOOL PreTranslateInput(MSG& msg) {
  // The window chain, from the message's window up through its parents, and from a top-level
  // window on to its owner, ending at the main window.
  const Loop& loop = TheLoop();
  const HWND stop = loop.mainWnd ? loop.mainWnd->m_hWnd : nullptr;
  for (HWND hwnd = msg.hwnd; hwnd;) {
    CWnd* wnd = CWnd::FromHandle(hwnd);
    if (!wnd) return FALSE;
    if (wnd->PreTranslateMessage(&msg)) return TRUE;
    if (hwnd == stop) break;
    detail::WindowData* data = detail::Find(hwnd);
    hwnd = data ? (data->parent ? data->parent : data->owner) : nullptr;
  }
  if (loop.preTranslateHook && loop.preTranslateHook(msg)) return TRUE;
  // A window outside the main window's family still gets the main window's keys.
  CWnd* main = loop.mainWnd;
  CWnd* wnd = CWnd::FromHandle(msg.hwnd);
  if (main && wnd && IsWindow(main->m_hWnd) && wnd->GetTopLevelParent() != main && IsKeyOrMouse(msg.message)) {
    return main->PreTranslateMessage(&msg);
  }
  return FALSE;
}

void PumpMessage(MSG& msg) {
  if (!IsWindow(msg.hwnd)) return;  // its window went before the message arrived
  if (PreTranslateInput(msg)) return;
  ::SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void SetPreTranslateHook(std::function<BOOL(MSG&)> hook) { TheLoop().preTranslateHook = std::move(hook); }
void SetIdleHook(std::function<void()> hook) { TheLoop().idleHook = std::move(hook); }

void IdleUpdateCmdUI() {
  const std::vector<HWND> tops = detail::Windows().TopLevels();
  for (HWND top : tops) {
    if (CWnd* wnd = CWnd::FromHandle(top)) {
      wnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
      wnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    }
  }
}

void RunIdle() {
  const IdlePassScope scope(true);
  if (const std::function<void()> hook = TheLoop().idleHook) {
    hook();
  } else {
    IdleUpdateCmdUI();
  }
  RunShownWork();
  // A slice may remove or add work (its own or another's): each owner is looked up afresh.
  std::vector<const void*> owners;
  for (const auto& [owner, slice] : BackgroundWork()) owners.push_back(owner);
  for (const void* owner : owners) {
    auto it = BackgroundWork().find(owner);
    if (it == BackgroundWork().end()) continue;
    std::function<bool()> slice = it->second;
    if (!slice()) {
      it = BackgroundWork().find(owner);
      if (it != BackgroundWork().end()) BackgroundWork().erase(it);
    }
  }
  if (!BackgroundWork().empty()) toolkit::Current()->Loop().Wake();
}

void IdleDue() {
  if (TheLoop().inIdlePass) return;
  toolkit::Current()->Loop().IdleDue();
}

void SetBackgroundWork(const void* owner, std::function<bool()> slice) {
  const bool idle = BackgroundWork().empty();
  BackgroundWork()[owner] = std::move(slice);
  if (idle) toolkit::Current()->Loop().Wake();
}

void RemoveBackgroundWork(const void* owner) { BackgroundWork().erase(owner); }

CWnd* OwnUntilDestroyed(std::unique_ptr<CWnd> wnd) {
  CWnd* raw = wnd.get();
  if (raw) Owned()[raw] = std::move(wnd);
  return raw;
}

}  // namespace zen::window
