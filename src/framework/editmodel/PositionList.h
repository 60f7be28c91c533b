// Text positions collected in order (paragraph starts, say) in storage that a Partitioning
// takes over without copying. Besides the usual appending, room for several positions can be
// asked for ahead, written freely, and then counted, so a scanner can store what it finds
// without a test per position.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstring>
#include <span>
#include <utility>

#include "GapVector.h"
#include "LargeBuffer.h"

namespace zen::edit {

class PositionList {
 public:
  PositionList() = default;
  PositionList(PositionList&& other) noexcept
      : m_storage(std::move(other.m_storage)), m_size(std::exchange(other.m_size, 0)) {}
  PositionList& operator=(PositionList&& other) noexcept {
    m_storage = std::move(other.m_storage);
    m_size = std::exchange(other.m_size, 0);
    return *this;
  }

  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  int operator[](std::size_t i) const {
    assert(i < m_size);
    return Data()[i];
  }
  std::span<const int> View() const { return {Data(), m_size}; }
  // The positions, to be rewritten in place.
  std::span<int> Edit() { return {Data(), m_size}; }

  void reserve(std::size_t capacity) {
    if (capacity > Capacity()) Grow(capacity);
  }
  void push_back(int pos) {
    if (m_size == Capacity()) Grow(m_size + 1);
    Data()[m_size++] = pos;
  }
  // Keeps the first n positions (n no more than size()).
  void resize(std::size_t n) {
    assert(n <= m_size);
    m_size = n;
  }

  // Room for n positions after the last; what is written there counts once Commit is told
  // how many of them are real.
  int* Room(std::size_t n) {
    if (Capacity() - m_size < n) Grow(m_size + n);
    return Data() + m_size;
  }
  void Commit(std::size_t n) {
    assert(m_size + n <= Capacity());
    m_size += n;
  }

  // The positions as a GapVector (the room left after them becomes its gap); the list is
  // empty afterwards.
  GapVector<int> Release() {
    const int count = static_cast<int>(m_size);
    m_size = 0;
    return GapVector<int>::Adopt(std::move(m_storage), count);
  }

 private:
  int* Data() const { return static_cast<int*>(m_storage.data()); }
  std::size_t Capacity() const { return m_storage.size() / sizeof(int); }
  // At least `needed` positions, doubling so that appending one at a time stays linear.
  void Grow(std::size_t needed) {
    const std::size_t capacity = std::max({needed, 2 * Capacity(), std::size_t{64}});
    LargeBuffer bigger(capacity * sizeof(int));
    if (m_size > 0) std::memcpy(bigger.data(), m_storage.data(), m_size * sizeof(int));
    m_storage = std::move(bigger);
  }

  LargeBuffer m_storage;
  std::size_t m_size = 0;
};

}  // namespace zen::edit
