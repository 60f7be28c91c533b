/*
 * Runs the framework without a screen: peers store what they are told to show, and a test plays
 * the user. Input helpers send an event into toolkit::sink, let NativeKey act where the sink
 * answers Native, and end in AfterInput, which drains the loop unless a batch is open. The loops
 * share the flags m_woken, m_idleDue and m_quit, which the framework sets through the RunLoop
 * interface, and the queue of steps that Then fills. Dialogs, message boxes and popups record
 * their request first and then take the next queued answer, so answers must be queued before the
 * action that opens them.
 */
#include "support/ScriptedToolkit.h"

#include <poll.h>

#include <cctype>

#include "framework/base/Cp932.h"
#include "framework/window/App.h"
#include "framework/window/Wnd.h"

namespace zen::test {

using toolkit::MenuEntry;
using toolkit::sink::KeyEvent;
using toolkit::sink::KeyResult;
using toolkit::sink::Modifiers;

// ---- Peer ----

ScriptedPeer::ScriptedPeer(const toolkit::PeerInit& init)
    : kind(init.kind),
      hwnd(init.hwnd),
      parent(static_cast<ScriptedPeer*>(init.parent)),
      owner(static_cast<ScriptedPeer*>(init.owner)),
      id(init.id),
      rect(init.rect),
      text(init.text),
      enabled((init.style & WS_DISABLED) == 0),
      style(init.style),
      exStyle(init.exStyle),
      surface(init.surface),
      preview(init.preview),
      icon(init.icon) {}

ScriptedPeer::~ScriptedPeer() {
  // m_toolkit is null once the toolkit has been destroyed, and then there is no map left to erase
  // from.
  if (m_toolkit) m_toolkit->m_peers.erase(hwnd);
}

void ScriptedPeer::Show(bool v) { visible = v; }
void ScriptedPeer::SetGeometry(const RECT& r) { rect = r; }
void ScriptedPeer::SetText(std::string_view t) { text = std::string(t); }
void ScriptedPeer::SetEnabled(bool e) { enabled = e; }
void ScriptedPeer::SetStyle(DWORD s, DWORD ex) {
  style = s;
  exStyle = ex;
}
// While redraw is off, a call leaves no trace at all. An empty area such as {10, 10, 10, 20} has
// no width, so it counts as an invalidation but not as a paint request; a null area stands for the
// whole peer and counts as both.
void ScriptedPeer::Invalidate(const RECT* area, bool) {
  if (!redraw) return;
  ++invalidations;
  if (!area || (area->right > area->left && area->bottom > area->top)) ++paintRequests;
  invalidated.push_back(area ? std::optional<RECT>(*area) : std::nullopt);
}
void ScriptedPeer::SetRedraw(bool r) { redraw = r; }
void ScriptedPeer::Raise() { ++raises; }
void ScriptedPeer::Lower() {}
void ScriptedPeer::StackUnder(Peer&) {}
void ScriptedPeer::Activate() {
  ++activations;
  if (m_toolkit && m_toolkit->onActivate) m_toolkit->onActivate(hwnd);
}
void ScriptedPeer::SetFocus() {
  if (m_toolkit) {
    // At most one peer of the toolkit has the focus, so it is taken from all of them before this
    // one gets it.
    for (auto& [h, peer] : m_toolkit->m_peers) peer->focused = false;
  }
  focused = true;
}
// Adds the offsets of the peer and its ancestors, and the title bar once, at the topmost. With a
// title bar of 30, the point (1, 2) in a child at (10, 20) of a frame at (100, 50) becomes (1 + 10
// + 100, 2 + 20 + 50 + 30) = (111, 102).
POINT ScriptedPeer::ClientToScreen(POINT client) const {
  for (const ScriptedPeer* p = this; p; p = p->parent) {
    client.x += p->rect.left;
    client.y += p->rect.top;
    if (!p->parent && m_toolkit) client.y += m_toolkit->titleBarHeight;
  }
  return client;
}
void ScriptedPeer::SetMenuBar(const std::vector<MenuEntry>* bar) {
  if (bar) {
    menuBar = *bar;
  } else {
    menuBar.reset();
  }
}
void ScriptedPeer::SetCheck(int state) { check = state; }
// Only the pointer is kept, so the bitmap must live as long as anyone reads toolImages.
void ScriptedPeer::SetToolBarImages(const zen::res::Bitmap* bitmap, int, int) { toolImages = bitmap; }
void ScriptedPeer::SetToolBarButtons(std::span<const toolkit::ToolButton> buttons) {
  toolButtons.assign(buttons.begin(), buttons.end());
}
void ScriptedPeer::SetStatusPanes(std::span<const toolkit::StatusPane> panes) {
  statusPanes.assign(panes.begin(), panes.end());
}
void ScriptedPeer::SetAcceptFiles(bool accept) { acceptFiles = accept; }

// ---- Toolkit ----

ScriptedToolkit::ScriptedToolkit() { toolkit::Install(this); }

ScriptedToolkit::~ScriptedToolkit() {
  // Peers belong to whoever called CreatePeer and may outlive the toolkit; without this their
  // destructors would reach into a map that is gone.
  for (auto& [h, peer] : m_peers) peer->m_toolkit = nullptr;
  // Another toolkit installed since then stays in place.
  if (toolkit::Current() == this) toolkit::Install(nullptr);
}

std::unique_ptr<toolkit::Peer> ScriptedToolkit::CreatePeer(const toolkit::PeerInit& init) {
  auto peer = std::make_unique<ScriptedPeer>(init);
  peer->m_toolkit = this;
  // The map does not own the peer: its entry is valid until the peer's destructor erases it.
  m_peers[init.hwnd] = peer.get();
  return peer;
}

ScriptedPeer* ScriptedToolkit::PeerOf(HWND hwnd) const {
  auto it = m_peers.find(hwnd);
  return it == m_peers.end() ? nullptr : it->second;
}

ScriptedPeer& ScriptedToolkit::Peer(HWND hwnd) const {
  ScriptedPeer* peer = PeerOf(hwnd);
  if (!peer) throw ScriptError("no live peer for that window");
  return *peer;
}

std::vector<ScriptedPeer*> ScriptedToolkit::Peers() const {
  std::vector<ScriptedPeer*> peers;
  for (auto& [h, peer] : m_peers) peers.push_back(peer);
  return peers;
}

// ---- Loop ----

void ScriptedToolkit::RunUntilIdle() {
  // Forces at least one idle pass, even if the framework asked for none.
  m_idleDue = true;
  RunUntilWaiting();
}

// Each round does the most urgent work and starts over: ready descriptors, then posted messages,
// then painting, and the idle pass only when no messages wait. Idle work may post messages or ask
// for another pass, so the loop ends only when a round finds neither flag set.
void ScriptedToolkit::RunUntilWaiting() {
  constexpr int kLimit = 1'000'000;
  for (int round = 0;; ++round) {
    if (round > kLimit) throw ScriptError("the message queue never drains");
    TakeReadyDescriptors();
    if (m_woken) {
      // Cleared before the delivery, so that a Wake made by a handler is kept for the next round.
      m_woken = false;
      toolkit::sink::DeliverPosted();
      continue;
    }
    PaintShownViews();
    if (!m_idleDue) break;
    m_idleDue = false;
    ++idlePasses;
    toolkit::sink::Idle();
  }
}

void ScriptedToolkit::PaintShownViews() {
  // The handles are collected first because Painted runs framework code that may create or destroy
  // peers, which would upset an iteration over the map; each is looked up again before use for the
  // same reason.
  std::vector<HWND> due;
  for (const auto& [hwnd, peer] : m_peers) {
    // A new view has paintedRequests -1 against paintRequests 0, so it is painted once without any
    // Invalidate.
    if (peer->surface && peer->visible && peer->paintedRequests != peer->paintRequests) due.push_back(hwnd);
  }
  for (const HWND hwnd : due) {
    auto it = m_peers.find(hwnd);
    if (it == m_peers.end()) continue;
    // Noted before the call, so that an Invalidate made while the framework handles Painted counts
    // as a new request.
    it->second->paintedRequests = it->second->paintRequests;
    toolkit::sink::Painted(hwnd);
  }
}

void ScriptedToolkit::Then(std::function<void()> step) { m_steps.push_back(std::move(step)); }

void ScriptedToolkit::Run() {
  m_quit = false;
  for (;;) {
    RunUntilWaiting();
    if (m_quit || m_steps.empty()) return;
    // Taken off the queue before it runs: a step may open a nested loop, which must go on with the
    // following step and not repeat this one.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
  }
}

// The nested loop, as under a modal dialog. It does one piece of work per round and asks done()
// before each, so that nothing more is delivered once the condition holds. A quit also ends it,
// and m_quit stays set for the outer loop to see.
void ScriptedToolkit::RunUntil(const std::function<bool()>& done) {
  for (;;) {
    TakeReadyDescriptors();
    if (done() || m_quit) return;
    if (m_woken) {
      m_woken = false;
      toolkit::sink::DeliverPosted();
      continue;
    }
    if (m_idleDue) {
      m_idleDue = false;
      ++idlePasses;
      toolkit::sink::Idle();
      continue;
    }
    if (m_steps.empty()) throw ScriptError("a nested loop waits for input the test did not script");
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
  }
}

// An empty function ends the watch; another one replaces any earlier watch on the same descriptor.
void ScriptedToolkit::WatchDescriptor(int fd, std::function<void()> ready) {
  if (ready) {
    m_watches[fd] = std::move(ready);
  } else {
    m_watches.erase(fd);
  }
}

void ScriptedToolkit::TakeReadyDescriptors() {
  // A callback may add or remove watches, so the descriptors are listed first and each is looked
  // up again before its callback runs.
  std::vector<int> fds;
  for (const auto& [fd, ready] : m_watches) fds.push_back(fd);
  for (const int fd : fds) {
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, 0) != 1 || !(entry.revents & POLLIN)) continue;
    // Copied: the callback may end its own watch.
    if (auto it = m_watches.find(fd); it != m_watches.end()) std::function<void()>(it->second)();
  }
}

void ScriptedToolkit::Pump() {
  RunUntilWaiting();
  // Unlike RunUntil, having no step left is normal here, and at most one step runs per call.
  if (m_steps.empty()) return;
  auto step = std::move(m_steps.front());
  m_steps.pop_front();
  step();
}

ScriptedPeer* ScriptedToolkit::PreviewPeer() const {
  // With several previews open, the one with the lowest handle in the map's order is returned.
  for (const auto& [hwnd, peer] : m_peers) {
    if (peer->preview) return peer;
  }
  return nullptr;
}

void ScriptedToolkit::AfterInput() {
  // Inside a batch nothing is delivered; the end of the outermost Batch drains the queue.
  if (m_batchDepth == 0) RunUntilWaiting();
}

// ---- Keys and typing ----

namespace {

std::string TypedText(UINT vk, const Modifiers& m, bool caps) {
  if (m.control || m.alt) return {};
  if (vk >= 'A' && vk <= 'Z') {
    // Shift and Caps Lock cancel each other: with both on, the key A types "a"; with either one
    // alone it types "A".
    const bool upper = m.shift != caps;
    return std::string(1, static_cast<char>(upper ? vk : std::tolower(static_cast<int>(vk))));
  }
  if (vk >= '0' && vk <= '9' && !m.shift) return std::string(1, static_cast<char>(vk));
  switch (vk) {
    case VK_SPACE: return " ";
    case VK_TAB: return "\t";
    case VK_RETURN: return "\r";
    case VK_BACK: return "\b";
    case VK_ESCAPE: return "\x1b";
    default: return {};
  }
}

}  // namespace

// The first that exists wins: the named window, the focus window, the active window, the main
// window. A handle that is no longer a window is passed over like a null one, so its input goes to
// the focus.
HWND ScriptedToolkit::InputTarget(HWND hwnd) const {
  if (IsWindow(hwnd)) return hwnd;
  if (HWND focus = ::GetFocus()) return focus;
  if (CWnd* active = CWnd::GetActiveWindow()) return active->m_hWnd;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

// What the control itself does with a key the framework left to it: an edit changes its text, and
// Space clicks a push button or check box. Other kinds of peer ignore it, and so does everything
// on release.
void ScriptedToolkit::NativeKey(HWND hwnd, const KeyEvent& key) {
  ScriptedPeer* peer = PeerOf(hwnd);
  if (!peer || !key.down) return;
  if (peer->kind == toolkit::PeerKind::Edit) {
    // The edit's text and the key's are UTF-8.
    std::string value = peer->text;
    for (const char c : key.text) {
      if (c == '\b') {
        // Remove the last character, all its bytes.
        while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) value.pop_back();
        if (!value.empty()) value.pop_back();
      } else if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7f') {
        value += c;
      }
    }
    // Backspace in an empty edit changes nothing and so sends no notification. The peer's text is
    // set before the notification, so a handler that reads it finds the new value.
    if (value != peer->text) {
      peer->text = value;
      toolkit::sink::EditChanged(hwnd, value);
    }
  } else if ((peer->kind == toolkit::PeerKind::PushButton || peer->kind == toolkit::PeerKind::CheckBox) &&
             key.vk == VK_SPACE) {
    toolkit::sink::ButtonClicked(hwnd);
  }
}

KeyResult ScriptedToolkit::PressKey(UINT vk, Modifiers modifiers) { return PressKeyIn(nullptr, vk, modifiers); }

KeyResult ScriptedToolkit::PressKeyIn(HWND hwnd, UINT vk, Modifiers modifiers) {
  // Chosen once, so the release goes to the window that got the press even if the press moved the
  // focus. The press may also destroy that window, which is why it is checked again before the
  // release.
  const HWND target = InputTarget(hwnd);
  KeyEvent down{vk, true, false, modifiers, TypedText(vk, modifiers, locks.caps.value_or(false))};
  const KeyResult result = toolkit::sink::Key(target, down);
  if (result == KeyResult::Native) NativeKey(target, down);
  // Alt pressed and released by itself is "alone".
  if (IsWindow(target)) toolkit::sink::Key(target, KeyEvent{vk, false, false, modifiers, {}, vk == VK_MENU});
  AfterInput();
  return result;
}

// Needs at least one byte. ASCII letters, digits and white space become key presses, because
// TypedText can turn those back into the same character; the rest, punctuation included, is
// committed as text.
void ScriptedToolkit::TypeChar(HWND hwnd, std::string_view ch) {
  const auto c = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1 && (std::isalnum(c) || c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
    Modifiers m;
    UINT vk = 0;
    if (std::isalpha(c)) {
      vk = static_cast<UINT>(std::toupper(c));
      // Shift is chosen so that TypedText yields the wanted case: "A" with Caps Lock on needs no
      // Shift, while "a" then does.
      m.shift = std::isupper(c) != locks.caps.value_or(false);
    } else if (std::isdigit(c)) {
      vk = c;
    } else {
      // A line feed is pressed as Return too, and so arrives as "\r".
      vk = c == ' ' ? VK_SPACE : c == '\t' ? VK_TAB : VK_RETURN;
    }
    PressKeyIn(hwnd, vk, m);
    return;
  }
  Commit(ch, hwnd);
}

void ScriptedToolkit::Commit(std::string_view utf8, HWND hwnd) {
  const HWND target = InputTarget(hwnd);
  // Key code 0 matches no button key, so only an edit takes the text, all of it in one change.
  if (toolkit::sink::Text(target, utf8) == KeyResult::Native) NativeKey(target, KeyEvent{0, true, false, {}, std::string(utf8)});
  AfterInput();
}

void ScriptedToolkit::Type(std::string_view cp932) { TypeIn(nullptr, cp932); }

void ScriptedToolkit::TypeIn(HWND hwnd, std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // The second byte of a CP932 character can lie in the ASCII range (0x83 0x5C is one katakana),
    // so the text must be cut by character length and not byte by byte.
    const std::size_t length = cp932::CharLength(text, pos);
    TypeChar(hwnd, cp932::ToUtf8(text.substr(pos, length)));
    pos += length;
  }
}

void ScriptedToolkit::TypeUtf8In(HWND hwnd, std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t length = 1;
    while (pos + length < utf8.size() && (static_cast<unsigned char>(utf8[pos + length]) & 0xC0) == 0x80) ++length;
    TypeChar(hwnd, utf8.substr(pos, length));
    pos += length;
  }
}

std::optional<toolkit::ClipboardText> ScriptedToolkit::GetText() {
  // Zendrile's format beside another text is what an earlier copy left: gone with it.
  std::optional<std::string> cp932 = clipboardCp932;
  // The CP932 bytes count only if they convert to exactly the text beside them: with "b" on the
  // clipboard and CP932 "a" left over, the result is "b" alone. The stored field itself is not
  // changed.
  if (cp932 && clipboard && cp932::ToUtf8(*cp932) != *clipboard) cp932.reset();
  if (clipboard) return toolkit::ClipboardText{*clipboard, cp932};
  if (cp932) return toolkit::ClipboardText{cp932::ToUtf8(*cp932), cp932};
  return std::nullopt;
}

// ---- Menus, buttons, mouse ----

std::optional<MenuEntry> ScriptedToolkit::FindShown(HWND frame, const std::vector<MenuEntry>& level, UINT id) {
  // Goes depth first and stops at the first match, so popups after it are not opened and their
  // update handlers do not run.
  for (const MenuEntry& entry : level) {
    if (entry.flags & MF_POPUP) {
      // Opening the popup: the framework updates its items first.
      const std::vector<MenuEntry> opened = toolkit::sink::UpdateMenuPopup(frame, entry.popup);
      if (auto found = FindShown(frame, opened, id)) return found;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == id) {
      return entry;
    }
  }
  return std::nullopt;
}

std::optional<MenuEntry> ScriptedToolkit::MenuItemAsShown(HWND frame, UINT id) {
  ScriptedPeer* peer = PeerOf(frame);
  if (!peer || !peer->menuBar) return std::nullopt;
  // A copy, since the update handlers run during the search and may replace the peer's menu bar.
  const std::vector<MenuEntry> bar = *peer->menuBar;
  return FindShown(frame, bar, id);
}

bool ScriptedToolkit::ChooseMenuItem(HWND frame, UINT id) {
  const auto item = MenuItemAsShown(frame, id);
  // The flags are those from after the update, so an item the framework has just disabled cannot
  // be chosen.
  if (!item || (item->flags & (MF_GRAYED | MF_DISABLED))) return false;
  toolkit::sink::Command(frame, id);
  AfterInput();
  return true;
}

bool ScriptedToolkit::ClickToolButton(HWND toolbar, UINT id) {
  ScriptedPeer* peer = PeerOf(toolbar);
  if (!peer) return false;
  for (const auto& button : peer->toolButtons) {
    if (button.id != id) continue;
    if (!button.enabled || !peer->enabled) return false;
    // The command may replace the toolbar's buttons, so the loop must be left after it without
    // touching button again.
    toolkit::sink::Command(toolbar, id);
    AfterInput();
    return true;
  }
  return false;
}

bool ScriptedToolkit::ClickButton(HWND button) {
  ScriptedPeer* peer = PeerOf(button);
  if (!peer || !peer->enabled) return false;
  toolkit::sink::ButtonClicked(button);
  AfterInput();
  return true;
}

bool ScriptedToolkit::ClickDlgButton(HWND dialog, int id) {
  CWnd* wnd = CWnd::FromHandle(dialog);
  CWnd* item = wnd ? wnd->GetDlgItem(id) : nullptr;
  return item && ClickButton(item->m_hWnd);
}

void ScriptedToolkit::Click(HWND hwnd, POINT client, UINT button, WPARAM keys) {
  const UINT up = button == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP;
  // The key state of a press includes the button itself, that of a release does not: a right click
  // with MK_SHIFT sends MK_SHIFT | MK_RBUTTON and then MK_SHIFT. Any button other than
  // WM_RBUTTONDOWN is treated as the left one.
  const WPARAM held = keys | (button == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON);
  toolkit::sink::Mouse(hwnd, button, held, client);
  if (IsWindow(hwnd)) toolkit::sink::Mouse(hwnd, up, keys, client);
  AfterInput();
}

void ScriptedToolkit::ClickClose(HWND hwnd) {
  toolkit::sink::Close(hwnd);
  AfterInput();
}

void ScriptedToolkit::Activate(HWND hwnd) {
  toolkit::sink::Activate(hwnd);
  AfterInput();
}

void ScriptedToolkit::OpenFromAnotherStart(std::vector<std::string> files) {
  RequestFromAnotherStart(toolkit::OpenRequest{std::move(files), {}, {}});
}

void ScriptedToolkit::RequestFromAnotherStart(toolkit::OpenRequest request) {
  toolkit::sink::OpenFromAnotherStart(request);
  AfterInput();
}

void ScriptedToolkit::ActivateApp() {
  toolkit::sink::AppActivate(true);
  AfterInput();
}

bool ScriptedToolkit::QueryEndSession(bool interactive) {
  // The answer is kept before the queue is drained, so work done afterwards cannot alter it.
  const bool ends = toolkit::sink::QueryEndSession(interactive);
  AfterInput();
  return ends;
}

void ScriptedToolkit::EndSession() {
  toolkit::sink::EndSession();
  AfterInput();
}

void ScriptedToolkit::DropFiles(HWND hwnd, const std::vector<std::string>& paths, POINT client) {
  toolkit::sink::DropFiles(hwnd, paths, client);
  AfterInput();
}

void ScriptedToolkit::Resize(HWND hwnd, int width, int height) {
  ScriptedPeer& peer = Peer(hwnd);
  // The top left corner stays put: a peer at left 10 given width 200 ends at right 210. The peer's
  // rectangle is set before the framework is told, as if the window had already changed.
  peer.rect.right = peer.rect.left + width;
  peer.rect.bottom = peer.rect.top + height;
  toolkit::sink::Geometry(hwnd, peer.rect);
  AfterInput();
}

namespace {
// Searches the items as they were handed over, without update handlers, unlike FindShown. The
// result points into items and is valid only while that vector is unchanged.
const MenuEntry* FindEntry(const std::vector<MenuEntry>& items, UINT id) {
  for (const MenuEntry& entry : items) {
    if (entry.flags & MF_POPUP) {
      if (const MenuEntry* found = FindEntry(entry.items, id)) return found;
    } else if (!(entry.flags & MF_SEPARATOR) && entry.id == id) {
      return &entry;
    }
  }
  return nullptr;
}
}  // namespace

UINT ScriptedToolkit::TrackPopupMenu(const toolkit::PopupRequest& request) {
  // The items are copied into the record, so it stays readable after the popup's menu is gone.
  popups.push_back(PopupRecord{request.owner, request.items ? *request.items : std::vector<MenuEntry>{},
                               request.screen, request.flags});
  if (m_popupAnswers.empty()) return 0;
  const UINT answer = m_popupAnswers.front();
  m_popupAnswers.pop_front();
  const MenuEntry* entry = FindEntry(popups.back().items, answer);
  // A user cannot pick an item that is not there or is shown disabled.
  if (!entry || (entry->flags & (MF_GRAYED | MF_DISABLED))) return 0;
  return answer;
}

// ---- Dialogs ----

namespace {
// Answers are used in the order they were queued. A missing one is an error, so that a dialog the
// test did not expect does not pass for a cancelled one.
template <class T>
T Take(std::deque<T>& answers, const char* what) {
  if (answers.empty()) throw ScriptError(std::string("no answer queued for a ") + what);
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}
}  // namespace

std::optional<toolkit::FileDialogResult> ScriptedToolkit::FileDialog(const toolkit::FileDialogRequest& request) {
  fileDialogs.push_back(request);
  return Take(m_fileAnswers, "file dialog");
}

std::optional<COLORREF> ScriptedToolkit::ColorDialog(const toolkit::ColorDialogRequest& request) {
  colorDialogs.push_back(request);
  return Take(m_colorAnswers, "colour dialog");
}

std::optional<toolkit::FontDialogResult> ScriptedToolkit::FontDialog(const toolkit::FontDialogRequest& request) {
  fontDialogs.push_back(request);
  return Take(m_fontAnswers, "font dialog");
}

int ScriptedToolkit::MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
  messageBoxes.push_back(MessageBoxRecord{owner, std::string(text), std::string(caption), type});
  const int answer = Take(m_messageBoxAnswers, "message box");
  if (answer != kEnterAnswer) return answer;
  // The buttons in the order a box shows them; the default one by its number in the type.
  std::vector<int> buttons;
  switch (type & 0x0F) {
    case MB_OKCANCEL: buttons = {IDOK, IDCANCEL}; break;
    case MB_YESNOCANCEL: buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: buttons = {IDYES, IDNO}; break;
    default: buttons = {IDOK}; break;
  }
  // For MB_YESNOCANCEL | MB_DEFBUTTON2, which is 0x103, the low digit 3 gives Yes, No, Cancel and
  // 0x100 >> 8 gives index 1, so Enter answers IDNO. A number beyond the last button falls back to
  // the first.
  const std::size_t index = (type & 0xF00) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

// ---- Metrics ----

int ScriptedToolkit::TextWidth(const toolkit::FontSpec&, std::string_view utf8) { return FixedColumns(utf8) * charWidth; }
int ScriptedToolkit::LineHeight(const toolkit::FontSpec&) { return lineHeight; }
// Multiplied before dividing, to lose less in whole numbers: 16 gives 12, and 18 gives 13.
int ScriptedToolkit::Ascent(const toolkit::FontSpec&) { return lineHeight * 3 / 4; }
int ScriptedToolkit::AverageCharWidth(const toolkit::FontSpec&) { return charWidth; }
int ScriptedToolkit::InkOverhang(const toolkit::FontSpec&) { return inkOverhang; }

}  // namespace zen::test
