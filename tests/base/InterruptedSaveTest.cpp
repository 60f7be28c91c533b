// Saves cut short at every byte and every step they take. Killed there, a save leaves the old
// version whole, the new one whole, or a half-written file with a whole copy of the old one,
// which the next look at the file finds and puts back (with the time the file had); a disk
// that fails there leaves the old version or the new one. Either way no hidden file stays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "OtherUser.h"
#include "TempDir.h"
#include "framework/base/AtomicFile.h"
#include "framework/base/FileWrites.h"
#include "framework/base/SaveCopies.h"

namespace {

namespace fs = std::filesystem;
namespace fw = zen::filewrites;

// The program whose writes these are: its state folder keeps the copies that cannot stay beside a file.
constexpr std::string_view kProgram = "Zendrile";

constexpr int kStopped = 42;
constexpr timespec kOldTime{1'000'000'000, 123'456'789};

const std::string kOld = "Old text, every byte of it\r\n";
const std::string kNew = "New text, longer than the old one, so that a half is plain\r\n";

struct Situation {
  const char* name;
  std::string fileName;
  bool hardLinked = false;       // rewritten in place
  bool readOnlyFolder = false;   // rewritten in place, its copy in the state folder
  bool stateFolder = true;       // false: there is none to be had
};

// Where the scenes are made: in memory when the system has a folder there. What is tried here
// is the order of the steps, which the disk does not change, and thousands of saves forced to
// a shared disk would take minutes.
std::filesystem::path SceneBase() {
  std::error_code error;
  return fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                : fs::temp_directory_path();
}

// One save's world: the file (with a second name when hard-linked) and a state folder.
class Scene {
 public:
  explicit Scene(const Situation& s) : m_situation(s), m_dir(SceneBase()) {
    m_folder = m_dir.File("folder");
    fs::create_directory(m_folder);
    m_path = m_folder + "/" + s.fileName;
    WriteBytes(m_path, kOld);
    const timespec times[2] = {kOldTime, kOldTime};
    ::utimensat(AT_FDCWD, m_path.c_str(), times, 0);
    if (s.hardLinked) ::link(m_path.c_str(), (m_folder + "/second name").c_str());
    if (s.readOnlyFolder) ::chmod(m_folder.c_str(), 0555);
    // Without a state folder: its place is taken by a plain file.
    WriteBytes(m_dir.File("plain"), "");
    ::setenv("XDG_STATE_HOME", (s.stateFolder ? m_dir.File("state") : m_dir.File("plain/state")).c_str(), 1);
  }
  ~Scene() { ::chmod(m_folder.c_str(), 0755); }

  const std::string& Path() const { return m_path; }
  std::string Contents() const { return ReadBytes(m_path).value_or("(none)"); }
  long long ModifiedNanoseconds() const {
    const struct stat st = StatOf(m_path);
    return st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
  }
  // Every name in the file's folder and the state folder but the file's own.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name != m_situation.fileName && name != "second name") names.push_back(name);
    }
    for (const auto& entry : fs::directory_iterator(m_dir.File("state/" + std::string(kProgram)), error)) {
      names.push_back("state: " + entry.path().filename().string());
    }
    return names;
  }
  bool LinksAgree() const { return !m_situation.hardLinked || ReadBytes(m_folder + "/second name") == ReadBytes(m_path); }

 private:
  Situation m_situation;
  TempDir m_dir;
  std::string m_folder;
  std::string m_path;
};

// The points a whole save passes: its bytes and its steps.
std::uint64_t PointsOfAWholeSave(const Situation& s) {
  Scene scene(s);
  fw::SetStopPointForTesting(std::nullopt);
  EXPECT_TRUE(WriteFileAtomically(scene.Path(), kNew, kProgram)) << s.name;
  EXPECT_EQ(scene.Contents(), kNew) << s.name;
  return fw::PointsPassedForTesting();
}

// Killed at point n: what the next look at the file finds, and what putting it back gives.
void KilledAt(const Situation& s, std::uint64_t n, int& halfWritten) {
  Scene scene(s);
  const pid_t child = ::fork();
  if (child == 0) {
    fw::SetStopPointForTesting(fw::StopPoint{n, [] { ::_exit(kStopped); }});
    WriteFileAtomically(scene.Path(), kNew, kProgram);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const std::string contents = scene.Contents();
  EXPECT_TRUE(scene.LinksAgree());
  std::vector<InterruptedSave> saves = FindInterruptedSaves(scene.Path(), kProgram);
  if (contents == kOld) {
    EXPECT_TRUE(saves.empty()) << "a copy the file does not need";
    EXPECT_EQ(scene.ModifiedNanoseconds(), kOldTime.tv_sec * 1'000'000'000LL + kOldTime.tv_nsec);
  } else if (contents == kNew) {
    // Finished but for the cleaning up: known from the record; without one, the copy is offered.
    if (s.stateFolder) {
      EXPECT_TRUE(saves.empty()) << "a copy of a save that was finished";
    }
    for (const InterruptedSave& save : saves) {
      EXPECT_EQ(ReadBytes(save.copy), kOld);
      DiscardInterruptedSave(save);
    }
  } else {
    ++halfWritten;
    ASSERT_EQ(saves.size(), 1u) << "a half-written file without its copy: " << contents;
    EXPECT_EQ(ReadBytes(saves[0].copy), kOld);
    EXPECT_LE(fs::path(saves[0].copy).filename().string().size(), 100u) << "a short name";
    // At start, found by its record too.
    if (s.stateFolder) {
      EXPECT_EQ(FindRecordedInterruptedSaves(kProgram).size(), 1u);
    }
    ASSERT_TRUE(RestoreInterruptedSave(saves[0]));
    EXPECT_EQ(scene.Contents(), kOld);
    EXPECT_TRUE(scene.LinksAgree());
    // The old version as it was: a record of unsaved work made over it applies again.
    EXPECT_EQ(scene.ModifiedNanoseconds(), kOldTime.tv_sec * 1'000'000'000LL + kOldTime.tv_nsec);
  }
  EXPECT_TRUE(FindInterruptedSaves(scene.Path(), kProgram).empty());
  EXPECT_TRUE(FindRecordedInterruptedSaves(kProgram).empty());
  EXPECT_EQ(scene.Leftovers(), std::vector<std::string>{});
}

// A disk that fails once, at point n: the old version or the new, whole, and nothing else.
void FailedAt(const Situation& s, std::uint64_t n) {
  Scene scene(s);
  fw::SetStopPointForTesting(fw::StopPoint{n, nullptr});
  const AtomicWriteResult result = WriteFileAtomically(scene.Path(), kNew, kProgram);
  fw::SetStopPointForTesting(std::nullopt);
  EXPECT_EQ(scene.Contents(), result.ok ? kNew : kOld);
  EXPECT_TRUE(scene.LinksAgree());
  if (!result.ok) {
    EXPECT_FALSE(result.message.IsEmpty());
  }
  for (const InterruptedSave& save : FindInterruptedSaves(scene.Path(), kProgram)) {
    // Only a copy that nothing tells is no longer needed (there is no record) is offered.
    EXPECT_FALSE(s.stateFolder);
    EXPECT_EQ(ReadBytes(save.copy), kOld);
    DiscardInterruptedSave(save);
  }
  EXPECT_EQ(scene.Leftovers(), std::vector<std::string>{});
}

// Every point of a save, both ways; false when a check failed.
bool CutShortAtEveryPoint(const Situation& s, bool inPlace) {
  const std::uint64_t points = PointsOfAWholeSave(s);
  int halfWritten = 0;
  for (std::uint64_t n = 0; n <= points; ++n) {
    SCOPED_TRACE(std::string(s.name) + ", point " + std::to_string(n) + " of " + std::to_string(points));
    KilledAt(s, n, halfWritten);
    FailedAt(s, n);
    if (::testing::Test::HasFailure()) return false;
  }
  // A rewrite in place is half-written at each of its bytes but the last; a rename never.
  EXPECT_EQ(halfWritten, inPlace ? static_cast<int>(kNew.size()) - 1 : 0) << s.name;
  return !::testing::Test::HasFailure();
}

TEST(InterruptedSave, CutShortAnywhereTheFileIsOldOrNewOrItsCopyIsFoundAndPutBack) {
  const Situation situations[] = {
      {"replaced by a new file", "doc.txt"},
      {"hard-linked", "doc.txt", true},
      {"hard-linked, a name of 255 bytes", std::string(251, 'n') + ".txt", true},
      {"hard-linked, a Japanese name of 253 bytes", [] {
         std::string name;
         for (int i = 0; i < 83; ++i) name += "あ";
         return name + ".txt";
       }(), true},
      {"hard-linked, no state folder", "doc.txt", true, false, false},
  };
  for (const Situation& s : situations) EXPECT_TRUE(CutShortAtEveryPoint(s, s.hardLinked)) << s.name;
}

TEST(InterruptedSave, AWritableFileInAReadOnlyFolderKeepsItsCopyInTheStateFolder) {
  const Situation s{"read-only folder", "doc.txt", false, true};
  // Root may write any folder: the work runs as a second user, whose folder this is not.
  const auto run = [&] { return CutShortAtEveryPoint(s, true); };
  if (::geteuid() == 0) {
    EXPECT_TRUE(RunAsOtherUser(run));
  } else {
    EXPECT_TRUE(run());
  }
}

// The record of a save is kept in the state folder of the program whose write it was, and
// names that program: another program on the framework finds none of it at its start.
TEST(InterruptedSave, ASavesRecordIsFoundOnlyByTheProgramWhoseWriteItWas) {
  Scene scene(Situation{"plain", "file.txt"});
  {
    const int fd = ::open(scene.Path().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    // Made and let go, as a rewrite killed halfway leaves it.
    const auto copy = zen::savecopies::OldContentsCopy::Make(scene.Path(), fd, st, kNew.size(), 0, "Xapp");
    ::close(fd);
    ASSERT_TRUE(copy);
  }
  WriteBytes(scene.Path(), "half-written");
  EXPECT_TRUE(FindRecordedInterruptedSaves(kProgram).empty());
  const std::vector<InterruptedSave> saves = FindRecordedInterruptedSaves("Xapp");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(ReadBytes(saves[0].copy), kOld);
  EXPECT_EQ(fs::path(saves[0].record).parent_path().filename(), "Xapp");
  EXPECT_TRUE(ReadBytes(saves[0].record).value_or("").starts_with("Xapp interrupted save 1\n"));
  DiscardInterruptedSave(saves[0]);
}

}  // namespace
