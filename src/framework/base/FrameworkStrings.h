// The framework's own strings: their numbers here, their texts in the one table of them
// (FrameworkStrings.cpp), which LoadString and FormatString look in after the program's table
// (StringTable.h). "%1", "%2"... stand for what FormatString puts in. The program's table may
// hold any of these numbers to say that text its own way; it holds the program's usage text.
#pragma once

#include <span>

#include "Types.h"

namespace zen::res {
struct String;
std::span<const String> FrameworkStrings();
}  // namespace zen::res

// ---- Files: "%1" is the file's name ----
inline constexpr UINT AFX_IDP_FILE_NONE = 0xF200;
inline constexpr UINT AFX_IDP_FILE_NOT_FOUND = 0xF201;
inline constexpr UINT AFX_IDP_FILE_BAD_PATH = 0xF202;
inline constexpr UINT AFX_IDP_FILE_TOO_MANY_OPEN = 0xF203;
inline constexpr UINT AFX_IDP_FILE_ACCESS_DENIED = 0xF204;
inline constexpr UINT AFX_IDP_FILE_INVALID_FILE = 0xF205;
inline constexpr UINT AFX_IDP_FILE_REMOVE_CURRENT = 0xF206;
inline constexpr UINT AFX_IDP_FILE_DIR_FULL = 0xF207;
inline constexpr UINT AFX_IDP_FILE_BAD_SEEK = 0xF208;
inline constexpr UINT AFX_IDP_FILE_HARD_IO = 0xF209;
inline constexpr UINT AFX_IDP_FILE_SHARING = 0xF20A;
inline constexpr UINT AFX_IDP_FILE_LOCKING = 0xF20B;
inline constexpr UINT AFX_IDP_FILE_DISK_FULL = 0xF20C;
inline constexpr UINT AFX_IDP_FILE_EOF = 0xF20D;
inline constexpr UINT AFX_IDP_FILE_NOT_REGULAR = 0xF20E;
inline constexpr UINT AFX_IDP_FILE_TOO_LARGE = 0xF20F;
inline constexpr UINT AFX_IDP_FILE_GENERIC = 0xF210;
inline constexpr UINT AFX_IDS_FILE_UNNAMED = 0xF211;
// A failed write's message (%1) with what became of the old contents (%2: the copy's name).
inline constexpr UINT AFX_IDP_FILE_NO_COPY_KEPT = 0xF212;
inline constexpr UINT AFX_IDP_FILE_NOT_PUT_BACK = 0xF213;
inline constexpr UINT AFX_IDP_FILE_LINK_LOOP = 0xF214;

// ---- Operations that failed ----
inline constexpr UINT AFX_IDP_FAULT_UNEXPECTED = 0xF220;
inline constexpr UINT AFX_IDP_FAULT_NO_MEMORY = 0xF221;
inline constexpr UINT AFX_IDP_FAULT_TEXT_TOO_LARGE = 0xF222;

// ---- Documents and their files ----
inline constexpr UINT AFX_IDP_NO_DOC_TEMPLATE = 0xF230;
inline constexpr UINT AFX_IDS_ALL_FILES_FILTER = 0xF231;
inline constexpr UINT AFX_IDS_UNTITLED = 0xF232;
inline constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF233;
inline constexpr UINT AFX_IDP_FAILED_TO_CREATE_WINDOW = 0xF234;
inline constexpr UINT AFX_IDP_OPEN_NO_MEMORY = 0xF235;
inline constexpr UINT AFX_IDP_CHANGED_SINCE_OPENED = 0xF236;
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE = 0xF237;
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN = 0xF238;
inline constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF239;
inline constexpr UINT AFX_IDP_FILE_GONE = 0xF23A;
inline constexpr UINT AFX_IDP_FILE_CHANGED_UNSAVED = 0xF23B;
inline constexpr UINT AFX_IDP_FILE_CHANGED = 0xF23C;
inline constexpr UINT AFX_IDS_NO_WINDOW_TO_COPY = 0xF23D;

// ---- Saves cut short: %1 the file, %2 the copy of its old contents ----
inline constexpr UINT AFX_IDP_SAVE_INTERRUPTED = 0xF240;
// A failed restore's message (%1) and where the copy stays (%2).
inline constexpr UINT AFX_IDP_SAVE_COPY_KEPT = 0xF241;

// ---- Unsaved work kept for the next start: %1 the document's name ----
inline constexpr UINT AFX_IDP_RECOVERY_CHANGED = 0xF250;
inline constexpr UINT AFX_IDP_RECOVERY_CANNOT_OPEN = 0xF251;
// Why the work goes into a new window.
inline constexpr UINT AFX_IDP_RECOVERY_NOT_FOUND = 0xF252;
inline constexpr UINT AFX_IDP_RECOVERY_UNSURE = 0xF253;
inline constexpr UINT AFX_IDP_RECOVERY_READ_ONLY = 0xF254;
inline constexpr UINT AFX_IDP_RECOVERY_OPEN_ALREADY = 0xF255;
inline constexpr UINT AFX_IDP_RECOVERY_BASE_MISMATCH = 0xF256;
inline constexpr UINT AFX_IDP_RECOVERY_BROKEN = 0xF257;
// %2: the journal's size.
inline constexpr UINT AFX_IDP_RECOVERY_TOO_LARGE = 0xF258;
// %1 the program, %2 the document, %3 when its journal was begun.
inline constexpr UINT AFX_IDP_RECOVERY_LEFT = 0xF259;
// The question after it: into its file, or into a new window.
inline constexpr UINT AFX_IDP_RECOVERY_ASK_OPEN = 0xF25A;
inline constexpr UINT AFX_IDP_RECOVERY_ASK_NEW_WINDOW = 0xF25B;
// Why it could not be restored (%1), and that it will be offered again.
inline constexpr UINT AFX_IDP_RECOVERY_ASK_AGAIN = 0xF25C;
// %1 the document, %2 the folder of journals, %3 the program.
inline constexpr UINT AFX_IDP_RECOVERY_NOT_KEPT = 0xF25D;

// ---- A document window's system menu ----
inline constexpr UINT AFX_IDS_SYSMENU_RESTORE = 0xF260;
inline constexpr UINT AFX_IDS_SYSMENU_MOVE = 0xF261;
inline constexpr UINT AFX_IDS_SYSMENU_SIZE = 0xF262;
inline constexpr UINT AFX_IDS_SYSMENU_MINIMIZE = 0xF263;
inline constexpr UINT AFX_IDS_SYSMENU_MAXIMIZE = 0xF264;
inline constexpr UINT AFX_IDS_SYSMENU_CLOSE = 0xF265;
inline constexpr UINT AFX_IDS_SYSMENU_NEXTWINDOW = 0xF266;

// ---- The Window menu's list of windows, when it lists only some ----
inline constexpr UINT AFX_IDS_MORE_WINDOWS = 0xEF30;
inline constexpr UINT AFX_IDS_SELECT_WINDOW = 0xEF31;
inline constexpr UINT AFX_IDS_SELECT_WINDOW_LABEL = 0xEF32;

// ---- Print preview: its toolbar's buttons (their commands' prompts are strings of the
// commands' own numbers) ----
inline constexpr UINT AFX_IDS_PREVIEW_PRINT = 0xF270;
inline constexpr UINT AFX_IDS_PREVIEW_NEXT = 0xF271;
inline constexpr UINT AFX_IDS_PREVIEW_PREV = 0xF272;
inline constexpr UINT AFX_IDS_ONEPAGE = 0xF273;
inline constexpr UINT AFX_IDS_TWOPAGE = 0xF274;
inline constexpr UINT AFX_IDS_PREVIEW_ZOOMIN = 0xF275;
inline constexpr UINT AFX_IDS_PREVIEW_ZOOMOUT = 0xF276;
inline constexpr UINT AFX_IDS_PREVIEW_CLOSE_BUTTON = 0xF277;

// ---- Printing ----
inline constexpr UINT AFX_IDP_NO_PRINTER = 0xF280;
inline constexpr UINT AFX_IDP_PRINT_CANNOT_START = 0xF281;
inline constexpr UINT AFX_IDP_PRINT_FAILED = 0xF282;
inline constexpr UINT AFX_IDS_PRINTING_PAGE = 0xF283;  // %1 the page's number

// ---- Editing ----
inline constexpr UINT AFX_IDS_TEXT_NOT_FOUND = 0xF290;  // %1 the text searched for
inline constexpr UINT AFX_IDS_NO_WINDOW_TO_SEARCH = 0xF291;
// %1 how many characters became "?".
inline constexpr UINT AFX_IDS_REPLACED_NOT_CP932 = 0xF292;
inline constexpr UINT AFX_IDS_REPLACED_TABLE_FULL = 0xF293;
inline constexpr UINT AFX_IDS_ENCODING_LABEL = 0xF294;
inline constexpr UINT AFX_IDS_ENCODING_DETECT = 0xF295;
// %1 the file, %2 the encoding it could not be read in.
inline constexpr UINT AFX_IDP_ENCODING_READ_RAW = 0xF296;
// %1 the file, %2 the encoding, %3 how many characters it lacks.
inline constexpr UINT AFX_IDP_ENCODING_LOSES = 0xF297;
// %1 what the regular-expression library says is wrong with the pattern.
inline constexpr UINT AFX_IDP_REGEX_INVALID = 0xF298;
// %1 the limit the search ran into.
inline constexpr UINT AFX_IDP_REGEX_LIMIT = 0xF299;
inline constexpr UINT AFX_IDS_READ_ONLY_NO_REPLACE = 0xF29A;

// ---- The command line: the program's own usage, "%1" the command's name (the program's
// table holds them; without them --help prints nothing) ----
inline constexpr UINT AFX_IDS_USAGE = 0xF2A0;
inline constexpr UINT AFX_IDS_USAGE_JAPANESE = 0xF2A1;
