#include "framework/recovery/RecoveryStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <set>

#include "framework/base/FileName.h"
#include "framework/base/PrivateFolder.h"

namespace zen::recovery {

namespace {

constexpr std::string_view kPrefix = "recovery-";
constexpr std::string_view kJournal = ".journal";
constexpr std::string_view kLock = ".lock";
constexpr std::string_view kNewLockPrefix = ".lock-";
constexpr std::string_view kNew = ".new";

// ---- Faults for tests ----

struct Faults {
  int countdown = 0;  // operations left before the failing one; 0: none planned
  bool lasting = false;
  bool failing = false;
  int failed = 0;
} g_faults;

// True when this operation is to fail.
bool Faulted() {
  if (!g_faults.failing && (g_faults.countdown <= 0 || --g_faults.countdown > 0)) return false;
  g_faults.failing = g_faults.lasting;
  ++g_faults.failed;
  return true;
}

// ---- Writing ----

bool WriteAll(int fd, std::string_view bytes) {
  if (Faulted()) {
    // As on a full disk: part of it got there.
    [[maybe_unused]] const ssize_t part = ::write(fd, bytes.data(), bytes.size() / 2);
    errno = ENOSPC;
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool Sync(int fd) { return !Faulted() && ::fsync(fd) == 0; }

int CreateIn(const PrivateFolder& folder, std::string_view name) {
  if (Faulted()) {
    errno = ENOSPC;
    return -1;
  }
  return folder.CreateFile(name, O_WRONLY | O_APPEND);
}

bool RenameIn(const PrivateFolder& folder, std::string_view from, std::string_view to) {
  return !Faulted() && folder.Rename(from, to);
}

bool WriteAll(int fd, JournalFile::Pieces pieces) {
  for (const std::string_view piece : pieces) {
    if (!WriteAll(fd, piece)) return false;
  }
  return true;
}

std::uint64_t SizeOf(JournalFile::Pieces pieces) {
  std::uint64_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  return size;
}

// Whether the folder's file system has room for so many bytes more (with some to spare): a
// snapshot too large for a full disk is not even begun.
bool RoomFor(const PrivateFolder& folder, std::uint64_t bytes) {
  struct statvfs st {};
  if (::fstatvfs(folder.Descriptor(), &st) != 0) return true;
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize >= bytes + (64u << 10);
}

// ---- The run ----

// The run's lock in its folder, held from its first journal to its end. After a fork the
// child is a run of its own.
struct Run {
  pid_t pid = 0;
  std::string id;
  std::shared_ptr<const PrivateFolder> folder;
  int lockFd = -1;
  int journals = 0;
};

Run& ThisRun() {
  static Run& run = *new Run;
  if (run.pid != ::getpid()) {
    if (run.lockFd >= 0) ::close(run.lockFd);  // the parent's: it keeps its own
    run = Run{::getpid(), RandomName(12), nullptr, -1, 0};
  }
  return run;
}

std::string LockName(std::string_view id) { return std::string(kPrefix) + std::string(id) + std::string(kLock); }

// A new name for one of this run's journals.
std::string NextJournalName(Run& run) {
  return std::string(kPrefix) + run.id + "-" + std::to_string(++run.journals) + std::string(kJournal);
}

bool HoldLock(const std::shared_ptr<const PrivateFolder>& folder) {
  Run& run = ThisRun();
  if (run.lockFd >= 0 && run.folder == folder) return true;
  if (run.lockFd >= 0) ::close(run.lockFd);  // its folder went
  run.lockFd = -1;
  run.folder.reset();
  // Locked before it gets its name, so that a start removing the locks of ended runs never
  // takes it for one.
  const PrivateFolder::Created lock = folder->CreateUniqueFile(kNewLockPrefix, kNew, O_RDWR);
  if (lock.fd < 0) return false;
  if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0 || !folder->Rename(lock.name, LockName(run.id))) {
    ::close(lock.fd);
    folder->Remove(lock.name);
    return false;
  }
  run.lockFd = lock.fd;
  run.folder = folder;
  return true;
}

// "recovery-<id>-<n>.journal" and "recovery-<id>.lock": the id, or nothing for other names.
std::optional<std::string> IdOf(std::string_view name, std::string_view suffix, bool numbered) {
  if (!name.starts_with(kPrefix) || !name.ends_with(suffix)) return std::nullopt;
  std::string_view middle = name.substr(kPrefix.size(), name.size() - kPrefix.size() - suffix.size());
  if (numbered) {
    const std::size_t dash = middle.rfind('-');
    if (dash == std::string_view::npos || dash + 1 == middle.size()) return std::nullopt;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!std::all_of(middle.begin() + static_cast<std::ptrdiff_t>(dash) + 1, middle.end(), digit)) return std::nullopt;
    middle = middle.substr(0, dash);
  }
  const auto letterOrDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); };
  if (middle.empty() || !std::all_of(middle.begin(), middle.end(), letterOrDigit)) return std::nullopt;
  return std::string(middle);
}

// After PrivateFolder::OpenFile failed: what has the name is a symlink or no regular file,
// planted there rather than made by a run (removing it removes only the name).
bool NotOurs() { return errno == ELOOP || errno == EINVAL; }

// True when some process holds the lock; a lock nobody holds is removed.
bool LockHeld(const PrivateFolder& folder, const std::string& name) {
  const int fd = folder.OpenFile(name, O_RDWR);
  if (fd < 0) {
    if (NotOurs()) folder.Remove(name);
    return false;
  }
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!held) folder.Remove(name);  // removed while locked: no new owner can take it meanwhile
  ::close(fd);
  return held;
}

std::set<JournalFile*>& LiveJournals() {
  static auto& live = *new std::set<JournalFile*>;
  return live;
}

sigset_t TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

pthread_t g_takingThread{};

// Only async-signal-safe calls.
void HandOn(int signal) { ::pthread_kill(g_takingThread, signal); }

}  // namespace

std::string RecoveryDirectory(std::string_view programName) { return ProgramStateDirectory(programName); }

// ---- JournalFile ----

JournalFile::JournalFile(std::shared_ptr<const PrivateFolder> folder, std::string name, int fd)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_fd(fd) {
  LiveJournals().insert(this);
}

JournalFile::~JournalFile() {
  LiveJournals().erase(this);
  if (m_fd >= 0) ::close(m_fd);
}

std::string JournalFile::Path() const { return m_folder->PathOf(m_name); }

std::unique_ptr<JournalFile> JournalFile::Create(std::string_view programName, std::string_view start) {
  const std::string_view one[] = {start};
  return Create(programName, Pieces(one));
}

std::unique_ptr<JournalFile> JournalFile::Create(std::string_view programName, Pieces start) {
  std::shared_ptr<const PrivateFolder> folder = ProgramStateFolder(programName);
  const std::uint64_t size = SizeOf(start);
  if (!folder || !HoldLock(folder) || !RoomFor(*folder, size)) return nullptr;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = NextJournalName(ThisRun());
    const int fd = CreateIn(*folder, name);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return nullptr;
    if (!WriteAll(fd, start) || !Sync(fd)) {
      ::close(fd);
      folder->Remove(name);
      return nullptr;
    }
    std::unique_ptr<JournalFile> journal(new JournalFile(folder, name, fd));
    journal->m_written = size;
    return journal;
  }
  return nullptr;
}

std::unique_ptr<JournalFile> JournalFile::Adopt(std::string_view programName, const LeftJournal& left) {
  std::shared_ptr<const PrivateFolder> folder = ProgramStateFolder(programName);
  if (!folder || !HoldLock(folder)) return nullptr;
  const std::string name = NextJournalName(ThisRun());
  if (!folder->Rename(left.name, name)) return nullptr;
  std::unique_ptr<JournalFile> journal(new JournalFile(folder, name, -1));
  journal->m_failed = true;
  return journal;
}

bool JournalFile::Fail() {
  // The torn record cut off, so that what is left is whole records; should that fail too, a
  // reader stops at the torn one all the same.
  if (m_fd >= 0) (void)!::ftruncate(m_fd, static_cast<off_t>(m_written));
  m_failed = true;
  m_pending.clear();
  return false;
}

void JournalFile::Append(std::string_view records) {
  if (!m_failed && m_fd >= 0) m_pending.append(records);
}

bool JournalFile::Flush() {
  if (m_failed || m_fd < 0) return false;
  if (m_pending.empty()) return true;
  // Records written into a folder removed meanwhile would be kept nowhere.
  if (!m_folder->StillThere() || !WriteAll(m_fd, m_pending)) return Fail();
  m_written += m_pending.size();
  m_pending.clear();
  return true;
}

bool JournalFile::Rewrite(std::string_view start) {
  const std::string_view one[] = {start};
  return Rewrite(Pieces(one));
}

bool JournalFile::Rewrite(Pieces start) {
  if (m_fd < 0) return false;
  const std::string temp = m_name + std::string(kNew);
  m_folder->Remove(temp);  // left by a run that ended while rewriting
  const std::uint64_t size = SizeOf(start);
  if (!m_folder->StillThere() || !RoomFor(*m_folder, size)) return Fail();
  const int fd = CreateIn(*m_folder, temp);
  if (fd < 0) return Fail();
  if (!WriteAll(fd, start) || !Sync(fd) || !RenameIn(*m_folder, temp, m_name)) {
    ::close(fd);
    m_folder->Remove(temp);
    return Fail();
  }
  ::close(m_fd);
  m_fd = fd;
  m_written = size;
  m_pending.clear();
  m_failed = false;
  return true;
}

void JournalFile::Remove() {
  LiveJournals().erase(this);
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_pending.clear();
  m_folder->Remove(m_name);
}

void JournalFile::WritePending() noexcept {
  if (m_failed || m_fd < 0 || m_pending.empty()) return;
  if (WriteAll(m_fd, m_pending)) m_written += m_pending.size();
  m_pending.clear();
  ::fsync(m_fd);
}

// ---- Left journals ----

std::vector<LeftJournal> FindLeftJournals(std::string_view programName) {
  std::vector<LeftJournal> left;
  struct stat st {};
  if (::stat(RecoveryDirectory(programName).c_str(), &st) != 0) return left;  // never made: nothing left
  const std::shared_ptr<const PrivateFolder> folder = ProgramStateFolder(programName);
  if (!folder) return left;
  const std::string& own = ThisRun().id;
  const std::vector<std::string> names = folder->Names();
  std::set<std::string> running;
  for (const std::string& name : names) {
    if (const std::optional<std::string> id = IdOf(name, kLock, false)) {
      if (*id != own && LockHeld(*folder, name)) running.insert(*id);
    } else if (name.starts_with(kNewLockPrefix) && name.ends_with(kNew)) {
      LockHeld(*folder, name);  // a lock its run never named
    }
  }
  for (const std::string& name : names) {
    if (name.ends_with(std::string(kJournal) + std::string(kNew))) {
      const std::optional<std::string> id = IdOf(name.substr(0, name.size() - kNew.size()), kJournal, true);
      if (id && *id != own && !running.contains(*id)) folder->Remove(name);  // a rewrite cut short
      continue;
    }
    const std::optional<std::string> id = IdOf(name, kJournal, true);
    if (!id || *id == own || running.contains(*id)) continue;
    const int fd = folder->OpenFile(name, O_RDONLY);
    if (fd < 0) {
      if (NotOurs()) folder->Remove(name);
      continue;
    }
    struct stat journal {};
    if (::fstat(fd, &journal) == 0) {
      left.push_back({name, folder->PathOf(name),
                      static_cast<std::int64_t>(journal.st_mtim.tv_sec) * 1000000000 + journal.st_mtim.tv_nsec,
                      static_cast<std::uint64_t>(journal.st_size)});
    }
    ::close(fd);
  }
  std::sort(left.begin(), left.end(), [](const LeftJournal& a, const LeftJournal& b) {
    return a.modifiedNanoseconds != b.modifiedNanoseconds ? a.modifiedNanoseconds > b.modifiedNanoseconds : a.name > b.name;
  });
  return left;
}

std::optional<std::string> ReadLeftJournal(std::string_view programName, const LeftJournal& journal,
                                           std::uint64_t limit) {
  const std::shared_ptr<const PrivateFolder> folder = ProgramStateFolder(programName);
  const int fd = folder ? folder->OpenFile(journal.name, O_RDONLY) : -1;
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  while (bytes.size() < limit) {
    const std::uint64_t wanted = std::min<std::uint64_t>(sizeof buffer, limit - bytes.size());
    const ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(wanted));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void RemoveLeftJournal(std::string_view programName, const LeftJournal& journal) {
  if (const std::shared_ptr<const PrivateFolder> folder = ProgramStateFolder(programName)) folder->Remove(journal.name);
}

// ---- The end of a run ----

void EndRun() {
  Run& run = ThisRun();
  if (run.lockFd < 0) return;
  run.folder->Remove(LockName(run.id));  // while still held, so that nobody takes it meanwhile
  ::close(run.lockFd);
  run.lockFd = -1;
  run.folder.reset();
}

void WriteJournalsBeforeExit() noexcept {
  for (JournalFile* journal : LiveJournals()) journal->WritePending();
  EndRun();
}

// ---- Termination signals ----

void BlockTerminationSignals() {
  const sigset_t set = TerminationSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  static bool installed = false;
  if (installed) return;
  installed = true;
  // A handler, although the signals wait blocked: without one, the process that is the first
  // of a PID namespace (a container's) never even receives them. Should one run all the same,
  // on a thread that was started before the signals were blocked, it hands the signal on to
  // the thread that takes them.
  g_takingThread = ::pthread_self();
  struct sigaction action {};
  action.sa_handler = HandOn;
  action.sa_mask = set;
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

int TerminationSignalDescriptor() {
  static const int fd = [] {
    const sigset_t set = TerminationSignals();
    return ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  }();
  return fd;
}

void TakeTerminationSignal() {
  signalfd_siginfo info{};
  const ssize_t got = ::read(TerminationSignalDescriptor(), &info, sizeof info);
  if (got != static_cast<ssize_t>(sizeof info)) return;
  const int signal = static_cast<int>(info.ssi_signo);
  WriteJournalsBeforeExit();
  // Ended as the signal ends a program, so that whoever sent it sees it did.
  std::signal(signal, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  std::raise(signal);
  ::_exit(128 + signal);  // the first process of a PID namespace ignores its own signal
}

// ---- Faults ----

void FailJournalOperations(int nth, bool lasting) { g_faults = Faults{nth, lasting, false, 0}; }

int FailedJournalOperations() { return g_faults.failed; }

}  // namespace zen::recovery
