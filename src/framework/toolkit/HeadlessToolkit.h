// The toolkit of a run without a display (--help, --version and the other command-line
// modes), and of code that runs before any other toolkit is installed. It shows nothing and
// gives one answer to every question, as if nobody were there to ask:
//
// - Windows get no peers: the framework's own state is all there is of them.
// - A message box answers with the button that leaves things as they are (Cancel where it is
//   offered, else No, else OK); its caption and text go to stderr, so that nothing it says is
//   lost. Every other dialog and every popup menu is cancelled.
// - The clipboard is a string of its own.
// - Text measures as in a fixed-width font: 8 pixels a byte, lines of 16 pixels with an
//   ascent of 12, no ink past a character's width.
// - The screen's work area is 1024 x 768 at 96 dots per inch; the lock keys are unknown;
//   beeps are silent; there are no printers.
// - The loop never waits, since no input can come: it delivers what was posted and runs the
//   idle pass when one was asked for, and returns when told to quit, when its condition
//   holds, or when nothing is left to do. Descriptors are never watched.
#pragma once

#include <optional>
#include <string>

#include "framework/toolkit/Toolkit.h"

namespace zen::toolkit {

class HeadlessToolkit final : public Toolkit,
                              private CommonDialogs,
                              private Clipboard,
                              private TextMetrics,
                              private RunLoop {
 public:
  std::unique_ptr<Peer> CreatePeer(const PeerInit&) override { return nullptr; }
  UINT TrackPopupMenu(const PopupRequest&) override { return 0; }
  CommonDialogs& Dialogs() override { return *this; }
  Clipboard& GetClipboard() override { return *this; }
  TextMetrics& Metrics() override { return *this; }
  RunLoop& Loop() override { return *this; }
  void Beep(UINT) override {}
  LockState GetLockState() override { return {}; }
  int ScreenDpi() override { return kDpi; }
  RECT ScreenWorkArea() override { return kWorkArea; }

 private:
  static constexpr int kCharWidth = 8;
  static constexpr int kLineHeight = 16;
  static constexpr int kAscent = 12;
  static constexpr int kDpi = 96;
  static constexpr RECT kWorkArea{0, 0, 1024, 768};

  // CommonDialogs
  std::optional<FileDialogResult> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<COLORREF> ColorDialog(const ColorDialogRequest&) override { return std::nullopt; }
  std::optional<FontDialogResult> FontDialog(const FontDialogRequest&) override { return std::nullopt; }
  std::optional<int> ListDialog(const ListDialogRequest&) override { return std::nullopt; }
  int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
  // Clipboard
  void SetText(const ClipboardText& text) override { m_clipboard = text; }
  std::optional<ClipboardText> GetText() override { return m_clipboard; }
  bool HasText() override { return m_clipboard.has_value(); }
  // TextMetrics
  // Eight pixels a character (a UTF-8 byte that continues none).
  int TextWidth(const FontSpec&, std::string_view utf8) override {
    int characters = 0;
    for (const char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return kCharWidth * characters;
  }
  int LineHeight(const FontSpec&) override { return kLineHeight; }
  int Ascent(const FontSpec&) override { return kAscent; }
  int AverageCharWidth(const FontSpec&) override { return kCharWidth; }
  int InkOverhang(const FontSpec&) override { return 0; }
  // RunLoop
  void Run() override;
  void RunUntil(const std::function<bool()>& done) override;
  void Quit() override { m_quit = true; }
  void Wake() override { m_woken = true; }
  void IdleDue() override { m_idleDue = true; }
  void Pump() override;
  void WatchDescriptor(int, std::function<void()>) override {}
  // Delivers what was posted and runs the idle passes asked for until stop() holds or
  // nothing is left.
  void Drain(const std::function<bool()>& stop);

  std::optional<ClipboardText> m_clipboard;
  bool m_quit = false;
  bool m_woken = false;
  bool m_idleDue = false;
};

}  // namespace zen::toolkit
