/*
 * Defines the shared variables with their starting values: until settings are loaded, text is 12
 * points, black on white, and replace-all covers every open window.
 */
#include "AppGlobals.h"

int g_nFontSize = 12;
char g_szFaceName[32] = {};
int g_nBackBlue = 255;
int g_nBackGreen = 255;
int g_nBackRed = 255;
int g_nAllFiles = 1;
int g_nTextBlue = 0;
int g_nTextGreen = 0;
int g_nTextRed = 0;

int g_nAutoIndent = 1;
CString g_strFind;
CString g_strReplace;
int g_nMatchCase = 0;
int g_nChainIndex = 0;
int g_nChildCount = 0;
int g_nUndoKind = 0;
int g_nUndoStart = 0;
int g_nUndoEnd = 0;
int g_nReplStart = 0;
int g_nReplEnd = 0;
int g_bWasModified = 0;
int g_bNavFirst = 1;

CWnd* g_pLastChild = nullptr;
CMainFrame* g_pMainFrame = nullptr;
