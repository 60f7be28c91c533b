/*
 * Saves go through here as positioned writes and syncs, each first asking Allowance how many
 * points it may pass. That shared counter lets a chosen stop point cut a write short at an exact
 * byte or refuse a step. Reading takes no points, so CopyContents counts only what it writes.
 * ContentChecksum stands apart from the counter and depends only on the bytes added.
 */
#include "FileWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace zen::filewrites {

namespace {

std::atomic<std::uint64_t> g_points{0};
std::optional<StopPoint> g_stop;
bool g_stopped = false;  // a failing stop fails once

// How many of `wanted` points may be passed now: all of them, or those before the stop point;
// 0 (errno EIO) when the writes stop here.
std::size_t Allowance(std::size_t wanted) {
  const std::uint64_t passed = g_points.load(std::memory_order_relaxed);
  // With the stop at 10 and 8 points passed, a wish for 5 is cut to 2; the next call finds 10
  // passed and stops.
  if (g_stop && !g_stopped && wanted > 0) {
    if (passed >= g_stop->at) {
      if (g_stop->stop) g_stop->stop();
      // Later writes go through again, so what a caller does after a failure can run too.
      g_stopped = true;
      errno = EIO;
      return 0;
    }
    wanted = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, g_stop->at - passed));
  }
  g_points.fetch_add(wanted, std::memory_order_relaxed);
  return wanted;
}

}  // namespace

bool WriteAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const std::size_t allowed = Allowance(bytes.size());
    if (allowed == 0) return false;
    const ssize_t n = ::pwrite(fd, bytes.data(), allowed, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

bool ReadContents(int fd, off_t length, const std::function<void(std::string_view)>& piece) {
  std::string buffer(std::size_t{1} << 20, '\0');
  for (off_t at = 0; at < length;) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(length - at, static_cast<off_t>(buffer.size())));
    const ssize_t n = ::pread(fd, buffer.data(), want, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;  // the file became shorter while it was read
      return false;
    }
    // The view points into the reused buffer and holds only during this call.
    piece(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    at += n;
  }
  return true;
}

bool CopyContents(int from, int to, off_t length) {
  off_t at = 0;
  bool written = true;
  const bool read = ReadContents(from, length, [&](std::string_view piece) {
    // ReadContents can't be halted from here, so the flag keeps later pieces from being written
    // beyond a failed one.
    if (written && !WriteAt(to, piece, at)) written = false;
    at += static_cast<off_t>(piece.size());
  });
  return read && written;
}

bool Step() { return Allowance(1) == 1; }

bool Sync(int fd) { return Step() && ::fsync(fd) == 0; }

void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (Step()) ::fsync(fd);
  ::close(fd);
}

void ContentChecksum::Mix(std::uint64_t word) {
  m_state ^= word;
  m_state *= 0xff51afd7ed558ccdULL;
  m_state ^= m_state >> 32;
}

void ContentChecksum::Add(std::string_view bytes) {
  m_length += bytes.size();
  // Completes a word begun by an earlier call, so how the bytes are split doesn't matter: "abc"
  // then "defghijk" mixes "abcdefgh" and keeps "ijk", as one call would.
  while (m_tailLength > 0 && m_tailLength < 8 && !bytes.empty()) {
    m_tail[m_tailLength++] = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
  }
  if (m_tailLength == 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, m_tail, 8);
    Mix(word);
    m_tailLength = 0;
  }
  while (bytes.size() >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data(), 8);
    Mix(word);
    bytes.remove_prefix(8);
  }
  for (char c : bytes) m_tail[m_tailLength++] = static_cast<unsigned char>(c);
}

std::uint64_t ContentChecksum::Value() const {
  // Works on a copy, so more bytes may be added afterwards.
  ContentChecksum last = *this;
  std::uint64_t word = 0;
  std::memcpy(&word, m_tail, m_tailLength);
  // At most 7 tail bytes remain, so on a little-endian machine the top byte is free for their
  // count.
  last.Mix(word ^ (static_cast<std::uint64_t>(m_tailLength) << 56));
  last.Mix(m_length);
  return last.m_state ^ (last.m_state >> 29);
}

void SetStopPointForTesting(std::optional<StopPoint> point) {
  // Plain variables, unlike the counter: set the point while no other thread is writing.
  g_stop = point;
  g_stopped = false;
  g_points.store(0, std::memory_order_relaxed);
}

std::uint64_t PointsPassedForTesting() { return g_points.load(std::memory_order_relaxed); }

}  // namespace zen::filewrites
