// CZendrileApp: the application object. Start-up registers the one document template, makes
// the main frame, carries out the command line and shows the main window; the object adds
// its own open command (with the program's list of file types) and the about box.
#pragma once

#include "framework/docview/WinApp.h"

// The open dialog's file types: pairs of display text and pattern, each followed by "|".
extern const char g_szOpenFilter[];

// The caption of the main window for the whole run.
inline constexpr const char* kZendrileCaption = "Zendrile Version 1.77";

class CZendrileApp : public CWinApp {
 public:
  CZendrileApp();
  ~CZendrileApp() override;

  BOOL InitInstance() override;

  void OnAppAbout();
  // Replaces the framework's open: the program's own file types.
  void OnFileOpen();

 protected:
  DECLARE_MESSAGE_MAP()
};

// Runs the program on the toolkit installed and the resources registered: what main() calls.
int ZendrileMain(int argc, char** argv);
