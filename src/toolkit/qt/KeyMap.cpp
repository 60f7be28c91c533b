/*
 * Turns Qt's key events into the framework's own. keyEventFrom takes the virtual key from
 * virtualKeyFor, replaces it where the keypad has a code of its own, adds the modifiers through
 * modifiersFrom, and attaches typed text only to a press without Ctrl or Alt. The one piece of
 * shared state is g_altAlone: trackAltAlone keeps it up to date from the stream of input events
 * and keyEventFrom reads it when Alt is released, so trackAltAlone must have seen the presses and
 * clicks that came before that release.
 */
#include "toolkit/qt/KeyMap.h"

#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// Punctuation keys of a US/JIS keyboard, by their Windows codes.
constexpr UINT kOem1 = 0xBA;       // ;:
constexpr UINT kOemPlus = 0xBB;    // =+ (JIS ;+)
constexpr UINT kOemComma = 0xBC;
constexpr UINT kOemMinus = 0xBD;
constexpr UINT kOemPeriod = 0xBE;
constexpr UINT kOem2 = 0xBF;       // /?
constexpr UINT kOem3 = 0xC0;       // `~ (JIS @`)
constexpr UINT kOem4 = 0xDB;       // [{
constexpr UINT kOem5 = 0xDC;       // \|
constexpr UINT kOem6 = 0xDD;       // ]}
constexpr UINT kOem7 = 0xDE;       // '"
constexpr UINT kConvert = 0x1C;
constexpr UINT kNonConvert = 0x1D;
constexpr UINT kApps = 0x5D;
constexpr UINT kMultiply = 0x6A;
constexpr UINT kAdd = 0x6B;
constexpr UINT kSubtract = 0x6D;
constexpr UINT kDecimal = 0x6E;
constexpr UINT kDivide = 0x6F;
constexpr UINT kNumpad0 = 0x60;

}  // namespace

// Letters, digits and F1 to F12 are consecutive in both numberings, so an offset is enough: Key_C
// gives 'A' + 2 = 0x43, Key_F5 gives VK_F1 + 4. Everything else needs a case in the switch.
UINT virtualKeyFor(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Kana_Lock:
    case Qt::Key_Katakana:
    case Qt::Key_Hiragana_Katakana: return VK_KANA;
    case Qt::Key_Henkan: return kConvert;
    case Qt::Key_Muhenkan: return kNonConvert;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return kApps;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Qt names a key by the character it produces, Shift included, while a virtual key names the
    // key itself; so the two characters of one key share a code here.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return kOem1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return kOemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return kOemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return kOemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return kOemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return kOem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
    case Qt::Key_At: return kOem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return kOem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return kOem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return kOem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return kOem7;
    // Shares the backslash's code, in step with keyEventFrom, which types a backslash for the yen
    // sign.
    case Qt::Key_yen: return kOem5;
    case Qt::Key_Asterisk: return kMultiply;
    default: return 0;
  }
}

zen::toolkit::sink::Modifiers modifiersFrom(Qt::KeyboardModifiers modifiers) {
  zen::toolkit::sink::Modifiers out;
  out.shift = modifiers.testFlag(Qt::ShiftModifier);
  out.control = modifiers.testFlag(Qt::ControlModifier);
  out.alt = modifiers.testFlag(Qt::AltModifier);
  return out;
}

namespace {
// True from a press of Alt until another key, a mouse button or the wheel is used. Alt's release
// does not clear it; the next press of Alt sets it anyway.
bool g_altAlone = false;
}  // namespace

void trackAltAlone(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    // Qt sends ShortcutOverride ahead of the key press, and a key taken as a shortcut may bring no
    // KeyPress at all. Watching both lets Alt+F clear the flag even then.
    case QEvent::ShortcutOverride: {
      const auto& key = static_cast<const QKeyEvent&>(event);
      if (key.key() == Qt::Key_Alt) {
        // Auto-repeat must not count: with Alt held, F pressed and released, a repeated Alt press
        // would otherwise set the flag again and the release would pass for a lone Alt.
        if (event.type() == QEvent::KeyPress && !key.isAutoRepeat()) g_altAlone = true;
      } else {
        g_altAlone = false;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
      g_altAlone = false;
      break;
    default:
      break;
  }
}

zen::toolkit::sink::KeyEvent keyEventFrom(const QKeyEvent& event, bool down) {
  zen::toolkit::sink::KeyEvent key;
  key.alone = !down && event.key() == Qt::Key_Alt && g_altAlone;
  key.vk = virtualKeyFor(event.key());
  if (event.modifiers().testFlag(Qt::KeypadModifier)) {
    // The keypad's digits and operators have codes of their own while Num Lock is on.
    const int k = event.key();
    // Replaces the code found above: keypad 7 arrives as Key_7 and becomes 0x60 + 7 = 0x67 instead
    // of '7' (0x37). Keypad keys reported as Home, arrows and the like match none of these tests
    // and keep their code.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) key.vk = kNumpad0 + static_cast<UINT>(k - Qt::Key_0);
    if (k == Qt::Key_Plus) key.vk = kAdd;
    if (k == Qt::Key_Minus) key.vk = kSubtract;
    if (k == Qt::Key_Period) key.vk = kDecimal;
    if (k == Qt::Key_Slash) key.vk = kDivide;
  }
  key.down = down;
  key.autoRepeat = event.isAutoRepeat();
  key.modifiers = modifiersFrom(event.modifiers());
  // Releases and Ctrl or Alt combinations leave with empty text. Without this, Ctrl+C would go on
  // to the text handling below although it types nothing.
  if (!down || key.modifiers.control || key.modifiers.alt) return key;

  // Characters typed: printable text, and the control characters Enter, Tab, Backspace and
  // Esc type on this platform's keyboard; Delete types nothing.
  QString text = event.text();
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: text = QStringLiteral("\r"); break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: text = QStringLiteral("\t"); break;
    case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
    case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
    case Qt::Key_Delete: text.clear(); break;
    default: {
      QString printable;
      // Control characters are dropped one by one, the rest is kept. Both halves of a surrogate
      // pair lie far above 0x20, so characters beyond the 16-bit range come through whole.
      for (QChar c : text) {
        // A JIS keyboard's yen and overline keys type the bytes 0x5C and 0x7E.
        if (c.unicode() == 0x00A5) c = QLatin1Char('\\');
        if (c.unicode() == 0x203E) c = QLatin1Char('~');
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) printable += c;
      }
      text = printable;
      break;
    }
  }
  key.text = text.toStdString();
  return key;
}

}  // namespace zen::qt
