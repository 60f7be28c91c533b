#include "framework/shell/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

extern char** environ;

namespace zen::shell {
namespace {

// The program's full path, found before forking (the child may only make async-signal-safe
// calls, and a $PATH search is not one).
std::optional<std::string> Resolve(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const auto end = rest.find(':');
    std::string candidate = std::string(rest.substr(0, end));
    candidate = (candidate.empty() ? std::string(".") : candidate) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return std::nullopt;
}

// In the grandchild: a clean signal state, a session of its own, no inherited descriptors
// but 0-2 (marked close-on-exec, as the error pipe is), then the program. Reports errno
// through the pipe when exec fails.
[[noreturn]] void Exec(const char* file, char* const* args, int errorPipe) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  setsid();
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execve(file, args, environ);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
  _exit(127);
}

}  // namespace

bool StartProcess(std::span<const std::string> argv) {
  if (argv.empty()) return false;
  const std::optional<std::string> file = Resolve(argv.front());
  if (!file) return false;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  // A child that starts the program in a grandchild and ends at once: the program is
  // reparented and reaped by the system, and the editor waits only for the short-lived child.
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) Exec(file->c_str(), args.data(), fds[1]);
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(fds[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(fds[0]);
  const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return forked && got == 0;  // end of file: the exec closed the pipe
}

}  // namespace zen::shell
