// A fixture that runs the program on the scripted toolkit: the program's resources, a fresh
// program directory (where the settings file lives) and a fresh user configuration
// directory, the application-wide state back at its start values, and the application
// started through AfxWinMain with the given arguments. The loop returns at once (nothing is
// scripted), and the test then acts as the user through the toolkit.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "app/ZendrileApp.h"
#include "base/TempDir.h"
#include "support/ScriptedToolkit.h"

class CMainFrame;
class CMDIChildWnd;
class CZendrileView;
class CDocument;

namespace zen::test {

// The program's name, from its string table: its state folder and the first line of the files
// it keeps there.
inline constexpr std::string_view kProgramName = "Zendrile";

// CP932 bytes of a UTF-8 literal.
std::string Sj(std::string_view utf8);

// Every application-wide variable back at the value it has when the program starts.
void ResetAppGlobals();

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture();
  ~ProgramFixture() override;

  // A new run of the program in the same folders, for a table of cases: the application
  // object and the application-wide state made afresh, the message boxes shown so far
  // forgotten (with a new toolkit too when asked: its answers and records all fresh).
  void NewRun(bool newToolkit = false);
  // Runs start-up with these arguments after the program's name; false when it failed.
  bool Start(const std::vector<std::string>& args = {});
  int ExitCode() const { return m_exitCode; }

  // ---- What is on screen ----
  CMainFrame& MainFrame() const;
  // The status bar's message pane as shown.
  std::string MessagePane() const;
  HWND MainHwnd() const;
  ScriptedPeer& MainPeer() const { return tk->Peer(MainHwnd()); }
  // The document windows, topmost (active) first.
  std::vector<CMDIChildWnd*> Children() const;
  CMDIChildWnd* ActiveChild() const;
  CZendrileView* ActiveView() const;
  CZendrileView& View() const;  // the active view; fails the test when there is none
  CDocument* ActiveDocument() const;
  std::string Text() const;     // the active view's text
  std::string Title(CMDIChildWnd* child) const;  // a child's caption
  std::vector<std::string> Titles() const;       // the children's captions, topmost first

  // ---- Acting as the user ----
  bool Command(UINT id);         // through the menu bar, as shown (false when absent/disabled)
  void SendCommand(UINT id);     // a command sent to the main frame, as a key would
  void Press(UINT vk, bool shift = false, bool ctrl = false);
  void Type(std::string_view cp932) { tk->Type(cp932); }
  void SetText(std::string_view cp932);  // the active view's whole text, as a program sets it
  // Makes the active view's document one read from a UTF-8 file of these bytes, as opening
  // it decodes them: the document's bytes, with its own table of codes for what CP932 cannot
  // hold, and the file's encoding.
  void SetUtf8File(std::string_view fileBytes);
  // The active view's text as the characters it stands for in its document (UTF-8).
  std::string Characters() const;
  // Select all (Ctrl+A) and type: the user's way to replace the text, which modifies it.
  void RetypeAll(std::string_view cp932);
  void Select(long start, long end);
  void GetSel(long& start, long& end) const;
  std::pair<long, long> Sel() const {
    long start = 0;
    long end = 0;
    GetSel(start, end);
    return {start, end};
  }
  // Opens a file through the open command and its dialog.
  void OpenThroughDialog(const std::string& path);

  // ---- Files ----
  std::string ProgramFile(std::string_view name) const { return programDir.File(name); }
  std::string DataFile(std::string_view name) const { return dataDir.File(name); }

  TempDir programDir;  // the program's directory: Zendrile.ini
  TempDir configDir;   // the user's configuration directory
  TempDir stateDir;    // the user's state directory: recovery journals
  TempDir userDataDir; // the user's data directory: the desktop's recent files
  TempDir dataDir;     // files the test opens and saves
  std::unique_ptr<ScriptedToolkit> tk;
  std::unique_ptr<CZendrileApp> app;

 private:
  int m_exitCode = 0;
};

}  // namespace zen::test
