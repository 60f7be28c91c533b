// The program's identifiers: commands, resource sets, dialogs, controls and strings. The
// framework's standard identifiers (ID_FILE_NEW, ID_INDICATOR_KANA, IDOK, ...) come from
// framework/base/Constants.h.
#pragma once

#include "framework/base/Types.h"

// Resource sets: a menu, an accelerator table, an icon, a toolbar and a string under one number.
inline constexpr UINT IDR_CNTR_INPLACE = 6;
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_ZENDRITYPE = 129;
inline constexpr UINT IDR_POPUP = 136;
// The program's own keys beyond table 128 (the main frame looks in it after table 128).
inline constexpr UINT IDR_MORE_KEYS = 137;
// The results window of a folder search: its menu bar and its document string.
inline constexpr UINT IDR_RESULTSTYPE = 138;

// Dialog templates.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_GREP = 132;
// The program's own: the search of a folder's files.
inline constexpr UINT IDD_FILE_SEARCH = 140;

// Strings.
inline constexpr UINT IDP_OLE_INIT_FAILED = 100;

// Controls of the Grep dialog. IDC_STATIC marks controls nobody addresses.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDC_REPLACE_ALL = 3;
inline constexpr int IDC_NEXT_WINDOW = 4;
inline constexpr int IDC_FIND_TEXT = 1003;
inline constexpr int IDC_REPLACE_TEXT = 1004;
inline constexpr int IDC_ALL_FILES = 1008;
inline constexpr int IDC_FIND_NEXT = 1009;
inline constexpr int IDC_REPLACE_NEXT = 1010;
inline constexpr int IDC_MATCH_CASE = 1011;

// Controls of the folder search dialog.
inline constexpr int IDC_SEARCH_TEXT = 1101;
inline constexpr int IDC_SEARCH_FOLDER = 1102;
inline constexpr int IDC_BROWSE_FOLDER = 1103;
inline constexpr int IDC_SEARCH_PATTERNS = 1104;
inline constexpr int IDC_SEARCH_SUBFOLDERS = 1105;
inline constexpr int IDC_SEARCH_MATCH_CASE = 1106;
inline constexpr int IDC_SEARCH_REGEX = 1107;

// The program's own commands.
inline constexpr UINT ID_CANCEL_INPLACE = 32768;
inline constexpr UINT ID_EDIT_GREP = 32771;
inline constexpr UINT ID_VIEW_WORDWRAP = 32774;
inline constexpr UINT ID_VIEW_FONT = 32776;
inline constexpr UINT ID_VIEW_BACKCOLOR = 32777;
inline constexpr UINT ID_FILE_SAVE_ALL = 32778;
inline constexpr UINT ID_EDIT_INSERT_DATETIME = 32779;
inline constexpr UINT ID_GREP_FIND_NEXT = 32780;
inline constexpr UINT ID_GREP_REPLACE_NEXT = 32781;
inline constexpr UINT ID_VIEW_AUTOINDENT = 32787;
inline constexpr UINT ID_HELP_OPEN = 32790;
inline constexpr UINT ID_WINDOW_FORWARD = 32791;
inline constexpr UINT ID_WINDOW_BACKWARD = 32792;
inline constexpr UINT ID_WINDOW_PREVIOUS = 32793;
inline constexpr UINT ID_POPUP_TITLE = 32798;
inline constexpr UINT ID_VIEW_RESET = 32805;
inline constexpr UINT ID_GREP_REPLACE_ALL = 57684;
inline constexpr UINT ID_GREP_CHAIN_NEXT = 57685;
inline constexpr UINT ID_WINDOW_NEXT_CHILD = 57694;

// Commands beyond those above: Redo is the framework's ID_EDIT_REDO; Ctrl+W closes the active
// document window as Ctrl+F4 does.
inline constexpr UINT ID_WINDOW_CLOSE_ACTIVE = 32806;
// The active document's file read again in an encoding the user chooses (the File menu's
// last item).
inline constexpr UINT ID_FILE_REOPEN_ENCODING = 32807;
// The status bar's pane that names the active document's encoding, left of the lock-key
// indicators; its string is the widest name it shows, which sets its width.
inline constexpr UINT ID_INDICATOR_ENCODING = 59143;
// The search of a folder's files: the dialog (Ctrl+G), and in its results window the jump to
// the place of a result line (Enter, F12, a double click) and the stop of a running search (Esc).
inline constexpr UINT ID_EDIT_FILE_SEARCH = 32820;
inline constexpr UINT ID_SEARCH_OPEN_RESULT = 32821;
inline constexpr UINT ID_SEARCH_STOP = 32822;
