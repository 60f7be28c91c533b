// The scripted toolkit: the toolkit port without a screen, for behaviour tests. Peers record
// what they would show; dialogs, message boxes and popup menus take answers queued by the
// test; the clipboard is a string of Unicode text with Zendrile's own CP932 format beside it;
// beeps go to a log; text measures at a fixed width. User
// input is sent the way a user produces it (keys with modifiers, typing, choosing a menu item,
// clicking a button), and the messages it posts are delivered before the helper returns,
// as the real loop would between two input events.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/Constants.h"
#include "framework/toolkit/Session.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/Session.h"
#include "support/ScriptedPrinting.h"

class CWnd;

namespace zen::test {

// A test asked for something it did not script (a dialog nobody answers, a nested loop
// waiting for input that never comes, a loop that never drains).
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedPeer final : public toolkit::Peer {
 public:
  explicit ScriptedPeer(const toolkit::PeerInit& init);

  // What the peer shows.
  toolkit::PeerKind kind;
  HWND hwnd;
  ScriptedPeer* parent;
  ScriptedPeer* owner;
  UINT id;
  bool visible = false;
  RECT rect{};
  std::string text;  // CP932; an Edit's text in UTF-8, as it shows it
  bool enabled = true;
  DWORD style = 0;
  DWORD exStyle = 0;
  int check = 0;
  int menuBarActivations = 0;  // F10 or Alt alone
  std::optional<toolkit::MenuEntry> systemMenu;  // an MDI child's, as the framework gave it
  std::vector<bool> movesAndSizes;               // BeginMoveOrSize: true for a size
  std::pair<int, int> editSelection{0, 0};  // an Edit's selection as last set
  ScriptedPeer* label = nullptr;            // an Edit's: the static that names it
  std::string accessibleName;               // an Edit's: what a screen reader says (CP932)
  bool redraw = true;
  int invalidations = 0;          // Invalidate calls while redraw was on
  int paintRequests = 0;          // of those, the ones for pixels (an empty area asks for none)
  int paintedRequests = -1;       // an editing view's paintRequests when it was last painted
  std::vector<std::optional<RECT>> invalidated;  // the area of each of them, none for everything
  int raises = 0;                 // Raise calls
  int activations = 0;            // Activate calls
  bool focused = false;
  std::optional<std::vector<toolkit::MenuEntry>> menuBar;
  const zen::res::Bitmap* toolImages = nullptr;
  std::vector<toolkit::ToolButton> toolButtons;
  std::vector<toolkit::StatusPane> statusPanes;
  bool acceptFiles = false;
  toolkit::EditSurface* surface = nullptr;
  toolkit::PreviewSource* preview = nullptr;
  const zen::res::Icon* icon = nullptr;

  void Show(bool visible) override;
  void SetGeometry(const RECT& rect) override;
  void SetText(std::string_view text) override;
  void SetEditText(std::string_view utf8) override { text = std::string(utf8); }
  void SetEnabled(bool enabled) override;
  void SetStyle(DWORD style, DWORD exStyle) override;
  void Invalidate(const RECT* rect, bool erase) override;
  void SetRedraw(bool redraw) override;
  void Raise() override;
  void Lower() override;
  void StackUnder(Peer& sibling) override;
  void Activate() override;
  void SetFocus() override;
  POINT ClientToScreen(POINT client) const override;
  void SetMenuBar(const std::vector<toolkit::MenuEntry>* bar) override;
  void SetCheck(int state) override;
  void SetEditSelection(int start, int end) override { editSelection = {start, end}; }
  void SetLabel(toolkit::Peer& by, std::string_view name) override {
    label = static_cast<ScriptedPeer*>(&by);
    accessibleName = name;
  }
  void SetToolBarImages(const zen::res::Bitmap* bitmap, int imageWidth, int imageHeight) override;
  void SetToolBarButtons(std::span<const toolkit::ToolButton> buttons) override;
  void SetStatusPanes(std::span<const toolkit::StatusPane> panes) override;
  void SetAcceptFiles(bool accept) override;
  void ActivateMenuBar() override { ++menuBarActivations; }
  void SetSystemMenu(const toolkit::MenuEntry& menu) override { systemMenu = menu; }
  void BeginMoveOrSize(bool size) override { movesAndSizes.push_back(size); }

  ~ScriptedPeer() override;

 private:
  friend class ScriptedToolkit;
  class ScriptedToolkit* m_toolkit = nullptr;
};

// The desktop session as a test sets it up: whether another program owns it, and what was
// handed to that program.
class ScriptedSession final : public toolkit::SessionInstance {
 public:
  bool otherRunning = false;  // ClaimSession answers Running
  bool otherTakes = true;     // the other program takes what is handed over
  int claims = 0;
  bool owner = false;         // this program claimed the session
  std::vector<toolkit::OpenRequest> handedOver;

  Claim ClaimSession() override {
    ++claims;
    if (otherRunning) return Claim::Running;
    owner = true;
    return Claim::Owner;
  }
  bool HandOver(const toolkit::OpenRequest& request) override {
    if (!otherTakes) return false;
    handedOver.push_back(request);
    return true;
  }
};

struct MessageBoxRecord {
  HWND owner = nullptr;
  std::string text;     // CP932
  std::string caption;  // CP932
  UINT type = 0;
};

struct PopupRecord {
  HWND owner = nullptr;
  std::vector<toolkit::MenuEntry> items;
  POINT screen{};
  UINT flags = 0;
};

class ScriptedToolkit final : public toolkit::Toolkit,
                              private toolkit::CommonDialogs,
                              private toolkit::Clipboard,
                              private toolkit::TextMetrics,
                              private toolkit::RunLoop {
  // Each scripted toolkit runs the framework in a session of its own, so that every fixture
  // starts with no windows, menus, fonts or posted messages. Declared first, it closes last.
  window::Session m_session;

 public:
  // Opens a fresh session and installs itself as the toolkit in use; the destructor removes
  // it and closes the session.
  ScriptedToolkit();
  ~ScriptedToolkit() override;

  // ---- Peers ----
  ScriptedPeer* PeerOf(HWND hwnd) const;  // null when the window has no live peer
  ScriptedPeer& Peer(HWND hwnd) const;    // throws ScriptError when there is none
  std::vector<ScriptedPeer*> Peers() const;

  // ---- Loop ----
  // Delivers posted messages and runs idle updating until nothing is left, as if input had
  // just arrived (for a test that sent messages itself).
  void RunUntilIdle();
  // What the loop does before it waits for the next input (and what every input helper ends
  // with): posted messages delivered, the idle pass run only if the framework asked for it.
  void RunUntilWaiting();
  // How many idle passes ran so far.
  int idlePasses = 0;
  // A user action to perform the next time a loop waits for input (e.g. inside DoModal or a
  // popup): queued in order, each run once.
  void Then(std::function<void()> step);
  bool QuitRequested() const { return m_quit; }
  // While a batch is open, input helpers do not deliver posted messages in between: several
  // input events wait in the queue together, as when the user is quicker than the program.
  class Batch {
   public:
    explicit Batch(ScriptedToolkit& tk) : m_tk(tk) { ++m_tk.m_batchDepth; }
    ~Batch() { if (--m_tk.m_batchDepth == 0) m_tk.RunUntilWaiting(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
   private:
    ScriptedToolkit& m_tk;
  };

  // ---- User input (to the framework's focus window unless a window is named) ----
  // Press and release a key; the characters it types follow the key down unless the key was
  // consumed (letters, digits, space, Tab, Enter, Backspace and Esc type; with Ctrl or Alt
  // nothing is typed).
  toolkit::sink::KeyResult PressKey(UINT vk, toolkit::sink::Modifiers modifiers = {});
  toolkit::sink::KeyResult PressKeyIn(HWND hwnd, UINT vk, toolkit::sink::Modifiers modifiers = {});
  // Types CP932 text character by character: ASCII as key presses, other characters as
  // input-method text.
  void Type(std::string_view cp932);
  void TypeIn(HWND hwnd, std::string_view cp932);
  // The same with UTF-8 text, for characters CP932 lacks: each one that is not ASCII comes as
  // input-method text of its own.
  void TypeUtf8(std::string_view utf8) { TypeUtf8In(nullptr, utf8); }
  void TypeUtf8In(HWND hwnd, std::string_view utf8);
  // An input method commits this UTF-8 text in one go (to the focus window unless one is named).
  void Commit(std::string_view utf8, HWND hwnd = nullptr);
  // Chooses the menu item with command id on the frame's menu bar as a user would: opens its
  // popup (command updating runs) and clicks it. False when the item is not on the bar or is
  // shown disabled (then nothing is run).
  bool ChooseMenuItem(HWND frame, UINT id);
  // The item as the user would see it right after its popup opened.
  std::optional<toolkit::MenuEntry> MenuItemAsShown(HWND frame, UINT id);
  // Clicks a toolbar button as the last idle pass left it shown. False when absent or disabled.
  bool ClickToolButton(HWND toolbar, UINT id);
  // Clicks a push button or check box (nothing when it is disabled); false when disabled.
  bool ClickButton(HWND button);
  bool ClickDlgButton(HWND dialog, int id);
  void Click(HWND hwnd, POINT client, UINT button = WM_LBUTTONDOWN, WPARAM keys = 0);
  void ClickClose(HWND hwnd);
  void Activate(HWND hwnd);
  void DropFiles(HWND hwnd, const std::vector<std::string>& paths, POINT client = {});
  // Resizes a window as the user would by dragging its border.
  void Resize(HWND hwnd, int width, int height);
  // The desktop session: a later start hands over its files (none: a new document), the
  // program comes to the front after another program's window, the session ends (logout;
  // true: the program let it).
  void OpenFromAnotherStart(std::vector<std::string> files);
  void RequestFromAnotherStart(toolkit::OpenRequest request);  // with its command line
  void ActivateApp();
  bool QueryEndSession(bool interactive);
  void EndSession();

  // ---- Answers and records ----
  void AnswerMessageBox(int result) { m_messageBoxAnswers.push_back(result); }
  // The next message box is answered with Enter: its default button (the first, unless the
  // box's type names another).
  void PressEnterInMessageBox() { m_messageBoxAnswers.push_back(kEnterAnswer); }
  void AnswerFileDialog(std::optional<toolkit::FileDialogResult> result) { m_fileAnswers.push_back(std::move(result)); }
  void AnswerColorDialog(std::optional<COLORREF> result) { m_colorAnswers.push_back(result); }
  void AnswerFontDialog(std::optional<toolkit::FontDialogResult> result) { m_fontAnswers.push_back(std::move(result)); }
  // The entry a list dialog returns (nothing: cancelled). Without an answer it is cancelled.
  void AnswerListDialog(std::optional<int> choice) { m_listAnswers.push_back(choice); }
  // The command a popup menu returns (0: dismissed). Without an answer a popup is dismissed.
  void AnswerPopupMenu(UINT id) { m_popupAnswers.push_back(id); }

  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<toolkit::FileDialogRequest> fileDialogs;
  std::vector<toolkit::ColorDialogRequest> colorDialogs;
  std::vector<toolkit::FontDialogRequest> fontDialogs;
  std::vector<toolkit::ListDialogRequest> listDialogs;
  std::vector<PopupRecord> popups;
  std::vector<UINT> beeps;
  // The clipboard's text as every program sees it, UTF-8 (a test puts another program's text
  // there by assigning it), and Zendrile's own format beside it: a CP932 document's exact
  // bytes. That format counts only beside the text it was copied with, as on a real clipboard,
  // where a copy in another program replaces both.
  std::optional<std::string> clipboard;
  std::optional<std::string> clipboardCp932;
  toolkit::LockState locks{false, false, false, false};
  int charWidth = 8;   // pixels per column of text (FixedColumns: a byte of CP932 text)
  int lineHeight = 16;
  int inkOverhang = 0;  // pixels ink passes a character's width by, in every font
  int dpi = 96;
  RECT workArea{0, 0, 1280, 1024};
  // How far below the top of a top-level window's rectangle its client area starts, as a
  // window manager's title bar puts it (0: no decorations).
  int titleBarHeight = 0;
  // Called with the window whenever a peer is activated, in order.
  std::function<void(HWND)> onActivate;
  ScriptedPrinting printing;
  // Each startup notification begun, in order: its id, its name, and whether it was ended.
  struct Launch {
    std::string id;
    std::string name;
    bool ended = false;
  };
  std::vector<Launch> launches;
  ScriptedSession session;
  bool sessionBus = true;  // false: no session bus, Instance() is null
  // The preview shown in a window of the main frame; null when none.
  ScriptedPeer* PreviewPeer() const;

  // ---- Toolkit ----
  std::unique_ptr<toolkit::Peer> CreatePeer(const toolkit::PeerInit& init) override;
  UINT TrackPopupMenu(const toolkit::PopupRequest& request) override;
  toolkit::CommonDialogs& Dialogs() override { return *this; }
  toolkit::Clipboard& GetClipboard() override { return *this; }
  toolkit::TextMetrics& Metrics() override { return *this; }
  toolkit::RunLoop& Loop() override { return *this; }
  toolkit::PrintSupport* Printing() override { return &printing; }
  toolkit::SessionInstance* Instance() override { return sessionBus ? &session : nullptr; }
  void Beep(UINT type) override { beeps.push_back(type); }
  toolkit::LockState GetLockState() override { return locks; }
  int ScreenDpi() override { return dpi; }
  RECT ScreenWorkArea() override { return workArea; }
  std::string BeginLaunchFeedback(std::string_view name) override {
    launches.push_back({"scripted-launch-" + std::to_string(launches.size()) + "_TIME42", std::string(name), false});
    return launches.back().id;
  }
  void EndLaunchFeedback(const std::string& id) override {
    for (Launch& launch : launches) launch.ended |= launch.id == id;
  }

 private:
  friend class ScriptedPeer;
  // CommonDialogs
  std::optional<toolkit::FileDialogResult> FileDialog(const toolkit::FileDialogRequest& request) override;
  std::optional<COLORREF> ColorDialog(const toolkit::ColorDialogRequest& request) override;
  std::optional<toolkit::FontDialogResult> FontDialog(const toolkit::FontDialogRequest& request) override;
  int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
  std::optional<int> ListDialog(const toolkit::ListDialogRequest& request) override {
    listDialogs.push_back(request);
    if (m_listAnswers.empty()) return std::nullopt;
    const std::optional<int> answer = m_listAnswers.front();
    m_listAnswers.pop_front();
    return answer;
  }
  // Clipboard
  void SetText(const toolkit::ClipboardText& text) override {
    clipboard = text.utf8;
    clipboardCp932 = text.cp932;
  }
  std::optional<toolkit::ClipboardText> GetText() override;
  bool HasText() override { return clipboard.has_value() || clipboardCp932.has_value(); }
  // TextMetrics
  int TextWidth(const toolkit::FontSpec& font, std::string_view utf8) override;
  int LineHeight(const toolkit::FontSpec& font) override;
  int Ascent(const toolkit::FontSpec& font) override;
  int AverageCharWidth(const toolkit::FontSpec& font) override;
  int InkOverhang(const toolkit::FontSpec& font) override;
  // RunLoop
  void Run() override;
  void RunUntil(const std::function<bool()>& done) override;
  void Quit() override { m_quit = true; }
  void Wake() override { m_woken = true; }
  void IdleDue() override { m_idleDue = true; }
  // Between the pages of a print job: posted messages, then the next scripted step if any.
  void Pump() override;
  // Watched descriptors are looked at (without waiting) before each round of a loop.
  void WatchDescriptor(int fd, std::function<void()> ready) override;
  void TakeReadyDescriptors();
  // As a screen does before its loop waits: each shown editing view asked to be drawn (or
  // never drawn yet) paints its text, and the framework hears of it.
  void PaintShownViews();

  void AfterInput();
  void NativeKey(HWND hwnd, const toolkit::sink::KeyEvent& key);
  std::optional<toolkit::MenuEntry> FindShown(HWND frame, const std::vector<toolkit::MenuEntry>& level, UINT id);
  HWND InputTarget(HWND hwnd) const;
  void TypeChar(HWND hwnd, std::string_view utf8);

  std::map<HWND, ScriptedPeer*> m_peers;
  std::deque<std::function<void()>> m_steps;
  static constexpr int kEnterAnswer = -1;
  std::deque<int> m_messageBoxAnswers;
  std::deque<std::optional<toolkit::FileDialogResult>> m_fileAnswers;
  std::deque<std::optional<COLORREF>> m_colorAnswers;
  std::deque<std::optional<int>> m_listAnswers;
  std::deque<std::optional<toolkit::FontDialogResult>> m_fontAnswers;
  std::deque<UINT> m_popupAnswers;
  std::map<int, std::function<void()>> m_watches;
  bool m_quit = false;
  bool m_woken = false;
  bool m_idleDue = true;
  int m_batchDepth = 0;
};

}  // namespace zen::test
