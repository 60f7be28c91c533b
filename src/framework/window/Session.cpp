#include "framework/window/Session.h"

#include <atomic>
#include <utility>

namespace zen::window {

Session::Session() : m_previous(s_open) { s_open = this; }

Session::~Session() {
  if (s_open == this) s_open = m_previous;
  for (auto slot = m_made.rbegin(); slot != m_made.rend(); ++slot) m_parts[*slot].reset();
}

Session& Session::OpenForTheProcess() {
  // Opened at first use and never closed, so that objects destroyed at exit still find it.
  (void)new Session;
  return *s_open;
}

void* Session::Make(std::size_t slot, std::shared_ptr<void> (*make)()) {
  // Made before it is stored: a part's constructor may make other parts.
  std::shared_ptr<void> part = make();
  if (slot >= m_parts.size()) m_parts.resize(slot + 1);
  m_parts[slot] = std::move(part);
  m_made.push_back(slot);
  return m_parts[slot].get();
}

std::size_t Session::NewSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

namespace detail {

std::uintptr_t NewHandle() {
  static std::atomic<std::uintptr_t> next{0x10000};
  return next++;
}

}  // namespace detail
}  // namespace zen::window
