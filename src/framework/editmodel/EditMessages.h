// The message face of the edit model, so that a window wrapping it can forward the edit
// control's messages. Parameters follow the control's conventions:
//   EM_GETSEL (DWORD* start, DWORD* end; either may be null) -> start | end << 16, or -1
//     when a position does not fit 16 bits; EM_SETSEL (start, end);
//   EM_EXGETSEL (0, CHARRANGE*); EM_EXSETSEL (0, const CHARRANGE*) -> the end set;
//   EM_EXLINEFROMCHAR (0, pos); EM_LINEFROMCHAR (pos, 0); EM_LINEINDEX (line, 0);
//   EM_LINELENGTH (pos, 0); EM_GETLINECOUNT;
//   EM_GETLINE (line, char* buffer whose first WORD holds the limit) -> bytes copied;
//   EM_REPLACESEL (canUndo, const char*); WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR;
//   EM_UNDO, WM_UNDO -> TRUE when something was undone; EM_CANUNDO; EM_EMPTYUNDOBUFFER;
//   EM_GETSELTEXT (capacity in bytes, 0 = unbounded; char* buffer) -> bytes copied;
//   EM_SETBKGNDCOLOR (0: use lParam / else the system colour; COLORREF) -> previous colour;
//   EM_GETMODIFY; EM_SETMODIFY (flag); EM_SETREADONLY (flag) -> TRUE; WM_GETTEXTLENGTH;
//   WM_GETTEXT (capacity, char*);
//   WM_SETTEXT (0, const char*); WM_SETREDRAW (flag);
//   EM_GETCHARFORMAT (SCF_DEFAULT or SCF_SELECTION, CHARFORMAT*) -> its mask;
//   EM_SETCHARFORMAT (SCF_DEFAULT, SCF_SELECTION or SCF_ALL, const CHARFORMAT*) -> TRUE.
// WM_SETFONT is left to the window, which knows what font a handle stands for
// (EditModel::SetFont).
#pragma once

#include "Clipboard.h"
#include "EditModel.h"
#include "framework/base/Types.h"

namespace zen::edit {

// True for the messages HandleEditMessage carries out.
bool IsEditMessage(UINT msg);
// Carries out one message on the model; 0 for messages it does not know.
LRESULT HandleEditMessage(EditModel& model, UINT msg, WPARAM wParam, LPARAM lParam, Clipboard& clipboard);

}  // namespace zen::edit
