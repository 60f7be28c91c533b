/*
 * Runs the read function at most once, on a thread after Start or inside Take, and hands over its
 * text or its exception. The thread stores its result before it writes to the eventfd, and Take
 * joins before it looks at it, so no lock is needed.
 */
#include "TextReading.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

namespace zen::edit {

TextReading::TextReading(std::function<ReadText()> read) : m_read(std::move(read)) {
  m_ready = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_ready < 0) throw std::bad_alloc();
}

TextReading::~TextReading() {
  if (m_thread.joinable()) m_thread.join();
  ::close(m_ready);
}

void TextReading::Start() {
  if (m_thread.joinable() || !m_read) return;
  m_thread = std::thread([this] {
    try {
      m_text = m_read();
    } catch (...) {
      // An exception leaving the thread's function would end the process, so it is kept here for
      // Take to rethrow.
      m_failure = std::current_exception();
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_ready, &one, sizeof one);
  });
}

ReadText TextReading::Take() {
  if (m_thread.joinable()) {
    m_thread.join();
  } else if (m_read) {
    // Not started yet: read here rather than wait for a thread of its own.
    m_text = std::exchange(m_read, nullptr)();
  }
  m_read = nullptr;
  if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
  return std::move(m_text);
}

}  // namespace zen::edit
