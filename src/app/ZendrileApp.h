// CZendrileApp: the application object. Start-up registers the one document template, makes
// the main frame, carries out the command line and shows the main window; the object adds
// its own open command (with the program's list of file types) and the about box.
#pragma once

#include "framework/docview/WinApp.h"
#include "grep/GrepCommandLine.h"

// The open dialog's file types: pairs of display text and pattern, each followed by "|".
extern const char g_szOpenFilter[];

// The caption of the main window for the whole run.
inline constexpr const char* kZendrileCaption = "Zendrile Version 1.77";

// The command line with the program's own options: a folder search's (GrepCommandLine.h).
// A search with nothing else to open starts without the new empty document; options of the
// search given wrongly end the start as an unknown option does.
class CZendrileCommandLineInfo : public CCommandLineInfo {
 public:
  void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

  CGrepCommandLine m_grep;

 private:
  // The command as the framework's own reading has it, before the search's say.
  int m_nFrameworkCommand = FileNew;
};

class CZendrileApp : public CWinApp {
 public:
  CZendrileApp();
  ~CZendrileApp() override;

  BOOL InitInstance() override;
  std::unique_ptr<CCommandLineInfo> NewCommandLineInfo() const override;
  // A later start's --grep: its results window here, the folder taken from that start's.
  void OnCommandLineOfAnotherStart(const CCommandLineInfo& rCmdInfo, std::string_view folder) override;

  void OnAppAbout();
  // Replaces the framework's open: the program's own file types.
  void OnFileOpen();

 protected:
  DECLARE_MESSAGE_MAP()
};

// Runs the program on the toolkit installed and the resources registered: what main() calls.
int ZendrileMain(int argc, char** argv);
