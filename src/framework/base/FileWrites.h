// The writes with which a file is saved, all through one place, so that a test can stop them
// at any byte or step as a killed process or a failing disk would.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zen::filewrites {

// Writes all of bytes at offset; false with errno set when a write fails.
bool WriteAt(int fd, std::string_view bytes, off_t offset);
// Copies the first length bytes of `from` over the start of `to`; false with errno set.
bool CopyContents(int from, int to, off_t length);
// Reads the first length bytes of fd in pieces, handing each to `piece`; false with errno set.
bool ReadContents(int fd, off_t length, const std::function<void(std::string_view)>& piece);
// A step that changes the disk (a sync, a rename, a truncation, a removal) is about to be
// taken: true to go ahead, false (errno EIO) when the writes stop here.
bool Step();
// fsync, as a step.
bool Sync(int fd);
// Makes the names in a directory durable (after a rename or a new file); a failure is not
// reported, since what was renamed or made stays done.
void SyncDirectory(const std::string& dir);

// A checksum of a file's contents, taken as they are written piece by piece: 64 bits that tell
// one version of a text from another (not made to withstand a forger).
class ContentChecksum {
 public:
  void Add(std::string_view bytes);
  std::uint64_t Value() const;

 private:
  void Mix(std::uint64_t word);
  std::uint64_t m_state = 0x9e3779b97f4a7c15ULL;
  std::uint64_t m_length = 0;
  unsigned char m_tail[8] = {};
  unsigned m_tailLength = 0;
};

// ---- Test seam ----
// Every byte written through these functions and every step is one point, counted from 0.
struct StopPoint {
  std::uint64_t at = 0;      // the writes stop when this point is reached
  void (*stop)() = nullptr;  // what stopping does: a test's child process ends there, as a
                             // killed one would; without it that write or step fails with
                             // EIO, once, as a failing disk would
};
// Sets (or, with nothing, clears) the point where the writes stop, and counts from 0 again.
void SetStopPointForTesting(std::optional<StopPoint> point);
// The points passed since the count began.
std::uint64_t PointsPassedForTesting();

}  // namespace zen::filewrites
