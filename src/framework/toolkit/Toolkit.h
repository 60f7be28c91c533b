// The toolkit port: everything the framework needs from a screen, and nothing more.
//
// The port is this folder's three headers: this one, EditSurface.h (what an editing view
// paints) and PrintSupport.h (printers and pages). They are a toolkit's one door to the
// framework: a toolkit includes them, base and resource, and nothing else of the framework.
//
// One implementation per toolkit (Qt; the scripted one used by tests). The framework owns all
// state: the window tree, Z order, activation, focus, menus with their item states, the text
// of every window. A peer only shows that state and reports what the user does through the
// sink functions at the end of this header, which turn it into framework messages.
//
// Strings crossing this port are CP932 bytes; a toolkit converts to and from Unicode on its
// own side (Cp932.h). The user's own text is the exception: what the clipboard holds, what
// the keyboard and an input method type and what a single-line edit holds cross as UTF-8,
// since a document may hold characters CP932 lacks; the framework puts it into each text by
// that text's rule. So is text to measure and draw: it comes as the characters it shows.
// Coordinates are pixels: a window's rectangle is relative to its parent's client area, a
// top-level window's to the screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/CharFormat.h"
#include "framework/base/Types.h"
#include "framework/resource/Resources.h"

namespace zen::toolkit {

// What a peer is. The framework chooses it from the window's class name.
enum class PeerKind {
  Generic,     // a plain container the framework draws nothing into
  MainFrame,   // the top-level frame: menu bar, toolbars, status bar and one central client
  MdiClient,   // the area that holds the MDI child frames
  MdiChild,    // a document window inside the MDI client
  EditView,    // a surface painted from an edit control's model (see EditSurface)
  ToolBar,
  StatusBar,
  Dialog,      // a top-level dialog box
  Static,      // a text label
  Icon,        // a static showing an icon
  Frame,       // a static drawing a frame (SS_BLACKFRAME, SS_SUNKEN)
  Edit,        // a single-line edit; the toolkit edits its text natively and reports changes
  PushButton,  // BS_PUSHBUTTON or BS_DEFPUSHBUTTON
  CheckBox,    // BS_AUTOCHECKBOX; the framework keeps the tick
  PrintPreview,  // pages of a print job as they will print (see PreviewSource)
};

// One menu item as the framework hands it to a toolkit. Texts carry "&" before the access
// key and "\t" before the accelerator text.
struct MenuEntry {
  UINT id = 0;                    // the command; 0 for separators and popups
  UINT flags = 0;                 // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED
  std::string text;               // CP932
  HMENU popup = nullptr;          // for MF_POPUP: the submenu, to ask for fresh item states
  std::vector<MenuEntry> items;   // for MF_POPUP: the submenu's items
};

// A toolbar button; id 0 is a separator. image indexes the strip set by SetToolBarImages.
struct ToolButton {
  UINT id = 0;
  int image = -1;
  bool enabled = true;
  bool checked = false;
  std::string tooltip;  // CP932
  std::string text;     // CP932; shown instead of an image when not empty ("&" before the access key)
};

// A status-bar pane. width is in pixels; a stretching pane takes the remaining room.
struct StatusPane {
  UINT id = 0;
  std::string text;  // CP932
  int width = 0;
  bool stretch = false;
};

// The painting side of an edit control, implemented by the framework's edit control and
// given to an EditView peer. Declared in EditSurface.h.
class EditSurface;
// The pages a PrintPreview peer shows, implemented by the framework's preview window.
// Declared in PrintSupport.h.
class PreviewSource;

// Everything a peer needs at creation. parent and owner are the peers of the framework's
// parent and owner windows (null for none).
struct PeerInit {
  PeerKind kind = PeerKind::Generic;
  HWND hwnd = nullptr;
  class Peer* parent = nullptr;
  class Peer* owner = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;  // CP932: caption, label or button text (an Edit's comes with SetEditText)
  RECT rect{};
  UINT id = 0;                         // control id
  const zen::res::Icon* icon = nullptr;  // for Icon peers and frames with an icon
  EditSurface* surface = nullptr;      // for EditView peers
  PreviewSource* preview = nullptr;    // for PrintPreview peers
};

// The on-screen side of one framework window. Created hidden; the framework shows it.
class Peer {
 public:
  virtual ~Peer() = default;

  virtual void Show(bool visible) = 0;
  virtual void SetGeometry(const RECT& rect) = 0;
  virtual void SetText(std::string_view text) = 0;  // caption, label or button text
  // Edit: its whole text, UTF-8.
  virtual void SetEditText(std::string_view utf8) { (void)utf8; }
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetStyle(DWORD style, DWORD exStyle) = 0;  // e.g. maximized, default button
  virtual void Invalidate(const RECT* rect, bool erase) = 0;  // null: everything
  virtual void SetRedraw(bool redraw) = 0;  // painting suspended while false

  // Stacking among siblings (top-level windows among each other) and activation.
  virtual void Raise() = 0;
  virtual void Lower() = 0;
  virtual void StackUnder(Peer& sibling) = 0;
  virtual void Activate() = 0;  // the active MDI child, or the active top-level window
  virtual void SetFocus() = 0;  // keyboard focus as the framework decided it

  // A point in this window's client area on the screen (only the toolkit knows decorations).
  virtual POINT ClientToScreen(POINT client) const = 0;

  // MainFrame: the menu bar (null removes it). Items change only through a new call, except
  // popup contents, which the toolkit asks for with sink::UpdateMenuPopup before opening.
  virtual void SetMenuBar(const std::vector<MenuEntry>* bar) = 0;
  // CheckBox: 0 clear, 1 ticked.
  virtual void SetCheck(int state) = 0;
  // Edit: selects characters [start, end) of its text (byte offsets of its UTF-8 text; end
  // -1 for the end), as the dialog manager does when it gives the edit the focus.
  virtual void SetEditSelection(int start, int end) {
    (void)start;
    (void)end;
  }
  // Edit: the static of the same dialog that labels it on screen, and the name a screen
  // reader announces for it (CP932).
  virtual void SetLabel(Peer& label, std::string_view name) {
    (void)label;
    (void)name;
  }
  // ToolBar: the image strip (one image per button image index) and the buttons.
  virtual void SetToolBarImages(const zen::res::Bitmap* bitmap, int imageWidth, int imageHeight) = 0;
  virtual void SetToolBarButtons(std::span<const ToolButton> buttons) = 0;
  // StatusBar: the panes, left to right.
  virtual void SetStatusPanes(std::span<const StatusPane> panes) = 0;
  // MainFrame: whether files may be dropped on it.
  virtual void SetAcceptFiles(bool accept) = 0;
  // MdiChild: its system menu (an MF_POPUP entry, refreshed through sink::UpdateMenuPopup
  // before it opens); a chosen item is reported with sink::SysCommand.
  virtual void SetSystemMenu(const MenuEntry& menu) { (void)menu; }
  // MdiChild: the user moves (or sizes) the window with the keyboard or the mouse, as the
  // system menu's move and size items start it.
  virtual void BeginMoveOrSize(bool size) { (void)size; }
  // MainFrame: the menu bar takes the keyboard (F10 or Alt pressed alone), its first menu
  // highlighted and open.
  virtual void ActivateMenuBar() {}
};

// ---- Common dialogs: plain requests and results ----

// File names cross the port as the file system's own bytes, exactly as open() takes them;
// a toolkit shows them with its own conversion and hands back what the user chose unchanged.
struct FileDialogRequest {
  bool open = true;  // false: save
  HWND owner = nullptr;
  std::string title;  // CP932; empty for the toolkit's default
  struct Filter {
    std::string name;     // CP932, e.g. "ﾃｷｽﾄﾌｧｲﾙ(*.TXT)"
    std::string pattern;  // e.g. "*.TXT" or "*.htm;*.html"
  };
  std::vector<Filter> filters;
  int filterIndex = 0;  // zero-based, the filter selected at start
  DWORD flags = 0;      // OFN_*
  std::string defaultExt;   // without the dot
  std::string initialName;  // file-system name or full path
  // A choice besides the file (the encoding to read or write it in): a labelled list of
  // entries, shown below the file types; none when it has no entries.
  struct Choice {
    std::string label;               // CP932; "&" marks the access key
    std::vector<std::string> items;  // CP932
    int selected = 0;                // the entry selected when the dialog opens
  };
  Choice choice;
  bool folder = false;      // a folder is chosen, not a file (initialName: the folder shown first)
};

struct FileDialogResult {
  std::string path;  // full path, file-system bytes
  int filterIndex = 0;
  bool readOnly = false;
  int choice = -1;  // the entry of the request's choice taken; -1: the one selected at start
};

struct ColorDialogRequest {
  HWND owner = nullptr;
  COLORREF initial = 0;
  DWORD flags = 0;  // CC_*
};

struct FontDialogRequest {
  HWND owner = nullptr;
  LOGFONT logFont{};    // face (CP932), weight, italic...; lfHeight in pixels
  int pointTenths = 0;  // the size in tenths of a point
  COLORREF color = 0;
  DWORD flags = 0;      // CF_*
};

struct FontDialogResult {
  LOGFONT logFont{};
  int pointTenths = 0;
  COLORREF color = 0;
};

// A choice of one entry from a list (the Window menu's list of all windows).
struct ListDialogRequest {
  HWND owner = nullptr;
  std::string title;               // CP932
  std::string label;               // CP932, above the list; "&" marks the access key
  std::vector<std::string> items;  // CP932
  int selected = 0;                // the entry selected when the dialog opens
};

class CommonDialogs {
 public:
  virtual ~CommonDialogs() = default;
  // Each runs modally and returns nothing when the user cancels.
  virtual std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<COLORREF> ColorDialog(const ColorDialogRequest& request) = 0;
  virtual std::optional<FontDialogResult> FontDialog(const FontDialogRequest& request) = 0;
  // The index of the chosen entry (OK or a double click); nothing when cancelled.
  virtual std::optional<int> ListDialog(const ListDialogRequest& request) = 0;
  // MB_* type in; IDOK, IDCANCEL, IDYES, IDNO... out.
  virtual int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) = 0;
};

// Printing: printers, the print and printer-setup dialogs, jobs and page surfaces. Declared in
// PrintSupport.h; a toolkit without printing returns null from Toolkit::Printing.
class PrintSupport;

// The desktop session: the one running program and the files later starts hand it. Declared
// in Session.h; a toolkit without a session returns null from Toolkit::Instance.
class SessionInstance;
struct OpenRequest;

// ---- Clipboard, text measuring, run loop ----

// Text on the clipboard: Unicode for every program and, beside it when a CP932 document was
// copied, that document's exact bytes, so that bytes which are no CP932 character travel
// exactly to CP932 documents of any Zendrile process. A document in another encoding puts no
// bytes there: its codes mean something in that document only.
struct ClipboardText {
  std::string utf8;                 // the text (CR LF between lines as the framework gives it)
  std::optional<std::string> cp932;  // the exact bytes, when a CP932 document was copied
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // For every program: the Unicode text with LF line breaks; beside it, for Zendrile windows
  // of any process, the exact CP932 bytes (when given) in a format of its own.
  virtual void SetText(const ClipboardText& text) = 0;
  // Nothing when it holds no text. With only Zendrile's format there, utf8 is its bytes read
  // as CP932.
  virtual std::optional<ClipboardText> GetText() = 0;
  // Whether it holds text, as kept from the clipboard's change notification: answering costs
  // no round trip to the display server, so idle updating may ask as often as it likes.
  virtual bool HasText() = 0;
};

// A font as measuring and painting need it. Face is CP932 (e.g. "ＭＳ ゴシック"); the toolkit
// substitutes an installed face. A toolkit maps it to a font of its own in one place.
struct FontSpec {
  std::string face;
  int heightTwips = 240;  // character height: 20 twips to the point; 0 or less: 12 points
  LONG weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The font a character format shows in (its face, size and effects; the colour is not part
// of a font), and its colour (none: the automatic colour, the system's text colour). The one
// mapping of a format to what a toolkit draws, for measuring, painting and printing.
FontSpec FontSpecOf(const CHARFORMAT& format);
std::optional<COLORREF> ColorOf(const CHARFORMAT& format);

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in pixels of a run of text (UTF-8) drawn in the font (tabs excluded: callers
  // expand), with what no face draws (U+FFFD, C1 controls, private use) as the replacement
  // glyph.
  virtual int TextWidth(const FontSpec& font, std::string_view utf8) = 0;
  virtual int LineHeight(const FontSpec& font) = 0;  // pixels from one baseline to the next
  virtual int Ascent(const FontSpec& font) = 0;
  virtual int AverageCharWidth(const FontSpec& font) = 0;  // for dialog units
  // Pixels by which a character's ink may pass, on the right, the width TextWidth gives it
  // (glyphs wider than their advance, a slanted or emboldened face): what a line needs
  // beyond its width to show its last character whole.
  virtual int InkOverhang(const FontSpec& font) = 0;
};

class RunLoop {
 public:
  virtual ~RunLoop() = default;
  // Runs until Quit. Input arrives through the sink; posted messages through DeliverPosted.
  virtual void Run() = 0;
  // A nested loop (modal dialog, popup menu) that returns as soon as done() is true.
  virtual void RunUntil(const std::function<bool()>& done) = 0;
  // Makes the outermost Run return (nested loops end first, when their condition holds).
  virtual void Quit() = 0;
  // A message was posted: call sink::DeliverPosted soon, from whatever loop is running.
  virtual void Wake() = 0;
  // Input reached the framework: call sink::Idle once before this loop (or the one running)
  // next waits for more. Asked for again before that, it still runs once.
  virtual void IdleDue() = 0;
  // Handles the input and painting that wait, without waiting for more: a long operation
  // (a print job between pages) keeps the screen alive.
  virtual void Pump() {}
  // Calls ready() from whatever loop is running, nested ones too, whenever fd can be read
  // (a signalfd, a pipe), before the loop handles more input. Another call for the same fd
  // takes the place of this one; a null ready ends the watch.
  virtual void WatchDescriptor(int fd, std::function<void()> ready) = 0;
};

// The lock keys; nothing where the toolkit cannot tell. A toolkit keeps them from the key and
// keyboard-state events it receives (GetLockState never asks the display server) and lets
// idle updating run when they change.
struct LockState {
  std::optional<bool> caps;
  std::optional<bool> num;
  std::optional<bool> scroll;
  std::optional<bool> kana;
};

// A popup menu request: the entries, fresh from command updating, shown with their top-left
// corner at a screen point.
struct PopupRequest {
  HWND owner = nullptr;
  const std::vector<MenuEntry>* items = nullptr;
  POINT screen{};
  UINT flags = 0;  // TPM_*
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Null when the toolkit shows nothing (the headless toolkit): the window is then the
  // framework's state alone.
  virtual std::unique_ptr<Peer> CreatePeer(const PeerInit& init) = 0;
  // Shows the popup and returns when it closes: the chosen command, or 0 for none.
  virtual UINT TrackPopupMenu(const PopupRequest& request) = 0;

  virtual CommonDialogs& Dialogs() = 0;
  virtual Clipboard& GetClipboard() = 0;
  virtual TextMetrics& Metrics() = 0;
  virtual RunLoop& Loop() = 0;
  virtual PrintSupport* Printing() { return nullptr; }
  virtual SessionInstance* Instance() { return nullptr; }

  virtual void Beep(UINT type) = 0;  // MB_OK, MB_ICONHAND...
  virtual LockState GetLockState() = 0;
  virtual int ScreenDpi() = 0;       // logical pixels per inch (96 usual)
  virtual RECT ScreenWorkArea() = 0; // where top-level windows are centred

  // The desktop's startup notification for a program about to be started at the user's
  // request: announces the launch under name and gives the id to hand to the program, which
  // carries the time of the user's last input (so that the window manager lets the program's
  // window take the focus). The program ends the notification when its window shows; a
  // launch that failed, or whose program did not take the id, is ended with
  // EndLaunchFeedback. Empty where the toolkit has no such thing.
  virtual std::string BeginLaunchFeedback(std::string_view name) {
    (void)name;
    return {};
  }
  virtual void EndLaunchFeedback(const std::string& id) { (void)id; }
};

// The toolkit in use. Install once at start (main.cpp or a test fixture); passing null
// puts back the headless toolkit (HeadlessToolkit.h), which is in use until another is
// installed. Current() is never null.
void Install(Toolkit* toolkit);
Toolkit* Current();

// ---- The sink: how a toolkit reports what the user does. Implemented by the framework. ----
namespace sink {

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

struct KeyEvent {
  UINT vk = 0;          // VK_* or the upper-case letter / digit
  bool down = true;
  bool autoRepeat = false;
  Modifiers modifiers;
  std::string text;     // UTF-8: the characters the key types (empty for none); only with down
  bool alone = false;   // Alt released with no other key or click since it was pressed
};

// What became of a key or text event.
enum class KeyResult {
  Consumed,  // taken before the window (accelerator, the view's key hook...)
  Handled,   // the framework window handled it
  Native,    // the window leaves it to the toolkit's own widget (single-line edit, button)
};

// A key press or release in the peer of hwnd. The framework takes a snapshot for GetKeyState,
// runs the PreTranslateMessage chain, then delivers WM_KEYDOWN (WM_SYSKEYDOWN with Alt) and,
// for each character of text, WM_CHAR: one CP932 character, a single byte or a double-byte
// character as lead * 256 + trail. A character that CP932 lacks, holds only one way or keeps
// in its user-defined area comes as WM_UNICHAR with its code point instead, and each window
// takes it by its text's rule (a code of its document's table, or "?").
KeyResult Key(HWND hwnd, const KeyEvent& key);
// Text from an input method (no key), UTF-8: a message per character, as above.
KeyResult Text(HWND hwnd, std::string_view utf8);

// Mouse: msg is WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MOUSEMOVE...; keys are MK_*; point in hwnd's
// client area. WM_MOUSEWHEEL takes the wheel delta in delta.
void Mouse(HWND hwnd, UINT msg, WPARAM keys, POINT client, int delta = 0);

// The user clicked into a window that takes focus, or the toolkit moved focus itself.
void FocusIn(HWND hwnd);
// The user activated a window (clicked an MDI child, raised a top-level window).
void Activate(HWND hwnd);
// The toolkit laid a window out (the user resized it, or docking moved a bar).
void Geometry(HWND hwnd, const RECT& rect);
// The close box of a top-level window or an MDI child.
void Close(HWND hwnd);

// A menu item, popup item or toolbar button of from (a frame or a toolbar) was chosen. Runs
// only if the command is enabled at this moment.
void Command(HWND from, UINT id);
// An item of a window's system menu was chosen (SC_*): WM_SYSCOMMAND.
void SysCommand(HWND hwnd, UINT command);
// A menu item or toolbar button is highlighted (id), or nothing any more (id 0).
void MenuSelect(HWND from, UINT id);
// Before a popup of the menu bar opens: runs command updating and returns its items.
std::vector<MenuEntry> UpdateMenuPopup(HWND owner, HMENU popup);

// A native push button or check box was clicked (check boxes flip their tick first).
void ButtonClicked(HWND button);
// The user changed a single-line edit's text natively: its whole text, UTF-8.
void EditChanged(HWND edit, std::string_view utf8);

// Files dropped on a window accepting them: full paths, file-system bytes.
void DropFiles(HWND hwnd, std::span<const std::string> paths, POINT client);

// ---- The desktop session ----
// A later start of the program handed over its files (Session.h); they may come while this
// one is still starting.
void OpenFromAnotherStart(const OpenRequest& request);
// The program came to the front (true: one of its windows became the active window, after
// another program's) or went behind another program's (false).
void AppActivate(bool active);
// The session is about to end (logout): true lets it, false asks to cancel it. interactive:
// the user may be asked (the save questions); otherwise nothing may wait for the user.
bool QueryEndSession(bool interactive);
// The session ends now: the program ends.
void EndSession();

// An editing view painted its text on the screen: work put off while the first windows came
// up may run now (window/App.h).
void Painted(HWND hwnd);

// Delivers the messages posted so far (call after RunLoop::Wake).
void DeliverPosted();
// The loop has nothing to do: toolbar buttons and other idle updating run. Every call above
// that carries what the user did, and DeliverPosted, ends by asking for it (RunLoop::IdleDue);
// Geometry does not (a layout may follow from what the idle pass itself showed), nor does
// anything the idle pass causes.
void Idle();

}  // namespace sink
}  // namespace zen::toolkit
