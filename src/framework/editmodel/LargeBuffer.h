// Raw, uninitialised memory for the edit control's big arrays. Large blocks come straight
// from the system and ask for huge pages, so that first touching 100 MB of text costs tens of
// page faults instead of tens of thousands.
#pragma once

#include <cstddef>

namespace zen::edit {

class LargeBuffer {
 public:
  LargeBuffer() = default;
  explicit LargeBuffer(std::size_t bytes);
  ~LargeBuffer();
  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  void* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  // The memory from `from` on holds nothing needed: the system may take back its whole pages
  // (they read as zero when touched again). Nothing for a block from the heap.
  void Discard(std::size_t from);
  // Makes the block `bytes` long (never shorter), keeping what it holds: a block from the
  // system is remapped, which moves no bytes and needs no second block beside it. Throws
  // std::bad_alloc, with the block as it was, when there is no room.
  void Grow(std::size_t bytes);

 private:
  void Release();

  void* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_mapped = 0;  // bytes mapped from the system, 0 when from the heap
  void* m_mapping = nullptr;
};

}  // namespace zen::edit
