// The private folder for unsaved work: made for the user alone whatever the umask, never a
// folder or file that someone planted in its place, and files in it created and opened without
// following a symlink or blocking on a FIFO.
#include "framework/base/PrivateFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "OtherUser.h"
#include "TempDir.h"

namespace zen {
namespace {

namespace fs = std::filesystem;

// The mask drops the file type but keeps the setuid, setgid and sticky bits, so a comparison with
// 0700 also fails when one of those is set.
mode_t ModeOf(const fs::path& path) { return StatOf(path.string()).st_mode & 07777; }

// Sets the umask for one scope. It belongs to the whole process, so the destructor puts the former
// value back even when an ASSERT leaves the test early; a copy would put it back a second time, at
// another moment, hence none is allowed.
class Umask {
 public:
  explicit Umask(mode_t mask) : m_saved(::umask(mask)) {}
  ~Umask() { ::umask(m_saved); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t m_saved;
};

TEST(PrivateFolder, MissingFoldersAreMadeForTheUserAloneWhateverTheUmask) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  // With mask 0 nothing is taken away from the mode asked for, so 0700 must come from the folder
  // code itself; 077 would hide a mode that is too wide.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    // The number is written in decimal: 022 gives "mask18" and 077 "mask63". A name for each mask
    // means that all three levels are missing in each round.
    const fs::path top = dir.path() / ("mask" + std::to_string(mask));
    const Umask umask(mask);
    // The path ends in a slash on purpose; Path() is expected to give it back without one.
    const std::optional<PrivateFolder> folder = PrivateFolder::Open((top / "state/Zendrile/").string());
    ASSERT_TRUE(folder) << mask;
    EXPECT_EQ(folder->Path(), (top / "state/Zendrile").string());
    for (const fs::path& made : {top, top / "state", top / "state/Zendrile"}) EXPECT_EQ(ModeOf(made), 0700u) << made;
    const int fd = folder->CreateFile("file", O_WRONLY);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(ModeOf(top / "state/Zendrile/file"), 0600u) << mask;
  }
  EXPECT_EQ(ModeOf(dir.path()), 0755u) << "a folder that was there stays as it was";
}

// At 0711 others may pass through the folder but not read it, so opening it for reading on the way
// down would fail for the second user. The lambda hands back a bool because only the child's exit
// status reaches this process; the mode is then read here, as root.
TEST(PrivateFolder, AFolderOnTheWayThatTheUserMaySearchButNotListWillDo) {
  if (!CanRunAsOtherUser()) GTEST_SKIP() << "needs root, to run as another user below a folder of root's";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0711);
  const fs::path home = dir.path() / "home";
  ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(::chown(home.c_str(), kOtherUid, kOtherGid), 0);
  EXPECT_TRUE(RunAsOtherUser([&] { return PrivateFolder::Open((home / ".local/state/Zendrile").string()).has_value(); }));
  EXPECT_EQ(ModeOf(home / ".local/state/Zendrile"), 0700u);
}

TEST(PrivateFolder, AFolderOfTheUsersOwnLeftOpenToOthersIsClosed) {
  TempDir dir;
  const fs::path path = dir.path() / "Zendrile";
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  // mkdir's mode is cut by the umask (0777 under 022 becomes 0755), while chmod sets exactly what
  // it is given.
  ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
  ASSERT_TRUE(PrivateFolder::Open(path.string()));
  EXPECT_EQ(ModeOf(path), 0700u);
}

TEST(PrivateFolder, WhatIsPlantedInTheFoldersPlaceIsNeverUsedNorChanged) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  const fs::path path = dir.path() / "Zendrile";
  const fs::path target = dir.path() / "target";
  struct Case {
    const char* name;
    bool asOtherUser;
    std::function<bool()> plant;
    // The errno that Open must leave behind when it refuses.
    int error;
  } cases[] = {
      {"a symlink to a folder", false,
       [&] { return ::mkdir(target.c_str(), 0755) == 0 && ::symlink(target.c_str(), path.c_str()) == 0; }, ELOOP},
      {"a symlink to a folder, by another user", true,
       [&] { return ::mkdir(target.c_str(), 0755) == 0 && ::symlink(target.c_str(), path.c_str()) == 0; }, ELOOP},
      {"a folder of another user's", true, [&] { return ::mkdir(path.c_str(), 0777) == 0 && ::chmod(path.c_str(), 0777) == 0; }, EPERM},
      {"a file", false, [&] { return ::close(::open(path.c_str(), O_CREAT | O_WRONLY, 0644)) == 0; }, ENOTDIR},
  };
  for (const Case& c : cases) {
    if (c.asOtherUser && !CanRunAsOtherUser()) {
      std::cout << "skipped: " << c.name << " (needs root, to plant as another user)\n";
      continue;
    }
    // remove_all on a symlink takes away the link and not the folder behind it, so the target is
    // removed on its own. Both must be gone, or the next case's mkdir, symlink or open would meet
    // the remains of the last.
    fs::remove_all(path);
    fs::remove_all(target);
    ASSERT_TRUE(c.asOtherUser ? RunAsOtherUser(c.plant) : c.plant()) << c.name;
    // For a symlink the folder behind it is watched, as that is what would be changed by following
    // the link; in the other cases there is no target, and the planted folder or file itself is
    // watched.
    const struct stat before = StatOf(fs::exists(target) ? target.string() : path.string());
    // Cleared so that a value left by the calls above cannot pass for the error of Open.
    errno = 0;
    EXPECT_FALSE(PrivateFolder::Open(path.string())) << c.name;
    // ELOOP or ENOTDIR: the kernel says either for a symlink opened as a folder without following it.
    EXPECT_TRUE(errno == c.error || (c.error == ELOOP && errno == ENOTDIR)) << c.name << ": " << std::strerror(errno);
    const struct stat after = StatOf(fs::exists(target) ? target.string() : path.string());
    // Root could chmod another user's folder, so one tightened before its owner was looked at
    // would show here as 0700 instead of 0777.
    EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
    EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
    if (fs::exists(target)) {
      EXPECT_TRUE(fs::is_empty(target)) << c.name;
    }
  }
}

TEST(PrivateFolder, FilesAreNeverMadeOrOpenedThroughASymlinkNorBlockOnAFifo) {
  TempDir dir;
  const std::optional<PrivateFolder> folder = PrivateFolder::Open(dir.File("Zendrile"));
  ASSERT_TRUE(folder);
  const std::string victim = dir.File("victim");
  WriteBytes(victim, "victim");
  ASSERT_EQ(::symlink(victim.c_str(), folder->PathOf("link").c_str()), 0);
  ASSERT_EQ(::mkfifo(folder->PathOf("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(folder->PathOf("dir").c_str(), 0700), 0);
  WriteBytes(folder->PathOf("file"), "mine");

  errno = 0;
  // O_TRUNC makes a followed link visible: the victim would be emptied, which the check of its
  // contents further down would catch.
  EXPECT_LT(folder->CreateFile("link", O_WRONLY | O_TRUNC), 0);
  EXPECT_EQ(errno, EEXIST);
  // Each name needs its own refusal. A plain read-only open of the FIFO would wait for a writer
  // and hang the test, and on Linux a read-write one succeeds at once; a directory can be opened
  // read-only, so the kind of file has to be looked at. "missing" shows that OpenFile does not
  // create.
  for (const char* name : {"link", "fifo", "dir", "missing"}) {
    EXPECT_LT(folder->OpenFile(name, O_RDONLY), 0) << name;
    EXPECT_LT(folder->OpenFile(name, O_RDWR), 0) << name;
  }
  const int fd = folder->OpenFile("file", O_RDONLY);
  ASSERT_GE(fd, 0);
  char bytes[4] = {};
  EXPECT_EQ(::read(fd, bytes, sizeof bytes), 4);  // a blocking descriptor as asked
  ::close(fd);
  // Removing the name takes the link itself; the file it points to keeps its contents.
  EXPECT_TRUE(folder->Remove("link"));
  EXPECT_EQ(ReadBytes(victim), "victim");

  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    const PrivateFolder::Created created = folder->CreateUniqueFile("p-", ".s");
    ASSERT_GE(created.fd, 0);
    ::close(created.fd);
    EXPECT_TRUE(created.name.starts_with("p-") && created.name.ends_with(".s")) << created.name;
    // The set swallows duplicates, so 20 names at the end mean that no two calls gave the same
    // one.
    names.insert(created.name);
  }
  EXPECT_EQ(names.size(), 20u);
  // The link was removed above and no longer counts, nor do "." and "..".
  const std::vector<std::string> listed = folder->Names();
  EXPECT_EQ(listed.size(), 20u + 3u);  // fifo, dir, file
}

// The user's state directory is a fresh folder while it lives.
class StateHome {
 public:
  StateHome() {
    // Copied into a string, because the setenv that follows may invalidate the pointer getenv
    // returned.
    if (const char* saved = std::getenv("XDG_STATE_HOME")) m_saved = saved;
    ::setenv("XDG_STATE_HOME", m_dir.path().c_str(), 1);
  }
  // A variable that was unset is unset again, while one that was set but empty comes back empty.
  // This body runs before m_dir is destroyed, so the variable no longer names the folder when that
  // goes.
  ~StateHome() { m_saved ? ::setenv("XDG_STATE_HOME", m_saved->c_str(), 1) : ::unsetenv("XDG_STATE_HOME"); }
  StateHome(const StateHome&) = delete;
  StateHome& operator=(const StateHome&) = delete;
  fs::path Path() const { return m_dir.path(); }

 private:
  TempDir m_dir;
  std::optional<std::string> m_saved;
};

TEST(PrivateFolder, TheProgramsFolderIsOpenedAgainAfterItWasRemoved) {
  const StateHome dir;
  const std::shared_ptr<const PrivateFolder> first = ProgramStateFolder("Zendrile");
  ASSERT_TRUE(first);
  // The same object is handed out again as long as its folder is there.
  EXPECT_EQ(ProgramStateFolder("Zendrile"), first);
  fs::remove_all(dir.Path() / "Zendrile");
  EXPECT_FALSE(first->StillThere());
  const std::shared_ptr<const PrivateFolder> second = ProgramStateFolder("Zendrile");
  ASSERT_TRUE(second);
  // first is still held here, so a new object cannot have been given its address, and unequal
  // pointers do mean a folder opened anew.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->StillThere());
  EXPECT_TRUE(fs::is_directory(dir.Path() / "Zendrile"));
}

TEST(PrivateFolder, EachProgramHasAFolderOfItsOwnAndOneWithoutANameHasNone) {
  const StateHome dir;
  const std::shared_ptr<const PrivateFolder> mine = ProgramStateFolder("Xapp");
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->Path(), (dir.Path() / "Xapp").string());
  EXPECT_EQ(ProgramStateDirectory("Xapp"), mine->Path());
  EXPECT_FALSE(ProgramStateFolder(""));
  EXPECT_TRUE(ProgramStateDirectory("").empty());
  // Counted after the calls with an empty name, so a folder made for one of them would show.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 1) << "only Xapp's";
}

}  // namespace
}  // namespace zen
