// A sequence of trivially copyable values with a movable gap, so that a run of insertions or
// deletions at one place costs O(1) amortized and only a jump to a new place moves memory.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "LargeBuffer.h"

namespace zen::edit {

template <typename T>
class GapVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GapVector() = default;
  GapVector(GapVector&& other) noexcept { *this = std::move(other); }
  GapVector& operator=(GapVector&& other) noexcept {
    if (this == &other) return *this;
    m_storage = std::move(other.m_storage);
    m_body = std::exchange(other.m_body, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_gapStart = std::exchange(other.m_gapStart, 0);
    m_gapLength = std::exchange(other.m_gapLength, 0);
    return *this;
  }

  // Storage for `capacity` values, to be filled and then adopted.
  static LargeBuffer Storage(int capacity) { return LargeBuffer(sizeof(T) * static_cast<std::size_t>(capacity)); }
  static T* Values(const LargeBuffer& storage) { return static_cast<T*>(storage.data()); }

  // Takes over `count` values already written at the front of storage; the rest of it becomes
  // the gap.
  static GapVector Adopt(LargeBuffer storage, int count) {
    GapVector v;
    const int capacity = static_cast<int>(storage.size() / sizeof(T));
    v.m_body = Values(storage);
    v.m_storage = std::move(storage);
    v.m_size = count;
    v.m_gapStart = count;
    v.m_gapLength = capacity - count;
    return v;
  }

  // Spare room worth leaving after a text of `size` values that is about to be edited: enough
  // that typing does not reallocate, small beside the text.
  static int SuggestedGap(long long size) {
    return static_cast<int>(std::clamp<long long>(size / 64, 4096, 1 << 20));
  }

  int Length() const { return m_size; }
  bool Empty() const { return m_size == 0; }

  T operator[](int pos) const {
    assert(pos >= 0 && pos < m_size);
    return pos < m_gapStart ? m_body[pos] : m_body[pos + m_gapLength];
  }
  void Set(int pos, T value) {
    assert(pos >= 0 && pos < m_size);
    (pos < m_gapStart ? m_body[pos] : m_body[pos + m_gapLength]) = value;
  }

  void Insert(int pos, std::span<const T> values) {
    const int n = static_cast<int>(values.size());
    if (n == 0) return;
    PrepareInsert(pos, n);
    std::memcpy(m_body + m_gapStart, values.data(), sizeof(T) * values.size());
    Commit(n);
  }
  void InsertValue(int pos, int count, T value) {
    if (count <= 0) return;
    PrepareInsert(pos, count);
    std::fill_n(m_body + m_gapStart, count, value);
    Commit(count);
  }
  void Delete(int pos, int count) {
    assert(pos >= 0 && count >= 0 && pos + count <= m_size);
    if (count == 0) return;
    if (pos == 0 && count == m_size) {  // drop everything but keep the storage
      m_gapStart = 0;
      m_gapLength += m_size;
      m_size = 0;
      return;
    }
    MoveGapTo(pos);
    m_gapLength += count;
    m_size -= count;
  }

  // Values [pos, pos + count) as one contiguous span; moves the gap out of the way.
  std::span<const T> Range(int pos, int count) {
    assert(pos >= 0 && count >= 0 && pos + count <= m_size);
    if (pos < m_gapStart && pos + count > m_gapStart) MoveGapTo(pos + count);
    const T* base = pos < m_gapStart ? m_body + pos : m_body + pos + m_gapLength;
    return {base, static_cast<std::size_t>(count)};
  }
  // The values before and after the gap, without moving it.
  std::span<const T> Front() const { return {m_body, static_cast<std::size_t>(m_gapStart)}; }
  std::span<const T> Back() const {
    return {m_body + m_gapStart + m_gapLength, static_cast<std::size_t>(m_size - m_gapStart)};
  }
  void CopyTo(T* out, int pos, int count) const {
    assert(pos >= 0 && count >= 0 && pos + count <= m_size);
    const int front = std::clamp(m_gapStart - pos, 0, count);
    if (front > 0) std::memcpy(out, m_body + pos, sizeof(T) * front);
    if (count > front) std::memcpy(out + front, m_body + pos + front + m_gapLength, sizeof(T) * (count - front));
  }

  // Adds delta to the values [first, first + count), a tight loop over each side of the gap.
  void AddToRange(int first, int count, T delta) {
    assert(first >= 0 && count >= 0 && first + count <= m_size);
    const int front = std::clamp(m_gapStart - first, 0, count);
    for (T* p = m_body + first, *end = p + front; p < end; ++p) *p += delta;
    for (T *p = m_body + first + front + m_gapLength, *end = m_body + first + count + m_gapLength; p < end; ++p) {
      *p += delta;
    }
  }

  int Capacity() const { return m_size + m_gapLength; }

  // The values in one run with the gap after them, in storage for at least `capacity`
  // values (grown in place when need be), for changing them where they lie; SetLength then
  // says how many of the run hold values.
  T* Contiguous(int capacity) {
    MoveGapTo(m_size);
    if (capacity > Capacity()) {
      m_storage.Grow(sizeof(T) * static_cast<std::size_t>(capacity));
      m_body = Values(m_storage);
      m_gapLength = capacity - m_size;
    }
    return m_body;
  }
  void SetLength(int count) {
    assert(m_gapStart == m_size && count <= Capacity());
    m_gapLength = Capacity() - count;
    m_size = count;
    m_gapStart = count;
  }

 private:
  void PrepareInsert(int pos, int count) {
    assert(pos >= 0 && pos <= m_size);
    if (m_gapLength < count) {
      GrowAt(pos, count);
    } else {
      MoveGapTo(pos);
    }
  }
  void Commit(int count) {
    m_gapStart += count;
    m_gapLength -= count;
    m_size += count;
  }
  void MoveGapTo(int pos) {
    if (pos == m_gapStart || m_gapLength == 0) {
      m_gapStart = pos;
      return;
    }
    T* b = m_body;
    if (pos < m_gapStart) {
      std::memmove(b + pos + m_gapLength, b + pos, sizeof(T) * (m_gapStart - pos));
    } else {
      std::memmove(b + m_gapStart, b + m_gapStart + m_gapLength, sizeof(T) * (pos - m_gapStart));
    }
    m_gapStart = pos;
  }
  // New storage with room for `needed` more values and a gap proportional to the size, so that
  // growing happens O(log n) times over a long run of insertions. The gap lands at pos.
  void GrowAt(int pos, int needed) {
    const long long wanted = static_cast<long long>(m_size) + needed + std::max(m_size / 8, 256);
    const int capacity = static_cast<int>(std::min<long long>(wanted, 0x7FFFFFFF));
    LargeBuffer storage = Storage(capacity);
    T* body = Values(storage);
    const int gap = capacity - m_size;
    CopyTo(body, 0, pos);
    CopyTo(body + pos + gap, pos, m_size - pos);
    m_storage = std::move(storage);
    m_body = body;
    m_gapStart = pos;
    m_gapLength = gap;
  }

  LargeBuffer m_storage;
  T* m_body = nullptr;
  int m_size = 0;
  int m_gapStart = 0;
  int m_gapLength = 0;
};

}  // namespace zen::edit
