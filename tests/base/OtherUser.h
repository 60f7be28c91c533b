// Running part of a test as a second, unprivileged user: possible only when the test runs as
// root. The work runs in a child process with the user's ids; its result is the child's.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// The user the work runs as ("nobody" on Debian).
inline constexpr uid_t kOtherUid = 65534;
inline constexpr gid_t kOtherGid = 65534;

inline bool CanRunAsOtherUser() { return ::geteuid() == 0; }

// A state folder ($XDG_STATE_HOME) of the other user's own at path, as a real user has one
// (saving a file in place keeps a copy of its old contents there); work run as them should
// set XDG_STATE_HOME to it.
inline bool MakeOtherUsersStateFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), kOtherUid, kOtherGid) == 0;
}

// Runs work as the other user and returns what it returned (false when it could not run).
inline bool RunAsOtherUser(const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool switched = ::setgroups(0, nullptr) == 0 && ::setgid(kOtherGid) == 0 && ::setuid(kOtherUid) == 0;
    ::_exit(switched && work() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
