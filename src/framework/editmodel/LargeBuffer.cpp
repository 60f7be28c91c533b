/*
 * Owns one block of raw memory that can grow and keep its contents. Blocks under 2 MiB come from
 * the heap; larger ones are anonymous mappings with the data aligned to a huge page inside them. A
 * non-null m_mapping marks the second kind, and Discard, Grow and Release choose their path by it.
 * Growing moves the block, so pointers into it must be fetched again.
 */
#include "LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace zen::edit {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kMapThreshold = kHugePage;
constexpr std::uintptr_t kPage = 4096;

}  // namespace

LargeBuffer::LargeBuffer(std::size_t bytes) : m_size(bytes) {
  if (bytes < kMapThreshold) {
    m_data = ::operator new(bytes == 0 ? 1 : bytes);
    return;
  }
  // Room to align the block to a huge page, where the kernel can back it with them.
  m_mapped = bytes + kHugePage;
  m_mapping = mmap(nullptr, m_mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m_mapping == MAP_FAILED) {
    m_mapping = nullptr;
    m_mapped = 0;
    throw std::bad_alloc();
  }
  const auto start = reinterpret_cast<std::uintptr_t>(m_mapping);
  // Rounds up: a mapping at 5 MiB puts the data at 6 MiB. Less than 2 MiB is ever skipped, so the
  // extra huge page leaves room for all the bytes.
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  m_data = reinterpret_cast<void*>(aligned);
  // Only a hint: if the kernel declines, the block works with ordinary pages.
  madvise(m_data, bytes, MADV_HUGEPAGE);
}

LargeBuffer::~LargeBuffer() { Release(); }

void LargeBuffer::Discard(std::size_t from) {
  if (!m_mapping || from >= m_size) return;
  const auto start = reinterpret_cast<std::uintptr_t>(m_data);
  // Rounded up so that the page holding the last kept bytes survives: from 5000 discards from
  // offset 8192. Discarded pages read as zeros afterwards, and m_size does not change.
  const std::uintptr_t first = (start + from + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = start + m_size;
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

void LargeBuffer::Grow(std::size_t bytes) {
  if (bytes <= m_size) return;
  if (!m_mapping) {
    // The new size picks the kind of block, so a heap block may become a mapping here.
    LargeBuffer bigger(bytes);
    if (m_size > 0) std::memcpy(bigger.m_data, m_data, m_size);
    *this = std::move(bigger);
    return;
  }
  // A new place aligned to a huge page, and the pages moved there whole: the kernel moves
  // their page tables, not the bytes.
  const std::size_t reserved = bytes + kHugePage;
  void* room = mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(room);
  void* const aligned = reinterpret_cast<void*>((start + kHugePage - 1) & ~(kHugePage - 1));
  const auto pages = [](std::size_t n) { return (n + kPage - 1) & ~(kPage - 1); };
  // MREMAP_FIXED replaces whatever lies at the target, so the target has to be inside the range
  // just reserved.
  if (mremap(m_data, pages(m_size), pages(bytes), MREMAP_MAYMOVE | MREMAP_FIXED, aligned) == MAP_FAILED) {
    munmap(room, reserved);
    throw std::bad_alloc();
  }
  munmap(m_mapping, m_mapped);  // what is left of the old block: its edges, holding nothing
  m_mapping = room;
  m_mapped = reserved;
  m_data = aligned;
  m_size = bytes;
  madvise(m_data, bytes, MADV_HUGEPAGE);
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0)),
      m_mapping(std::exchange(other.m_mapping, nullptr)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_mapped = std::exchange(other.m_mapped, 0);
    m_mapping = std::exchange(other.m_mapping, nullptr);
  }
  return *this;
}

// munmap needs the mapping's own start and length, not m_data, which may lie further in. The
// cleared fields make a second call do nothing.
void LargeBuffer::Release() {
  if (m_mapping) {
    munmap(m_mapping, m_mapped);
  } else if (m_data) {
    ::operator delete(m_data);
  }
  m_data = nullptr;
  m_mapping = nullptr;
  m_mapped = 0;
  m_size = 0;
}

}  // namespace zen::edit
