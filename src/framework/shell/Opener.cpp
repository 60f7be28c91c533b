/*
 * Runs the helper for one file and turns the text it reports into an OpenReport. OpenForUser puts
 * the toolkit's launch feedback around OpenWithAssociatedProgram, which builds the command from
 * OpenerPath. ReportText and ReportOfText write and read the same format through kWords.
 */
#include "framework/shell/Opener.h"

#include <unistd.h>

#include <array>
#include <utility>
#include <vector>

#include "framework/shell/ExecutablePath.h"
#include "framework/shell/Process.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::shell {
namespace {

constexpr char kOpenerName[] = "zendrile-open";
constexpr char kStartupIdTaken[] = "startup-id-taken";

// A new OpenResult needs a row here: without one ReportText writes no word for it, and the reading
// side ends up with kFailed.
constexpr std::array<std::pair<OpenResult, std::string_view>, 5> kWords{{
    {OpenResult::kStarted, "started"},
    {OpenResult::kNoFile, "no-file"},
    {OpenResult::kNoProgram, "no-program"},
    {OpenResult::kRefused, "refused"},
    {OpenResult::kFailed, "failed"},
}};

std::string& Override() {
  static std::string path;
  return path;
}

bool Executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string ReportText(const OpenReport& report) {
  std::string text;
  for (const auto& [value, word] : kWords) {
    if (value == report.result) text = std::string(word) + "\n";
  }
  return report.startupIdTaken ? text + kStartupIdTaken + "\n" : text;
}

std::optional<OpenReport> ReportOfText(std::string_view text) {
  const std::size_t end = text.find('\n');
  const std::string_view first = text.substr(0, end);
  const std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  for (const auto& [value, word] : kWords) {
    // The second line must match whole, its line end included, for the id to count as taken.
    if (word == first) return OpenReport{value, rest == std::string(kStartupIdTaken) + "\n"};
  }
  return std::nullopt;
}

std::string OpenerPath() {
  if (!Override().empty()) return Override();
  const std::string exe = ExecutablePath();
  // "/opt/bin/app" gives "/opt/bin/"; for an empty path npos + 1 wraps to 0, which leaves bin
  // empty.
  const std::string bin = exe.substr(0, exe.rfind('/') + 1);
  std::string beside = bin + kOpenerName;
  if (Executable(beside)) return beside;
  // ZEN_OPENER_FROM_BIN: the helper's path relative to the program's, from the install layout.
  return bin + ZEN_OPENER_FROM_BIN;
}

void SetOpenerPathOverride(std::string path) { Override() = std::move(path); }

OpenReport OpenWithAssociatedProgram(const OpenRequest& request) {
  std::vector<std::string> argv{OpenerPath()};
  if (!request.startupId.empty()) argv.push_back("--startup-id=" + request.startupId);
  argv.push_back("--");
  argv.push_back(request.path);
  const std::optional<std::string> text = RunForReport(argv, kOpenTimeLimit);
  // A default OpenReport holds kFailed, so no report and an unknown word both come out as a
  // failure.
  return text ? ReportOfText(*text).value_or(OpenReport{}) : OpenReport{};
}

OpenResult OpenForUser(const std::string& path) {
  toolkit::Toolkit* toolkit = toolkit::Current();
  const std::string id = toolkit ? toolkit->BeginLaunchFeedback(path.substr(path.rfind('/') + 1)) : std::string();
  const OpenReport report = OpenWithAssociatedProgram({path, id});
  // A non-empty id can only have come from a toolkit, so the pointer needs no test of its own
  // here.
  if (!id.empty() && (report.result != OpenResult::kStarted || !report.startupIdTaken)) toolkit->EndLaunchFeedback(id);
  return report.result;
}

}  // namespace zen::shell
