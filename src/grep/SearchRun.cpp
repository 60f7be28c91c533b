/*
 * Runs the search on m_thread and carries its results to the UI thread. Keep and Finish store them
 * under m_mutex and write to the eventfd; the run loop then calls Deliver, which takes everything
 * out under the lock and calls the handlers after releasing it.
 */
#include "grep/SearchRun.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"
#include "framework/window/Fault.h"

CFileSearchRun::CFileSearchRun(zen::filesearch::Query query, zen::filesearch::Options options, CHandlers handlers)
    : m_handlers(std::move(handlers)), m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (m_wake.Get() < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  zen::toolkit::Current()->Loop().WatchDescriptor(m_wake.Get(), [this] { Deliver(); });
  // Started last, when the descriptor is open and watched: the thread may call Wake at once.
  m_thread = std::jthread([this, query = std::move(query), options = std::move(options)](std::stop_token stop) {
    zen::filesearch::Summary summary;
    std::exception_ptr failure;
    try {
      summary = zen::filesearch::SearchFiles(query, options, [this](CBatch&& batch) { Keep(std::move(batch)); }, stop);
    } catch (...) {
      // An exception leaving the thread function would end the program, so it is kept and thrown
      // again on the UI thread by Deliver.
      failure = std::current_exception();
      summary.cancelled = true;
    }
    Finish(std::move(summary), failure);
  });
}

CFileSearchRun::~CFileSearchRun() {
  if (m_thread.joinable()) {
    // The join comes before the watch ends, as the thread uses m_wake and m_mutex until it
    // returns. After a delivered end the thread is already joined and this is skipped.
    m_thread.request_stop();
    m_thread.join();
  }
  StopWatching();
}

void CFileSearchRun::Stop() { m_thread.request_stop(); }

void CFileSearchRun::Keep(CBatch&& batch) {
  {
    const std::lock_guard lock(m_mutex);
    if (m_pending.empty()) {
      m_pending = std::move(batch);
    } else {
      m_pending.insert(m_pending.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    }
  }
  Wake();
}

void CFileSearchRun::Finish(zen::filesearch::Summary summary, std::exception_ptr failure) {
  {
    const std::lock_guard lock(m_mutex);
    m_summary = std::move(summary);
    m_failure = failure;
  }
  Wake();
}

void CFileSearchRun::Wake() {
  const std::uint64_t one = 1;
  // The eventfd adds up its writes, so several wakes before a read can end in one Deliver. A full
  // counter refuses the write but is readable already, so no wake is lost.
  [[maybe_unused]] const ssize_t written = ::write(m_wake.Get(), &one, sizeof one);
}

void CFileSearchRun::StopWatching() {
  if (m_wake.Get() >= 0) zen::toolkit::Current()->Loop().WatchDescriptor(m_wake.Get(), nullptr);
}

void CFileSearchRun::Deliver() {
  std::uint64_t count = 0;
  // Resets the counter before the results are taken: a batch kept after the swap then raises a new
  // wake.
  [[maybe_unused]] const ssize_t read = ::read(m_wake.Get(), &count, sizeof count);
  CBatch batch;
  std::optional<zen::filesearch::Summary> summary;
  std::exception_ptr failure;
  {
    const std::lock_guard lock(m_mutex);
    batch.swap(m_pending);
    summary.swap(m_summary);
    failure = m_failure;
  }
  zen::window::RunGuarded([&] {
    // The last batch and the summary can come in one call; the batch goes first.
    if (!batch.empty() && m_handlers.onBatch) m_handlers.onBatch(std::move(batch));
    if (!summary) return;
    // The thread has nothing left to do but return.
    if (m_thread.joinable()) m_thread.join();
    StopWatching();
    // Cleared before onEnd, so that a handler asking IsRunning hears that the search is over.
    m_bRunning = false;
    if (m_handlers.onEnd) m_handlers.onEnd(*summary);
    // Thrown last, so that onEnd has had its summary even when the search failed.
    if (failure) std::rethrow_exception(failure);
  });
  zen::window::IdleDue();
}
