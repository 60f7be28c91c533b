// A folder search on a thread of its own. The engine's batches are gathered under a lock and
// handed to the UI thread, which the run loop wakes through a descriptor it watches: no
// window is touched from the search's threads. A stop is heard by the engine within a tenth
// of a second; the run then ends as it would have, with a summary that says it was stopped.
// The destructor stops a search still running and waits for it.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "framework/base/Descriptor.h"
#include "framework/filesearch/FileSearch.h"

class CFileSearchRun {
 public:
  using CBatch = std::vector<zen::filesearch::Hit>;
  // Called on the UI thread: each batch in the order found, then once the summary.
  struct CHandlers {
    std::function<void(CBatch&&)> onBatch;
    std::function<void(const zen::filesearch::Summary&)> onEnd;
  };

  CFileSearchRun(zen::filesearch::Query query, zen::filesearch::Options options, CHandlers handlers);
  ~CFileSearchRun();
  CFileSearchRun(const CFileSearchRun&) = delete;
  CFileSearchRun& operator=(const CFileSearchRun&) = delete;

  void Stop();
  // Until the summary has been handed over.
  bool IsRunning() const { return m_bRunning; }

 private:
  // The search's side: a batch, or the end, kept for the UI thread, which is woken.
  void Keep(CBatch&& batch);
  void Finish(zen::filesearch::Summary summary, std::exception_ptr failure);
  void Wake();
  // The UI thread's side, when the descriptor is readable.
  void Deliver();
  void StopWatching();

  CHandlers m_handlers;
  zen::Descriptor m_wake;
  bool m_bRunning = true;
  std::mutex m_mutex;
  CBatch m_pending;
  std::optional<zen::filesearch::Summary> m_summary;
  std::exception_ptr m_failure;
  std::jthread m_thread;  // last: it goes (stopped and joined) before what it uses
};
