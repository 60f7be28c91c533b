#include "PieceMove.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Parallel.h"

namespace zen::edit {

namespace {

// Texts from this size on are moved in parts at once.
constexpr long long kMovedInPartsFrom = 32LL << 20;

// Runs work(k) for every k below count at once, the last on this thread; the threads are all
// made before any work starts, so that when one cannot be made none runs (and that is thrown).
template <typename Work>
void AllOrNone(int count, const Work& work) {
  std::latch made(1);
  std::atomic<bool> go{false};
  {
    std::vector<std::jthread> threads;
    try {
      threads.reserve(static_cast<std::size_t>(count - 1));
      for (int k = 0; k + 1 < count; ++k) {
        threads.emplace_back([&, k] {
          made.wait();
          if (go.load()) work(k);
        });
      }
    } catch (...) {
      made.count_down();  // the threads made end without working
      throw;
    }
    go.store(true);
    made.count_down();
    work(count - 1);
  }  // every thread joined
}

// One part of the text: the bytes [begin, end) of the old text, with the pieces [first, last),
// and the bytes of it that a neighbour writes over before this part has read them, kept.
struct Part {
  std::size_t first = 0;
  std::size_t last = 0;
  long long begin = 0;
  long long end = 0;
  long long keptAt = 0;
  std::string kept;
};

// The text cut into `count` parts of as many pieces each, with where their kept bytes lie:
// growing, a part writes past its end over the start of the next, by the growth of the pieces
// before that one; shrinking, it writes before its start over the end of the one before.
// None when those bytes would reach past their own part, or add up to much.
std::optional<std::vector<Part>> Cut(std::size_t count, long long length, std::span<const int> positions, long long delta) {
  const std::size_t n = positions.size();
  std::vector<Part> parts(count);
  for (std::size_t k = 0; k < count; ++k) {
    Part& part = parts[k];
    part.first = n * k / count;
    part.last = n * (k + 1) / count;
    part.begin = k == 0 ? 0 : positions[part.first];
    part.end = k + 1 == count ? length : positions[part.last];
  }
  long long kept = 0;
  for (std::size_t k = 0; k < count; ++k) {
    Part& part = parts[k];
    const long long size = delta > 0 ? (k > 0 ? static_cast<long long>(part.first) * delta : 0)
                                     : (k + 1 < count ? -static_cast<long long>(parts[k + 1].first) * delta : 0);
    if (size > part.end - part.begin) return std::nullopt;
    part.keptAt = delta > 0 ? part.begin : part.end - size;
    part.kept.resize(static_cast<std::size_t>(size));
    kept += size;
  }
  if (count > 1 && kept > std::max<long long>(length / 16, 1 << 20)) return std::nullopt;
  return parts;
}

class Mover {
 public:
  Mover(char* body, std::span<const int> positions, int oldLength, int newLength,
        const std::function<std::string_view(std::size_t)>& piece, int* newStarts)
      : m_body(body), m_positions(positions), m_old(oldLength), m_new(newLength), m_delta(newLength - oldLength),
        m_piece(piece), m_newStarts(newStarts) {}

  // Moves the part's bytes to their new places: from its end when the text grows (every byte
  // moves towards the end, into room nothing still to be read holds), from its start when it
  // shrinks. The bytes before the first piece of the text stay where they are.
  void Move(const Part& part) const noexcept {
    if (m_delta > 0) {
      long long end = part.end;
      for (std::size_t i = part.last; i-- > part.first;) {
        const long long after = At(i) + m_old;
        Copy(part, after + static_cast<long long>(i + 1) * m_delta, after, end - after);
        Place(i, At(i) + static_cast<long long>(i) * m_delta);
        end = At(i);
      }
      return;
    }
    long long from = At(part.first);
    long long to = from + static_cast<long long>(part.first) * m_delta;
    for (std::size_t i = part.first; i < part.last; ++i) {
      Copy(part, to, from, At(i) - from);
      to += At(i) - from;
      Place(i, to);
      to += m_new;
      from = At(i) + m_old;
    }
    Copy(part, to, from, part.end - from);
  }

 private:
  long long At(std::size_t i) const { return m_positions[i]; }
  void Place(std::size_t i, long long to) const {
    m_newStarts[i] = static_cast<int>(to);
    const std::string_view piece = m_piece(i);
    std::memcpy(m_body + to, piece.data(), piece.size());
  }
  // The old bytes [from, from + count) to `to`: those the part kept from their copy, after the
  // others have moved within the text.
  void Copy(const Part& part, long long to, long long from, long long count) const {
    if (count <= 0) return;
    const long long keptBegin = std::clamp(part.keptAt, from, from + count);
    const long long keptEnd = std::clamp(part.keptAt + static_cast<long long>(part.kept.size()), from, from + count);
    if (from + count > keptEnd) {
      std::memmove(m_body + to + (keptEnd - from), m_body + keptEnd, static_cast<std::size_t>(from + count - keptEnd));
    }
    if (keptBegin > from) std::memmove(m_body + to, m_body + from, static_cast<std::size_t>(keptBegin - from));
    if (keptEnd > keptBegin) {
      std::memcpy(m_body + to + (keptBegin - from), part.kept.data() + (keptBegin - part.keptAt),
                  static_cast<std::size_t>(keptEnd - keptBegin));
    }
  }

  char* m_body;
  std::span<const int> m_positions;
  long long m_old;
  long long m_new;
  long long m_delta;
  const std::function<std::string_view(std::size_t)>& m_piece;
  int* m_newStarts;
};

}  // namespace

void ReplacePiecesWhereTheyLie(char* body, long long length, std::span<const int> positions, int oldLength,
                               int newLength, const std::function<std::string_view(std::size_t)>& piece,
                               int* newStarts, int parts) {
  const std::size_t n = positions.size();
  if (n == 0) return;
  const long long delta = newLength - oldLength;
  const std::size_t wanted =
      parts > 0 ? static_cast<std::size_t>(parts) : length >= kMovedInPartsFrom ? static_cast<std::size_t>(Workers()) : 1;
  std::optional<std::vector<Part>> cut = Cut(std::clamp<std::size_t>(wanted, 1, n), length, positions, delta);
  if (!cut) cut = Cut(1, length, positions, delta);
  // Every kept byte is copied aside before any byte moves.
  for (Part& part : *cut) {
    if (!part.kept.empty()) std::memcpy(part.kept.data(), body + part.keptAt, part.kept.size());
  }
  const Mover mover(body, positions, oldLength, newLength, piece, newStarts);
  AllOrNone(static_cast<int>(cut->size()), [&](int k) { mover.Move((*cut)[static_cast<std::size_t>(k)]); });
}

}  // namespace zen::edit
