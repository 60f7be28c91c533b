// A desktop of the test's own: XDG directories in a temporary folder (the MIME patterns for
// *.chm and *.txt, applications, default-application lists), stand-in viewers that record
// how they were started, and the helper of this build to open files with. Every request runs
// the helper afresh, so each one sees the desktop as the test has just made it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/TempDir.h"
#include "framework/shell/Opener.h"

namespace zen::test {

namespace fs = std::filesystem;

// How a stand-in viewer was started.
struct ViewerRun {
  std::vector<std::string> args;
  std::string sigBlk;     // the signal masks of /proc/self/status, in hexadecimal
  std::string sigIgn;
  std::string startupId;  // DESKTOP_STARTUP_ID, or "none"
  std::string limits;     // the data and core size lines of /proc/self/limits
};

// The data and core size lines of /proc/self/limits (this process's own, or a viewer's).
inline std::string LimitLines(const std::string& limits) {
  std::string lines;
  std::size_t start = 0;
  while (start < limits.size()) {
    const std::size_t end = std::min(limits.find('\n', start), limits.size());
    const std::string line = limits.substr(start, end - start);
    if (line.starts_with("Max data size") || line.starts_with("Max core file size")) lines += line + "\n";
    start = end + 1;
  }
  return lines;
}

class PrivateDesktop : public ::testing::Test {
 protected:
  PrivateDesktop() {
    shell::SetOpenerPathOverride(ZEN_TEST_OPENER);
    for (const auto& [name, dir] : kDirs) ::setenv(name, Dir(dir).c_str(), 1);
    // No session bus but one a test starts, and none started on demand for a display.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Dir("no-bus")).c_str(), 1);
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_STARTUP_ID", "DISPLAY"}) ::unsetenv(name);
    Put("system-data/mime/globs2", "50:application/vnd.ms-htmlhelp:*.chm\n50:text/plain:*.txt\n");
    Put("system-data/mime/aliases", "application/x-chm application/vnd.ms-htmlhelp\n");
    fs::create_directories(Dir("home-data/applications"));
    // A folder whose name a shell would split and expand.
    file = Dir("Zen drile \"1.77\" $HOME 'x'") + "/Zendrile.chm";
    Put("Zen drile \"1.77\" $HOME 'x'/Zendrile.chm", "ITSF");
  }
  ~PrivateDesktop() override {
    for (const auto& [name, dir] : kDirs) ::unsetenv(name);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    shell::SetOpenerPathOverride({});
  }

  std::string Dir(const std::string& relative) const { return (root.path() / relative).string(); }
  void Put(const std::string& relative, const std::string& text) const {
    const fs::path path = root.path() / relative;
    fs::create_directories(path.parent_path());
    WriteBytes(path.string(), text);
  }

  // A stand-in viewer in a folder with a blank in its name. It records its arguments, signal
  // masks, resource limits and startup id as ran-NAME; then, while the file "hold" exists, it waits (at most
  // ten seconds) for the file "release".
  std::string Viewer(const std::string& name) const {
    const std::string script = Dir("view er/" + name);
    const std::string out = Dir("ran-" + name);
    Put("view er/" + name,
        "#!/bin/sh\n"
        "{ printf '%s\\n' \"$@\"; echo ---; grep -E '^Sig(Blk|Ign):' /proc/self/status\n"
        "  grep -E '^Max (data|core file) size' /proc/self/limits\n"
        "  echo \"startup=${DESKTOP_STARTUP_ID-none}\"; } > '" + out + ".part'\n"
        "mv '" + out + ".part' '" + out + "'\n"
        "i=0\n"
        "while [ -e '" + Dir("hold") + "' ] && [ ! -e '" + Dir("release") + "' ] && [ $i -lt 200 ]; do\n"
        "  sleep 0.05; i=$((i+1))\n"
        "done\n");
    fs::permissions(script, fs::perms::owner_all);
    return "\"" + script + "\"";
  }
  // A desktop entry among the user's applications.
  void App(const std::string& id, const std::string& exec, const std::string& extra = "") const {
    Put("home-data/applications/" + id, "[Desktop Entry]\nType=Application\nName=Stand-in\nExec=" + exec + "\n" + extra);
  }
  // id as the default for the help file's type in the list at relative.
  void Default(const std::string& id, const std::string& relative = "home-config/mimeapps.list",
               const std::string& type = "application/vnd.ms-htmlhelp") const {
    Put(relative, "[Default Applications]\n" + type + "=" + id + "\n");
  }

  shell::OpenResult Open(const std::string& startupId = {}) const {
    return shell::OpenWithAssociatedProgram({file, startupId}).result;
  }

  // The run of the viewer NAME, waited for up to ten seconds.
  std::optional<ViewerRun> Ran(const std::string& name) const {
    for (int i = 0; i < 400; ++i) {
      if (const std::optional<std::string> text = ReadBytes(Dir("ran-" + name))) return Parse(*text);
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::nullopt;
  }
  // The names of the viewers that ran (after a moment for any that were started), and their
  // records removed.
  std::vector<std::string> WhoRan() const {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("ran-") && !name.ends_with(".part")) {
        names.push_back(name.substr(4));
        fs::remove(entry.path());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir root;
  std::string file;  // the help file to open

 private:
  static ViewerRun Parse(const std::string& text) {
    ViewerRun run;
    bool args = true;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      start = end == std::string::npos ? text.size() : end + 1;
      if (args && line == "---") {
        args = false;
      } else if (args) {
        run.args.push_back(line);
      } else if (line.starts_with("SigBlk:")) {
        run.sigBlk = line.substr(line.find_first_not_of(" \t", 7));
      } else if (line.starts_with("SigIgn:")) {
        run.sigIgn = line.substr(line.find_first_not_of(" \t", 7));
      } else if (line.starts_with("Max ")) {
        run.limits += line + "\n";
      } else if (line.starts_with("startup=")) {
        run.startupId = line.substr(8);
      }
    }
    return run;
  }

  static constexpr std::pair<const char*, const char*> kDirs[] = {
      {"XDG_DATA_HOME", "home-data"},
      {"XDG_DATA_DIRS", "system-data"},
      {"XDG_CONFIG_HOME", "home-config"},
      {"XDG_CONFIG_DIRS", "system-config"},
  };
};

}  // namespace zen::test
