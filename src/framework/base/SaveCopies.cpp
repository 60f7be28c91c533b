#include "SaveCopies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <utility>

#include "CFile.h"
#include "FileName.h"
#include "FileWrites.h"
#include "FrameworkStrings.h"
#include "PrivateFolder.h"
#include "StringTable.h"

namespace zen::savecopies {

namespace {

namespace fw = zen::filewrites;

constexpr std::string_view kTemporaryMark = ".zen-new-";
constexpr std::string_view kCopyMark = ".zen-old-";
constexpr std::size_t kRandomLength = 8;

bool IsRandomPart(std::string_view part) {
  if (part.size() != kRandomLength) return false;
  for (char c : part) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

std::uint64_t NameChecksum(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

// A descriptor closed when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Our own regular file that no running save holds a lock on.
bool IsLeftOver(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  const Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return fd.fd >= 0 && ::flock(fd.fd, LOCK_EX | LOCK_NB) == 0;
}

std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.c_str()), ::closedir);
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing.get())) names.emplace_back(entry->d_name);
  return names;
}

// The random part of `name` when it is prefix, a random part and suffix; empty otherwise.
std::string RandomPartOf(std::string_view name, std::string_view prefix, std::string_view suffix) {
  if (name.size() != prefix.size() + kRandomLength + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
    return {};
  }
  const std::string_view part = name.substr(prefix.size(), kRandomLength);
  return IsRandomPart(part) ? std::string(part) : std::string();
}

// A folder the hidden files of a save are made in: the file's own, used by path, or the private
// state folder, used through its descriptor (PrivateFolder.h).
struct Place {
  std::string dir;
  const PrivateFolder* folder = nullptr;

  int Dirfd() const { return folder ? folder->Descriptor() : AT_FDCWD; }
  // How a path in this folder is named to the calls on Dirfd.
  std::string NameOf(const std::string& path) const { return folder ? BaseNameOf(path) : path; }

  // A new file prefix + random letters + suffix (0600, never through a link), locked; its
  // descriptor and path, or -1 with errno set.
  int Create(std::string_view prefix, std::string_view suffix, std::string& made) const {
    if (!folder) return CreateLocked(dir, prefix, suffix, made);
    const PrivateFolder::Created created = folder->CreateUniqueFile(prefix, suffix, O_RDWR);
    if (created.fd < 0) return -1;
    ::flock(created.fd, LOCK_EX | LOCK_NB);
    made = folder->PathOf(created.name);
    return created.fd;
  }
  bool RenameNoReplace(const std::string& from, const std::string& to) const {
    if (!fw::Step()) return false;
    const std::string a = NameOf(from);
    const std::string b = NameOf(to);
    if (::renameat2(Dirfd(), a.c_str(), Dirfd(), b.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the random name is ours alone anyway.
    return ::renameat(Dirfd(), a.c_str(), Dirfd(), b.c_str()) == 0;
  }
  void Remove(const std::string& path) const {
    const int error = errno;
    ::unlinkat(Dirfd(), NameOf(path).c_str(), 0);
    errno = error;
  }
  void Sync() const {
    if (folder) {
      if (fw::Step()) folder->Sync();
    } else {
      fw::SyncDirectory(dir);
    }
  }
};

bool Unlink(const std::string& path) { return fw::Step() && ::unlink(path.c_str()) == 0; }

// The program's state folder ($XDG_STATE_HOME/<program>), made when missing: only a folder of
// our own, which nobody else may write into (PrivateFolder.h). A program without a name has none.
std::optional<PrivateFolder> StateFolder(std::string_view programName) {
  const std::string path = ProgramStateDirectory(programName);
  return path.empty() ? std::nullopt : PrivateFolder::Open(path);
}

// A record's first line, naming the program whose record it is.
std::string RecordMagic(std::string_view programName) { return std::string(programName) + " interrupted save 1\n"; }

struct Record {
  std::string path;
  std::string target;
  std::string copy;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  std::uint64_t newLength = 0;
  std::uint64_t newChecksum = 0;
};

// Numbers in 20 digits each, so that every record of a file has the same length.
std::string Number(std::uint64_t n) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(n));
  return digits;
}

std::string EncodeRecord(const Record& r, std::string_view programName) {
  return RecordMagic(programName) + "target " + Hex(r.target) + "\ncopy " + Hex(r.copy) + "\ndevice " + Number(r.device) +
         "\ninode " + Number(r.inode) + "\nlength " + Number(r.newLength) + "\nchecksum " + Number(r.newChecksum) + "\n";
}

std::optional<Record> ReadRecord(const std::string& path, std::string_view programName) {
  const Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.fd < 0) return std::nullopt;
  char buffer[16384];
  const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
  if (n <= 0 || static_cast<std::size_t>(n) == sizeof buffer) return std::nullopt;
  std::string_view text(buffer, static_cast<std::size_t>(n));
  const std::string magic = RecordMagic(programName);
  if (!text.starts_with(magic)) return std::nullopt;
  text.remove_prefix(magic.size());
  Record r;
  r.path = path;
  int fields = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t space = text.find(' ');
    if (end == std::string_view::npos || space > end) return std::nullopt;
    const std::string_view key = text.substr(0, space);
    const std::string value(text.substr(space + 1, end - space - 1));
    text.remove_prefix(end + 1);
    const auto number = [&value] { return std::strtoull(value.c_str(), nullptr, 10); };
    if (key == "target" || key == "copy") {
      std::optional<std::string> bytes = FromHex(value);
      if (!bytes || bytes->empty()) return std::nullopt;
      (key == "target" ? r.target : r.copy) = std::move(*bytes);
    } else if (key == "device") {
      r.device = number();
    } else if (key == "inode") {
      r.inode = number();
    } else if (key == "length") {
      r.newLength = number();
    } else if (key == "checksum") {
      r.newChecksum = number();
    } else {
      continue;
    }
    ++fields;
  }
  return fields == 6 ? std::optional<Record>(std::move(r)) : std::nullopt;
}

// The records of saves that did not finish; a damaged one is removed.
std::vector<Record> LeftRecords(const std::string& state, std::string_view programName) {
  std::vector<Record> records;
  for (const std::string& name : NamesIn(state)) {
    if (RandomPartOf(name, "save-", ".record").empty()) continue;
    const std::string path = state + "/" + name;
    if (!IsLeftOver(path)) continue;
    if (std::optional<Record> record = ReadRecord(path, programName)) {
      records.push_back(std::move(*record));
    } else {
      ::unlink(path.c_str());
    }
  }
  return records;
}

// A record whose copy is gone (removed once the save was done) is of no use: removed.
bool DropIfCopyGone(const Record& record) {
  struct stat st {};
  if (::lstat(record.copy.c_str(), &st) == 0 || errno != ENOENT) return false;
  ::unlink(record.path.c_str());
  return true;
}

bool SameContents(int a, int b, off_t length) {
  std::string other(std::size_t{1} << 20, '\0');
  off_t at = 0;
  bool same = true;
  const bool read = fw::ReadContents(a, length, [&](std::string_view piece) {
    if (!same) return;
    const ssize_t n = ::pread(b, other.data(), piece.size(), at);
    same = n == static_cast<ssize_t>(piece.size()) && std::string_view(other.data(), piece.size()) == piece;
    at += static_cast<off_t>(piece.size());
  });
  return read && same;
}

enum class Verdict { offer, notNeeded, leave };

// Whether a copy left over still holds something the file does not.
Verdict Judge(const InterruptedSave& save, const std::optional<Record>& record) {
  const Fd target(::open(save.target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  const Fd copy(::open(save.copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat t {};
  struct stat c {};
  if (copy.fd < 0 || ::fstat(copy.fd, &c) != 0) return Verdict::leave;
  // A file gone, or another file in its place, is not this copy's to restore.
  if (target.fd < 0 || ::fstat(target.fd, &t) != 0 || !S_ISREG(t.st_mode)) return Verdict::leave;
  if (record && (t.st_dev != record->device || t.st_ino != record->inode)) return Verdict::leave;
  if (t.st_size == c.st_size && SameContents(target.fd, copy.fd, t.st_size)) return Verdict::notNeeded;
  if (record && static_cast<std::uint64_t>(t.st_size) == record->newLength) {
    fw::ContentChecksum sum;
    if (fw::ReadContents(target.fd, t.st_size, [&sum](std::string_view piece) { sum.Add(piece); }) &&
        sum.Value() == record->newChecksum) {
      return Verdict::notNeeded;  // the rewrite was finished: only the cleaning up was missed
    }
  }
  return Verdict::offer;
}

void Collect(std::vector<InterruptedSave>& found, InterruptedSave save, const std::optional<Record>& record) {
  switch (Judge(save, record)) {
    case Verdict::offer:
      found.push_back(std::move(save));
      break;
    case Verdict::notNeeded:
      DiscardInterruptedSave(save);
      break;
    case Verdict::leave:
      break;
  }
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RealTarget(std::string_view path) {
  std::string target(path);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0) break;
    link.resize(static_cast<std::size_t>(n));
    target = link.front() == '/' ? link : DirectoryOf(target) + "/" + link;
  }
  return target;
}

AtomicWriteResult Failure(std::string_view path, int osError, int cause) {
  AtomicWriteResult r;
  r.ok = false;
  r.osError = osError;
  r.cause = cause >= 0 ? cause : CFileException::OsErrorToException(osError);
  r.message = CFileException(r.cause, osError, CString(path)).GetErrorMessage();
  if (osError == ELOOP) r.message = zen::res::FormatString(AFX_IDP_FILE_LINK_LOOP, {DisplayNameFromPath(path)});
  return r;
}

std::string HiddenStem(std::string_view name) {
  constexpr std::size_t kLongest = 64;
  constexpr std::size_t kKept = 48;
  std::string stem(".");
  if (name.size() <= kLongest) return stem.append(name);
  std::size_t cut = kKept;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 character
  char checksum[17];
  std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(NameChecksum(name)));
  return stem.append(name.substr(0, cut)).append("~").append(checksum);
}

int CreateLocked(const std::string& dir, std::string_view prefix, std::string_view suffix, std::string& made,
                 mode_t mode) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = dir + "/" + std::string(prefix) + RandomName(kRandomLength) + std::string(suffix);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    ::flock(fd, LOCK_EX | LOCK_NB);
    made = std::move(path);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

void RemoveLeftTemporaries(const std::string& dir, std::string_view name) {
  const std::string prefix = HiddenStem(name) + std::string(kTemporaryMark);
  for (const std::string& entry : NamesIn(dir)) {
    if (RandomPartOf(entry, prefix, "").empty()) continue;
    const std::string path = dir + "/" + entry;
    if (IsLeftOver(path)) ::unlink(path.c_str());
  }
}

// ---- The copy of the old contents ----

OldContentsCopy::~OldContentsCopy() { Close(); }

OldContentsCopy::OldContentsCopy(OldContentsCopy&& other) noexcept { *this = std::move(other); }

OldContentsCopy& OldContentsCopy::operator=(OldContentsCopy&& other) noexcept {
  if (this == &other) return *this;
  Close();
  m_path = std::move(other.m_path);
  m_record = std::move(other.m_record);
  m_fd = std::exchange(other.m_fd, -1);
  m_recordFd = std::exchange(other.m_recordFd, -1);
  return *this;
}

void OldContentsCopy::Close() {
  if (m_fd >= 0) ::close(m_fd);
  if (m_recordFd >= 0) ::close(m_recordFd);
  m_fd = m_recordFd = -1;
}

void OldContentsCopy::Remove() {
  // The copy first, and the record only once the copy is gone: a record whose copy is gone is
  // dropped, but a copy without its record would be offered.
  if ((m_path.empty() || Unlink(m_path)) && !m_record.empty()) Unlink(m_record);
  Close();
  m_path.clear();
  m_record.clear();
}

namespace {

// A whole copy of fd's contents under `temporary` (open as copyFd), then renamed to `final`:
// under its final name a copy is always whole.
bool FillCopy(const Place& place, int fd, const struct stat& st, int copyFd, const std::string& temporary,
              const std::string& final) {
  const timespec times[2] = {st.st_atim, st.st_mtim};  // restored with the contents
  if (!fw::CopyContents(fd, copyFd, st.st_size) || ::futimens(copyFd, times) != 0 || !fw::Sync(copyFd) ||
      !place.RenameNoReplace(temporary, final)) {
    place.Remove(temporary);
    return false;
  }
  place.Sync();
  return true;
}

// The record of a save, made whole under a temporary name and renamed; its descriptor (locked),
// or -1.
int WriteRecord(const Place& state, const Record& record, std::string_view programName, std::string& made) {
  std::string temporary;
  const int fd = state.Create("save-", ".record.new", temporary);
  if (fd < 0) return -1;
  made = temporary.substr(0, temporary.size() - 4);
  if (!fw::WriteAt(fd, EncodeRecord(record, programName), 0) || !fw::Sync(fd) || !state.RenameNoReplace(temporary, made)) {
    state.Remove(temporary);
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  state.Sync();
  return fd;
}

}  // namespace

std::optional<OldContentsCopy> OldContentsCopy::Make(const std::string& target, int fd, const struct stat& st,
                                                     std::uint64_t newLength, std::uint64_t newChecksum,
                                                     std::string_view programName) {
  OldContentsCopy copy;
  const std::string dir = DirectoryOf(target);
  const std::string stem = HiddenStem(BaseNameOf(target));
  const std::optional<PrivateFolder> folder = StateFolder(programName);
  const Place beside{dir};
  const std::optional<Place> state = folder ? std::optional<Place>(Place{folder->Path(), &*folder}) : std::nullopt;
  int error = 0;
  // A whole copy made in place under the temporary name, then given its final name: both are
  // the prefixes given and the same random part.
  const auto copyInto = [&](const Place& place, const std::string& prefix, std::string_view suffix,
                            const std::string& finalPrefix) {
    std::string temporary;
    const int copyFd = place.Create(prefix, suffix, temporary);
    if (copyFd >= 0) {
      copy.m_fd = copyFd;
      const std::string final =
          place.dir + "/" + finalPrefix + temporary.substr(place.dir.size() + 1 + prefix.size(), kRandomLength);
      if (FillCopy(place, fd, st, copyFd, temporary, final)) {
        copy.m_path = final;
        return true;
      }
    }
    error = errno;
    copy.Close();
    return false;
  };
  // Beside the file, else in the state folder, which then also has to know whose it is.
  if (!copyInto(beside, stem + std::string(kTemporaryMark), "", stem + std::string(kCopyMark)) && state) {
    copyInto(*state, "backup-", ".new", "backup-");
  }
  if (copy.m_path.empty()) {
    errno = error != 0 ? error : EACCES;
    return std::nullopt;
  }
  if (state) {
    const Record record{{}, target, copy.m_path, st.st_dev, st.st_ino, newLength, newChecksum};
    copy.m_recordFd = WriteRecord(*state, record, programName, copy.m_record);
    if (copy.m_recordFd < 0) copy.m_record.clear();
  }
  if (copy.m_record.empty() && DirectoryOf(copy.m_path) != dir) {
    // A copy nobody could tell the file of would be of no use.
    error = errno;
    copy.Remove();
    errno = error != 0 ? error : EIO;
    return std::nullopt;
  }
  return copy;
}

}  // namespace zen::savecopies

// ---- Saves that did not finish ----

namespace sc = zen::savecopies;

std::vector<InterruptedSave> FindInterruptedSaves(std::string_view path, std::string_view programName) {
  std::vector<InterruptedSave> found;
  const std::string target = sc::RealTarget(path);
  const std::string dir = sc::DirectoryOf(target);
  const std::string name = sc::BaseNameOf(target);
  sc::RemoveLeftTemporaries(dir, name);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return found;
  std::vector<sc::Record> records;
  if (const std::optional<zen::PrivateFolder> state = sc::StateFolder(programName)) {
    records = sc::LeftRecords(state->Path(), programName);
  }
  const auto recordOf = [&records](const std::string& copy) -> std::optional<sc::Record> {
    for (const sc::Record& r : records) {
      if (r.copy == copy) return r;
    }
    return std::nullopt;
  };
  // The copies beside the file, found by their names.
  const std::string prefix = sc::HiddenStem(name) + std::string(sc::kCopyMark);
  for (const std::string& entry : sc::NamesIn(dir)) {
    if (sc::RandomPartOf(entry, prefix, "").empty()) continue;
    const std::string copy = dir + "/" + entry;
    if (!sc::IsLeftOver(copy)) continue;
    const std::optional<sc::Record> record = recordOf(copy);
    sc::Collect(found, InterruptedSave{target, copy, record ? record->path : std::string()}, record);
  }
  // The others that name this file: kept in the state folder.
  for (const sc::Record& r : records) {
    if (r.device != st.st_dev || r.inode != st.st_ino) continue;
    if (sc::DropIfCopyGone(r) || sc::DirectoryOf(r.copy) == dir || !sc::IsLeftOver(r.copy)) continue;
    sc::Collect(found, InterruptedSave{r.target, r.copy, r.path}, r);
  }
  return found;
}

std::vector<InterruptedSave> FindRecordedInterruptedSaves(std::string_view programName) {
  std::vector<InterruptedSave> found;
  const std::optional<zen::PrivateFolder> folder = sc::StateFolder(programName);
  if (!folder) return found;
  const std::vector<sc::Record> records = sc::LeftRecords(folder->Path(), programName);
  for (const std::string& entry : folder->Names()) {
    // Half-made copies and records, and copies whose record was never written (the rewrite
    // starts only after it is): none of them holds anything the file does not.
    const bool half = !sc::RandomPartOf(entry, "backup-", ".new").empty() || !sc::RandomPartOf(entry, "save-", ".record.new").empty();
    bool orphan = !sc::RandomPartOf(entry, "backup-", "").empty();
    const std::string path = folder->PathOf(entry);
    for (const sc::Record& r : records) orphan = orphan && r.copy != path;
    if ((half || orphan) && sc::IsLeftOver(path)) folder->Remove(entry);
  }
  for (const sc::Record& r : records) {
    if (sc::DropIfCopyGone(r) || !sc::IsLeftOver(r.copy)) continue;
    sc::Collect(found, InterruptedSave{r.target, r.copy, r.path}, r);
  }
  return found;
}

AtomicWriteResult RestoreInterruptedSave(const InterruptedSave& save) {
  const sc::Fd copy(::open(save.copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat c {};
  if (copy.fd < 0 || ::fstat(copy.fd, &c) != 0) return sc::Failure(save.copy, errno);
  // Held while the old contents go back, so that no other start takes the copy meanwhile.
  if (::flock(copy.fd, LOCK_EX | LOCK_NB) != 0) return sc::Failure(save.copy, EBUSY);
  const sc::Fd target(::open(save.target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (target.fd < 0) return sc::Failure(save.target, errno);
  const timespec times[2] = {{0, UTIME_OMIT}, c.st_mtim};
  namespace fw = zen::filewrites;
  if (!fw::CopyContents(copy.fd, target.fd, c.st_size) || !fw::Step() || ::ftruncate(target.fd, c.st_size) != 0 ||
      ::futimens(target.fd, times) != 0 || !fw::Sync(target.fd)) {
    return sc::Failure(save.target, errno);
  }
  DiscardInterruptedSave(save);
  return {};
}

void DiscardInterruptedSave(const InterruptedSave& save) {
  ::unlink(save.copy.c_str());
  if (!save.record.empty()) ::unlink(save.record.c_str());
}
