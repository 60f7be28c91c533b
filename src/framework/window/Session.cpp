#include "framework/window/Session.h"

#include <utility>

namespace zen::window {
namespace {

// The innermost open session.
Session* g_open = nullptr;

}  // namespace

Session::Session() : m_previous(g_open) { g_open = this; }

Session::~Session() {
  if (g_open == this) g_open = m_previous;
  for (auto slot = m_made.rbegin(); slot != m_made.rend(); ++slot) m_parts[*slot].reset();
}

Session& Session::Current() {
  // The process's own session: opened at first use, never closed.
  if (!g_open) (void)new Session;
  return *g_open;
}

void Session::Keep(std::size_t slot, std::shared_ptr<void> part) {
  if (slot >= m_parts.size()) m_parts.resize(slot + 1);
  m_parts[slot] = std::move(part);
  m_made.push_back(slot);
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
