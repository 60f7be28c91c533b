/*
 * Keeps recovery journals on disk and finds those whose process has gone. Create takes a
 * per-process lock in the program's folder before it makes a journal; Append then collects records
 * in memory, Flush writes them out, Rewrite starts the journal afresh and Remove deletes it.
 * Global tables mirror the descriptor and pending records of the registered journals so that a
 * signal handler can write them. FindLeftJournals tells live processes from dead ones by trying
 * their locks.
 */
#include "framework/recovery/RecoveryStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>

#include "framework/base/FileName.h"

namespace zen::recovery {

namespace {

namespace fs = std::filesystem;

// The journals whose collected records a termination signal writes. Changed, like the
// records themselves, only while those signals are blocked, so the handler always sees them
// whole.
constexpr std::size_t kMaxJournals = 512;
// Three parallel tables, one slot per journal; a null pointer here marks a free slot, whatever the
// other two hold. g_pending points at the journal's own string, so a JournalFile must stay at its
// address while registered.
std::array<JournalFile*, kMaxJournals> g_journals{};
std::array<int, kMaxJournals> g_fds{};
std::array<const std::string*, kMaxJournals> g_pending{};

// Restores the mask it found instead of unblocking, so scopes may nest.
class TerminationSignalsBlocked {
 public:
  TerminationSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigprocmask(SIG_BLOCK, &set, &m_saved);
  }
  ~TerminationSignalsBlocked() { sigprocmask(SIG_SETMASK, &m_saved, nullptr); }
  TerminationSignalsBlocked(const TerminationSignalsBlocked&) = delete;
  TerminationSignalsBlocked& operator=(const TerminationSignalsBlocked&) = delete;

 private:
  sigset_t m_saved{};
};

// Call with the signals blocked, since a slot is filled in three steps. With all 512 slots taken
// the journal is not entered, and its records reach the file through Flush alone.
void Register(JournalFile* journal, int fd, const std::string* pending) {
  for (std::size_t i = 0; i < kMaxJournals; ++i) {
    if (g_journals[i]) continue;
    g_journals[i] = journal;
    g_fds[i] = fd;
    g_pending[i] = pending;
    return;
  }
}

void Unregister(JournalFile* journal) {
  for (std::size_t i = 0; i < kMaxJournals; ++i) {
    // Clearing the pointer is enough, as the readers test it first. A second call finds nothing,
    // which lets the destructor follow Remove.
    if (g_journals[i] == journal) g_journals[i] = nullptr;
  }
}

void SetFd(JournalFile* journal, int fd) {
  for (std::size_t i = 0; i < kMaxJournals; ++i) {
    if (g_journals[i] == journal) g_fds[i] = fd;
  }
}

// Continues after short writes and interrupted calls. A write of zero bytes counts as failure, or
// the loop could spin forever.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Only async-signal-safe calls: write and fsync.
void WritePendingRecords() {
  // The pending strings are not cleared, so this is for a process about to end: a later Flush
  // would append the same records again.
  for (std::size_t i = 0; i < kMaxJournals; ++i) {
    if (!g_journals[i] || g_fds[i] < 0) continue;
    const std::string& pending = *g_pending[i];
    WriteAll(g_fds[i], pending);
    ::fsync(g_fds[i]);
  }
}

// Only async-signal-safe calls: write, fsync, signal, raise.
void OnTermination(int signal) {
  WritePendingRecords();
  // The default action is put back before raising, so the process still ends by the signal and its
  // parent sees that. The raised signal stays blocked until the handler returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// This process's lock in a folder, held from the first journal to the end of the process.
bool HoldLock(const std::string& dir) {
  static std::map<std::string, int> locks;
  if (locks.contains(dir)) return true;
  const std::string path = dir + "/recovery-" + std::to_string(::getpid()) + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // The descriptor is kept and never closed: closing it would drop the lock, and the kernel
  // releases it however the process ends.
  locks[dir] = fd;
  return true;
}

// The pid in "recovery-<pid>-<n>.journal"; 0 for other names.
long PidOf(const std::string& name) {
  long pid = 0;
  int n = 0;
  char tail[16] = {};
  // "recovery-812-3.journal" gives 812. The temporary "recovery-812-3.journal.new" has the tail
  // "journal.new" and gives 0, as does the lock file, which has no second number. The width of 15
  // leaves room for the terminator in tail.
  if (std::sscanf(name.c_str(), "recovery-%ld-%d.%15s", &pid, &n, tail) != 3) return 0;
  return std::string_view(tail) == "journal" ? pid : 0;
}

// True when the process that wrote journals under this pid holds its lock still.
bool LockHeld(const std::string& dir, long pid) {
  const std::string path = dir + "/recovery-" + std::to_string(pid) + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // Getting the lock proves that its owner is gone. Any failure to get it counts as held, which
  // leaves the journals alone.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) ::unlink(path.c_str());  // nobody's: the process is gone
  ::close(fd);
  return held;
}

}  // namespace

std::string RecoveryDirectory(std::string_view programName) {
  return UserStateDirectory() + "/" + std::string(programName.empty() ? "Zendrile" : programName);
}

JournalFile::JournalFile(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {
  TerminationSignalsBlocked blocked;
  Register(this, m_fd, &m_pending);
}

// Leaves the file on disk; only Remove deletes it. The slot is released before the descriptor is
// closed, so the handler cannot write to a number that has been reused.
JournalFile::~JournalFile() {
  TerminationSignalsBlocked blocked;
  Unregister(this);
  if (m_fd >= 0) ::close(m_fd);
}

std::unique_ptr<JournalFile> JournalFile::Create(std::string_view programName, std::string_view start) {
  const std::string dir = RecoveryDirectory(programName);
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  ::chmod(dir.c_str(), 0700);  // unsaved work is nobody else's business
  // The lock comes before the file, because another process takes a journal without a held lock
  // for an abandoned one.
  if (!HoldLock(dir)) return nullptr;
  static int counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        dir + "/recovery-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".journal";
    // O_EXCL keeps a journal left by an earlier process with the same pid from being overwritten;
    // the next number is tried instead.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return nullptr;
    if (!WriteAll(fd, start) || ::fsync(fd) != 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return nullptr;
    }
    std::unique_ptr<JournalFile> journal(new JournalFile(path, fd));
    journal->m_written = start.size();
    return journal;
  }
  return nullptr;
}

// Memory only. Appending may move the string's buffer, which the handler must not see halfway.
void JournalFile::Append(std::string_view records) {
  TerminationSignalsBlocked blocked;
  m_pending.append(records);
}

bool JournalFile::Flush() {
  if (m_failed || m_fd < 0) return false;
  if (m_pending.empty()) return true;
  TerminationSignalsBlocked blocked;
  // A failed write may leave a torn record, and a reader stops there, so anything appended later
  // would be lost to it. Flush therefore refuses from then on, until Rewrite succeeds.
  if (!WriteAll(m_fd, m_pending)) return !(m_failed = true);
  m_written += m_pending.size();
  m_pending.clear();
  return true;
}

// The new content is synced under a temporary name and then renamed over the journal, so the path
// holds either the old journal or the new one whole. On failure the old descriptor and pending
// records stay in use.
bool JournalFile::Rewrite(std::string_view start) {
  const std::string temp = m_path + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (!WriteAll(fd, start) || ::fsync(fd) != 0 || ::rename(temp.c_str(), m_path.c_str()) != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  TerminationSignalsBlocked blocked;
  ::close(m_fd);
  m_fd = fd;
  SetFd(this, fd);
  m_written = start.size();
  // The collected records are dropped, so start must already include their edits.
  m_pending.clear();
  m_failed = false;
  return true;
}

void JournalFile::Remove() {
  TerminationSignalsBlocked blocked;
  Unregister(this);
  if (m_fd >= 0) ::close(m_fd);
  // Makes a later Flush return false and stops the destructor from closing the descriptor twice.
  m_fd = -1;
  m_pending.clear();
  ::unlink(m_path.c_str());
}

std::vector<LeftJournal> FindLeftJournals(std::string_view programName) {
  const std::string dir = RecoveryDirectory(programName);
  std::vector<LeftJournal> left;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    const long pid = PidOf(name);
    // The cheap tests come first because LockHeld deletes a dead process's lock file. For a second
    // journal of that process the lock is then missing, which gives the same answer.
    if (pid <= 0 || pid == ::getpid() || !entry.is_regular_file(error) || LockHeld(dir, pid)) continue;
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0) continue;
    left.push_back({entry.path().string(), static_cast<std::int64_t>(st.st_mtim.tv_sec)});
  }
  // Oldest first, with the path deciding between equal seconds so that the order is stable from
  // run to run.
  std::sort(left.begin(), left.end(), [](const LeftJournal& a, const LeftJournal& b) {
    return a.modifiedSeconds != b.modifiedSeconds ? a.modifiedSeconds < b.modifiedSeconds : a.path < b.path;
  });
  return left;
}

void WriteJournalsBeforeExit() noexcept { WritePendingRecords(); }

void FlushJournalsOnTermination() {
  struct sigaction action {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  // Each signal is held back while the other is handled, so the records are not written by two
  // handlers at once.
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGHUP);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace zen::recovery
