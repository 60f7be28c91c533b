#include "framework/shell/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace zen::shell {
namespace {

constexpr int kReportFd = 3;

// In the child, before the program: no signal blocked, every disposition the default one
// (an ignored signal would stay ignored across exec), a session of its own, the report pipe as
// descriptor 3 and no other descriptor of the caller's but 0-2. When exec fails, its errno
// goes to the caller on execError, which a successful exec closes. Only calls that are safe
// after a fork in a threaded program. (Not posix_spawn: glibc's leaves its own internal
// signals ignored in the program.)
[[noreturn]] void Exec(const char* file, char* const* args, int reportWrite, int execError) {
  if (execError == kReportFd) execError = fcntl(execError, F_DUPFD_CLOEXEC, kReportFd + 1);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  setsid();
  const bool placed = reportWrite == kReportFd ? fcntl(kReportFd, F_SETFD, 0) == 0
                                               : dup2(reportWrite, kReportFd) == kReportFd;
  if (placed) {
    close_range(kReportFd + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execve(file, args, environ);
  }
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(execError, &error, sizeof error);
  _exit(127);
}

class Pipe {
 public:
  Pipe() {
    if (pipe2(m_fds, O_CLOEXEC) != 0) m_fds[0] = m_fds[1] = -1;
  }
  ~Pipe() {
    CloseWrite();
    if (m_fds[0] >= 0) close(m_fds[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return m_fds[0] >= 0; }
  int read() const { return m_fds[0]; }
  int write() const { return m_fds[1]; }
  void CloseWrite() {
    if (m_fds[1] >= 0) close(m_fds[1]);
    m_fds[1] = -1;
  }

 private:
  int m_fds[2];
};

// Everything written on fd until its end, or nothing when the deadline passes first.
std::optional<std::string> ReadToEnd(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string text;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{fd, POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0 ? std::optional(text) : std::nullopt;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

// Whether the child reported that its exec failed: it writes an errno, or its exec closes the
// pipe and nothing comes.
bool ExecFailed(int fd) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(fd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got != 0;
}

// Waits for the program's end until the deadline, then ends it.
void Reap(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done != 0) return;  // reaped, or not ours to reap
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::optional<std::string> RunForReport(std::span<const std::string> argv, std::chrono::milliseconds timeout) {
  if (argv.empty() || argv.front().find('/') == std::string::npos) return std::nullopt;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  Pipe report;
  Pipe execError;
  if (!report.ok() || !execError.ok()) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) Exec(args.front(), args.data(), report.write(), execError.write());
  report.CloseWrite();  // the program holds the only writer: its end is the pipe's end
  execError.CloseWrite();
  if (ExecFailed(execError.read())) {
    Reap(pid, std::chrono::steady_clock::time_point::max());
    return std::nullopt;
  }

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<std::string> text = ReadToEnd(report.read(), deadline);
  Reap(pid, text ? deadline : std::chrono::steady_clock::now());
  return text;
}

}  // namespace zen::shell
