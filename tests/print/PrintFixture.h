// The program on the scripted toolkit with its printer: helpers to print through the print
// dialog, to look at what the view shows, and to find the printing dialog and the preview.
#pragma once

#include <optional>
#include <string>

#include "app/ProgramFixture.h"
#include "framework/base/CharFormat.h"

namespace zen::test {

// n lines "line 000" ... of eight bytes each.
std::string NumberedLines(int count);

class PrintFixture : public ProgramFixture {
 protected:
  ScriptedPrinting& Printer() const { return tk->printing; }
  // Ctrl+P's command through the menu, the print dialog answered with OK on every page (or
  // the given range) of the default printer.
  bool PrintAll(int fromPage = 0, int toPage = 0);
  // The view's default format: what its window shows.
  CHARFORMAT Shown() const;
  static std::string Face(const CHARFORMAT& format) { return format.szFaceName; }
  // Sets the whole text's face, size in points, boldness and colour, as the font command does.
  void SetAppearance(std::string_view faceUtf8, int points, bool bold, COLORREF color);
  bool Modified() const;
  std::optional<std::string> SettingsFile() const { return ReadBytes(ProgramFile("Zendrile.ini")); }
  // The printing dialog while a job runs; null when none is shown.
  HWND PrintingDialog() const;
  // The preview's window in the main frame; null when none.
  HWND PreviewWindow() const;
};

}  // namespace zen::test
