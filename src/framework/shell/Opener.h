// Opening a file with the program the desktop associates with its type, as the Windows
// shell's FindExecutable and CreateProcess do together: through the desktop's own services
// (GIO: the MIME database, the default applications, startup notification, D-Bus activation).
//
// GIO reads the desktop's files in the process that asks, as they come: a FIFO named like a
// desktop entry blocks it for ever, a link to /dev/zero never ends, and what it learnt stays
// cached for the life of the process. So the asking is done by a helper program, zendrile-open,
// started afresh for every request, with a time limit: a request sees the desktop as it is at
// that moment, and whatever it meets cannot hold the caller up for longer than the limit.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zen::shell {

enum class OpenResult {
  kStarted,    // the program was started (or asked over D-Bus to open the file)
  kNoFile,     // the file is not there (or not a regular file)
  kNoProgram,  // no program is associated with the file's type
  kRefused,    // the associated program's Exec line would put the file's name inside a text
  kFailed,     // the program could not be started, or the helper failed or ran out of time
};

struct OpenRequest {
  std::string path;       // the file, absolute
  std::string startupId;  // the launch's startup-notification id, or empty for none
};

struct OpenReport {
  OpenResult result = OpenResult::kFailed;
  bool startupIdTaken = false;  // handed to the program (which declares startup notification)
};

inline constexpr std::chrono::milliseconds kOpenTimeLimit{5000};

OpenReport OpenWithAssociatedProgram(const OpenRequest& request);

// As a command of the user's opens it: with the toolkit's startup notification, named after
// the file, ended again when the program was not started or did not take it.
OpenResult OpenForUser(const std::string& path);

// Where the helper is: beside the executable (a build tree), else where the install puts it
// relative to the program's bin directory. A test names its own; empty undoes that.
std::string OpenerPath();
void SetOpenerPathOverride(std::string path);

// The helper's report: a line with the result's word, then a line "startup-id-taken" when
// the program was given the startup id.
std::string ReportText(const OpenReport& report);
std::optional<OpenReport> ReportOfText(std::string_view text);

}  // namespace zen::shell
