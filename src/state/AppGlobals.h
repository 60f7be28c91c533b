// The process-wide variables through which the program's windows cooperate. Plain globals
// with static storage: no accessors, one instance each for the whole run.
#pragma once

#include "framework/base/CString.h"

// Appearance, kept in the settings file.
extern int g_nFontSize;        // points, for newly created views
extern char g_szFaceName[32];  // CP932, NUL-terminated, at most 31 bytes of text
extern int g_nBackBlue;
extern int g_nBackGreen;
extern int g_nBackRed;
extern int g_nAllFiles;  // replace-all covers every open window when 1
extern int g_nTextBlue;
extern int g_nTextGreen;
extern int g_nTextRed;

// Not kept between runs.
extern int g_nAutoIndent;  // Enter indents when exactly 1
extern CString g_strFind;
extern CString g_strReplace;
extern int g_nMatchCase;
extern int g_nChainIndex;  // windows already handled by a replace-all chain or save-all walk
extern int g_nChildCount;  // open MDI child frames
extern int g_nUndoKind;    // last operation the special undo can take back; 0 = none
extern int g_nUndoStart;
extern int g_nUndoEnd;
extern int g_nReplStart;
extern int g_nReplEnd;
extern int g_bWasModified;
extern int g_bNavFirst;  // 1 until the first window-navigation command

// Non-owning; the window system tells whether the remembered window still lives.
class CWnd;
extern CWnd* g_pLastChild;
class CMainFrame;
extern CMainFrame* g_pMainFrame;
