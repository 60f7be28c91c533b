// CDialog: which label names which field. A label names the edit on its own row, to its right
// (the nearest one where a row holds two), as a reader of the dialog pairs them; its access key
// goes there and a screen reader announces the label's words on entering the edit. The
// template order is no guide: the Grep dialog lists both labels before both edits. A label
// with no edit on its row names nothing, and its access key keeps the usual rule (the next
// tab stop after it).
#include <vector>

#include "framework/base/Cp932.h"
#include "framework/dialogs/Dialog.h"

namespace {

using zen::res::ControlClass;

constexpr DWORD kStaticTypeMask = 0x1F;
constexpr DWORD kSsRight = 0x02;

// A static that shows text: left, centred or right aligned (not an icon or a frame).
bool IsTextStatic(const CWnd& wnd) { return (wnd.GetStyle() & kStaticTypeMask) <= kSsRight; }

// Whether field lies on label's row: the label's middle is within the field's height, and
// the field starts right of the label's start.
bool OnRowOf(const RECT& label, const RECT& field) {
  const long middle2 = static_cast<long>(label.top) + label.bottom;  // twice the middle
  return middle2 >= 2L * field.top && middle2 < 2L * field.bottom && field.left > label.left;
}

// The words a screen reader says for a label: its text without the access-key marker ("&N",
// or "(&N)" written after Japanese text; none in an SS_NOPREFIX label) and without a closing
// colon.
std::string SpokenName(std::string_view text, bool prefix) {
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < text.size();) {
    const bool keyGroup =
        text.substr(i, 2) == "(&" && i + 3 < text.size() && text[i + 2] != '&' && text[i + 3] == ')';
    if (prefix && keyGroup) {
      i += 4;
      continue;
    }
    if (prefix && text[i] == '&' && i + 1 < text.size()) ++i;  // "&&" keeps one ampersand
    const std::size_t n = cp932::CharLength(text, i);
    chars.push_back(text.substr(i, n));
    i += n;
  }
  while (!chars.empty() && (chars.back() == ":" || chars.back() == " " || chars.back() == "\x81\x46")) {
    chars.pop_back();  // ":", a blank, "："
  }
  std::string name;
  for (std::string_view c : chars) name += c;
  return name;
}

}  // namespace

void CDialog::LinkLabels() {
  for (Control& label : m_controls) {
    label.field = nullptr;
    if (label.cls != ControlClass::Static || !IsTextStatic(*label.wnd)) continue;
    const Control* best = nullptr;
    for (const Control& c : m_controls) {
      if (c.cls != ControlClass::Edit || !OnRowOf(label.units, c.units)) continue;
      if (!best || c.units.left < best->units.left) best = &c;
    }
    if (!best) continue;
    label.field = best->wnd.get();
    zen::toolkit::Peer* fieldPeer = label.field->GetPeer();
    zen::toolkit::Peer* labelPeer = label.wnd->GetPeer();
    if (!fieldPeer || !labelPeer) continue;
    CString text;
    label.wnd->GetWindowText(text);
    fieldPeer->SetLabel(*labelPeer, SpokenName(text.view(), !(label.wnd->GetStyle() & SS_NOPREFIX)));
  }
}
