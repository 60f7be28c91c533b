/*
 * Turns edit-control window messages into calls on EditModel. HandleEditMessage looks the message
 * up in kEntries, makes the document whole unless NeedsNoText says the answer does not depend on
 * it, then packs model, parameters and clipboard into a Call for the handler found. The handlers
 * keep no state: each one casts the raw parameters, calls the model and shapes the result as an
 * LRESULT. IsEditMessage consults the same table, so the two agree on what is handled.
 */
#include "EditMessages.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/base/Constants.h"

namespace zen::edit {

namespace {

// One message's arguments, alive only while its handler runs; the model and clipboard stay the
// caller's.
struct Call {
  EditModel& model;
  WPARAM wParam;
  LPARAM lParam;
  Clipboard& clipboard;

  // Narrows to a signed int, so a WPARAM holding -1 reaches the model as -1, which LineIndex and
  // LineFromChar take to mean the caret.
  int IntW() const { return static_cast<int>(static_cast<std::intptr_t>(wParam)); }
  int IntL() const { return static_cast<int>(lParam); }
  template <typename T>
  T* PtrL() const { return reinterpret_cast<T*>(lParam); }
};

using Handler = LRESULT (*)(Call&);

LRESULT GetSel(Call& c) {
  int start = 0;
  int end = 0;
  c.model.GetSel(start, end);
  if (auto* p = reinterpret_cast<DWORD*>(c.wParam)) *p = static_cast<DWORD>(start);
  if (auto* p = c.PtrL<DWORD>()) *p = static_cast<DWORD>(end);
  // The packed result has 16 bits for each end: 3 and 10 give 0x000A0003, while an end of 70000
  // gives -1. The pointers above are filled first, so they carry the full values either way.
  if (start > 0xFFFF || end > 0xFFFF) return -1;
  return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
}

LRESULT SetSel(Call& c) {
  c.model.SetSel(c.IntW(), c.IntL());
  return 0;
}

LRESULT ExGetSel(Call& c) {
  int start = 0;
  int end = 0;
  c.model.GetSel(start, end);
  if (auto* range = c.PtrL<CHARRANGE>()) *range = {start, end};
  return 0;
}

LRESULT ExSetSel(Call& c) {
  const auto* range = c.PtrL<const CHARRANGE>();
  if (!range) return 0;
  c.model.SetSel(range->cpMin, range->cpMax);
  int start = 0;
  int end = 0;
  // Read back because the model clamps and snaps the range: with cpMin 0 and cpMax -1 the result
  // is the text's length, not -1.
  c.model.GetSel(start, end);
  return end;
}

LRESULT ExLineFromChar(Call& c) { return c.model.LineFromChar(c.IntL()); }
LRESULT LineFromChar(Call& c) { return c.model.LineFromChar(c.IntW()); }
LRESULT LineIndex(Call& c) { return c.model.LineIndex(c.IntW()); }
LRESULT LineLength(Call& c) { return c.model.LineLength(c.IntW()); }
LRESULT GetLineCount(Call& c) { return c.model.GetLineCount(); }

LRESULT GetLine(Call& c) {
  auto* buffer = c.PtrL<char>();
  if (!buffer) return 0;
  // The limit shares the buffer with the output, so it has to be taken out before the model writes
  // the line over it. No terminating zero is added here.
  WORD limit = 0;
  std::memcpy(&limit, buffer, sizeof limit);
  return c.model.GetLine(c.IntW(), buffer, limit);
}

LRESULT ReplaceSel(Call& c) {
  const char* text = c.PtrL<const char>();
  // Null text counts as empty, which deletes the selection. With wParam 0 the edit is not
  // recorded, and the existing undo steps are rebased over it.
  c.model.ReplaceSel(text ? text : "", c.wParam != 0);
  return 0;
}

LRESULT Copy(Call& c) {
  c.model.Copy(c.clipboard);
  return 0;
}
LRESULT Cut(Call& c) {
  c.model.Cut(c.clipboard);
  return 0;
}
LRESULT Paste(Call& c) {
  c.model.Paste(c.clipboard);
  return 0;
}
LRESULT Clear(Call& c) {
  c.model.Clear();
  return 0;
}

LRESULT Undo(Call& c) { return c.model.Undo() ? TRUE : FALSE; }
LRESULT CanUndo(Call& c) { return c.model.CanUndo() ? TRUE : FALSE; }
LRESULT Redo(Call& c) { return c.model.Redo() ? TRUE : FALSE; }
LRESULT CanRedo(Call& c) { return c.model.CanRedo() ? TRUE : FALSE; }
LRESULT EmptyUndo(Call& c) {
  c.model.EmptyUndoBuffer();
  return 0;
}

LRESULT GetSelText(Call& c) {
  auto* buffer = c.PtrL<char>();
  // A positive capacity includes the terminating zero: 5 yields at most 4 bytes of text. With 0
  // the buffer must hold the whole selection plus one byte.
  return buffer ? c.model.GetSelText(buffer, c.IntW()) : 0;
}

LRESULT SetBackground(Call& c) {
  return static_cast<LRESULT>(c.model.SetBackgroundColor(c.wParam != 0, static_cast<COLORREF>(c.lParam)));
}

LRESULT GetModify(Call& c) { return c.model.GetModify() ? TRUE : FALSE; }
LRESULT SetModify(Call& c) {
  c.model.SetModify(c.wParam != 0);
  return 0;
}
LRESULT GetTextLength(Call& c) { return c.model.GetTextLength(); }
LRESULT SetReadOnly(Call& c) {
  c.model.SetReadOnly(c.wParam != 0);
  return TRUE;
}

LRESULT GetText(Call& c) {
  auto* buffer = c.PtrL<char>();
  // Zero capacity has to leave here, as the subtraction below would wrap round to a huge count. A
  // capacity of 1 gets just the terminating zero.
  if (!buffer || c.wParam == 0) return 0;
  const std::string text = c.model.GetText();
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(c.wParam) - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT SetText(Call& c) {
  const char* text = c.PtrL<const char>();
  // The model loads this as a new text, so undo steps, formats and selection start afresh.
  c.model.SetText(text ? text : "");
  return TRUE;
}

LRESULT SetRedraw(Call& c) {
  c.model.SetRedraw(c.wParam != 0);
  return 0;
}

LRESULT GetCharFormat(Call& c) {
  auto* format = c.PtrL<CHARFORMAT>();
  if (!format) return 0;
  *format = c.wParam == SCF_SELECTION ? c.model.GetSelectionCharFormat() : c.model.GetDefaultCharFormat();
  return static_cast<LRESULT>(format->dwMask);
}

LRESULT SetCharFormat(Call& c) {
  const auto* format = c.PtrL<const CHARFORMAT>();
  if (!format) return FALSE;
  // SCF_ALL is tested first, so it wins when both bits are set; with neither, the default format
  // changes.
  if (c.wParam & SCF_ALL) {
    c.model.SetAllCharFormat(*format);
  } else if (c.wParam & SCF_SELECTION) {
    c.model.SetSelectionCharFormat(*format);
  } else {
    c.model.SetDefaultCharFormat(*format);
  }
  return TRUE;
}

struct Entry {
  UINT msg;
  Handler handler;
};

// A new message needs an entry here, and a place in NeedsNoText only if it can be answered before
// the text is whole.
constexpr std::array kEntries{
    Entry{EM_GETSEL, GetSel},
    Entry{EM_SETSEL, SetSel},
    Entry{EM_EXGETSEL, ExGetSel},
    Entry{EM_EXSETSEL, ExSetSel},
    Entry{EM_EXLINEFROMCHAR, ExLineFromChar},
    Entry{EM_LINEFROMCHAR, LineFromChar},
    Entry{EM_LINEINDEX, LineIndex},
    Entry{EM_LINELENGTH, LineLength},
    Entry{EM_GETLINECOUNT, GetLineCount},
    Entry{EM_GETLINE, GetLine},
    Entry{EM_REPLACESEL, ReplaceSel},
    Entry{WM_COPY, Copy},
    Entry{WM_CUT, Cut},
    Entry{WM_PASTE, Paste},
    Entry{WM_CLEAR, Clear},
    Entry{EM_UNDO, Undo},
    Entry{WM_UNDO, Undo},
    Entry{EM_CANUNDO, CanUndo},
    Entry{EM_REDO, Redo},
    Entry{EM_CANREDO, CanRedo},
    Entry{EM_EMPTYUNDOBUFFER, EmptyUndo},
    Entry{EM_GETSELTEXT, GetSelText},
    Entry{EM_SETBKGNDCOLOR, SetBackground},
    Entry{EM_GETMODIFY, GetModify},
    Entry{EM_SETMODIFY, SetModify},
    Entry{EM_SETREADONLY, SetReadOnly},
    Entry{WM_GETTEXTLENGTH, GetTextLength},
    Entry{WM_GETTEXT, GetText},
    Entry{WM_SETTEXT, SetText},
    Entry{WM_SETREDRAW, SetRedraw},
    Entry{EM_GETCHARFORMAT, GetCharFormat},
    Entry{EM_SETCHARFORMAT, SetCharFormat},
};

// Messages that need no more of the text than the screen shows: the look of the whole control
// (the default format, colours, redrawing), its modified flag, and the selection and undo
// state as they stand, which only input or a change (which waits for the whole) moves.
bool NeedsNoText(UINT msg, WPARAM wParam) {
  // Must match the branches of SetCharFormat: only the one that sets the default format can go
  // ahead without the whole text.
  if (msg == EM_SETCHARFORMAT) return (wParam & (SCF_ALL | SCF_SELECTION)) == 0;
  return msg == EM_SETBKGNDCOLOR || msg == WM_SETREDRAW || msg == EM_GETCHARFORMAT || msg == EM_GETMODIFY ||
         msg == EM_SETMODIFY || msg == EM_GETSEL || msg == EM_EXGETSEL || msg == EM_CANUNDO || msg == EM_CANREDO;
}

Handler Find(UINT msg) {
  for (const Entry& e : kEntries) {
    if (e.msg == msg) return e.handler;
  }
  return nullptr;
}

}  // namespace

bool IsEditMessage(UINT msg) { return Find(msg) != nullptr; }

// A result of 0 is also a valid answer from many handlers, so only IsEditMessage tells whether a
// message is known.
LRESULT HandleEditMessage(EditModel& model, UINT msg, WPARAM wParam, LPARAM lParam, Clipboard& clipboard) {
  const Handler handler = Find(msg);
  if (!handler) return 0;
  // Selections, lines, text, edits and formats of its characters are those of the whole text,
  // never of the first part of one still being read.
  if (!NeedsNoText(msg, wParam)) model.Document().MakeWhole();
  Call call{model, wParam, lParam, clipboard};
  return handler(call);
}

}  // namespace zen::edit
