#include "FileSearch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "FileScan.h"
#include "FileText.h"
#include "FolderWalk.h"
#include "framework/encoding/Unicode.h"
#include "framework/encoding/Utf8.h"

namespace zen::filesearch {

namespace {

using Clock = std::chrono::steady_clock;

// The walk runs at most this many entries ahead of the first one not yet handed out, so that
// the results of files searched early wait in memory for a slow one only so much.
constexpr std::size_t kAhead = 4096;
// Results go out at once when they are the first, else at most this often or in this many.
constexpr auto kBatchInterval = std::chrono::milliseconds(30);
constexpr std::size_t kBatchSize = 4096;

int ThreadsFor(const Options& options) {
  if (options.threads > 0) return options.threads;
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

// One search: the walk on the calling thread hands entries to the workers; each entry has
// a slot, in walk order, that gathers its file's results until every slot before it is done.
class Run {
 public:
  Run(const Query& query, const Options& options, const ResultSink& sink, Summary& summary)
      : m_query(query), m_options(options), m_sink(sink), m_summary(summary) {}

  void Go(const std::stop_token& outside) {
    const std::stop_callback relay(outside, [this] { m_stop.request_stop(); });
    const std::stop_token stop = m_stop.get_token();
    std::jthread deliverer([this] { HandOut(); });
    {
      std::vector<std::jthread> workers;
      try {
        for (int k = ThreadsFor(m_options); k > 0; --k) workers.emplace_back([this, stop] { Work(stop); });
        const FilePatterns patterns(m_options.patterns);
        WalkFolder(m_options.folder, patterns, m_options.subfolders, [&](WalkEntry&& e) { Add(std::move(e), stop); },
                   stop);
      } catch (...) {
        Fail(std::current_exception());  // which stops the workers before they are joined
      }
      const std::lock_guard lock(m_mutex);
      m_walked = true;
      m_work.notify_all();
    }  // every worker joined
    {
      const std::lock_guard lock(m_mutex);
      Advance();
      Flush(true);
      m_searched = true;
      m_ready.notify_all();
    }
    deliverer.join();
    if (m_failure) std::rethrow_exception(m_failure);
    m_summary.cancelled = outside.stop_requested();
  }

 private:
  struct Slot {
    WalkEntry entry;
    bool done = false;
    std::vector<Hit> hits;  // found while slots before it were not done
    FileOutcome outcome;
  };

  void Add(WalkEntry&& entry, const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, stop, [&] { return m_slots.size() < kAhead; });
    if (stop.stop_requested()) return;
    Slot& slot = m_slots.emplace_back();
    slot.entry = std::move(entry);
    if (slot.entry.skipped) {
      slot.done = true;
      slot.outcome.skipped = slot.entry.skipped;
      Advance();
      Flush(false);
    }
    m_work.notify_one();
  }

  void Work(const std::stop_token& stop) {
    try {
      FileScanner scanner(m_query, m_options.decoderFor);
      std::vector<Hit> held;  // a file's results while files before it are being searched
      while (const std::optional<std::size_t> seq = Next(stop)) {
        const auto take = [&](std::vector<Hit>&& hits) {
          held.insert(held.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
          if (*seq == m_headSeen.load(std::memory_order_relaxed)) Deliver(*seq, held);  // it may go out now
        };
        const FileOutcome outcome = scanner.Search(Entry(*seq), take, stop);
        Finish(*seq, outcome, held);
      }
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  // Calls the sink with each batch, in order, on a thread of its own, so that the workers
  // never wait for it.
  void HandOut() {
    while (true) {
      std::vector<Hit> batch;
      {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return !m_batches.empty() || m_searched; });
        if (m_batches.empty()) return;
        batch = std::move(m_batches.front());
        m_batches.pop_front();
        if (m_failure) continue;  // a failed search hands out nothing more
      }
      try {
        m_sink(std::move(batch));
      } catch (...) {
        Fail(std::current_exception());
      }
    }
  }

  // The sequence number of the next file to search, or nothing when there is none left.
  std::optional<std::size_t> Next(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (true) {
      m_next = std::max(m_next, m_head);
      while (m_next < m_head + m_slots.size() && Slot_(m_next).done) ++m_next;  // skips need no worker
      if (m_next < m_head + m_slots.size()) return m_next++;
      if (m_walked || stop.stop_requested()) return std::nullopt;
      m_work.wait(lock, stop, [&] { return m_walked || m_next < m_head + m_slots.size(); });
    }
  }

  WalkEntry Entry(std::size_t seq) {
    const std::lock_guard lock(m_mutex);
    return Slot_(seq).entry;
  }

  void Deliver(std::size_t seq, std::vector<Hit>& hits) {
    const std::lock_guard lock(m_mutex);
    Move(hits, seq == m_head ? m_batch : Slot_(seq).hits);
    Flush(false);
  }

  void Finish(std::size_t seq, const FileOutcome& outcome, std::vector<Hit>& hits) {
    const std::lock_guard lock(m_mutex);
    Slot& slot = Slot_(seq);
    Move(hits, slot.hits);
    slot.done = true;
    slot.outcome = outcome;
    Advance();
    Flush(false);
  }

  // Takes in every done slot at the front, in order, with what it found; the first slot not
  // done gives what it found so far too, since nothing before it is left.
  void Advance() {
    while (!m_slots.empty() && m_slots.front().done) {
      Slot& slot = m_slots.front();
      Move(slot.hits, m_batch);
      const FileOutcome& outcome = slot.outcome;
      if (outcome.skipped) {
        m_summary.skipped.push_back(*outcome.skipped);
        if (m_summary.limitMessage.empty()) m_summary.limitMessage = outcome.limitMessage;
      } else if (!outcome.cancelled) {
        ++m_summary.files;
      }
      m_summary.matches += outcome.matches;
      if (outcome.matches > 0) ++m_summary.filesWithMatches;
      m_slots.pop_front();
      ++m_head;
      m_room.notify_one();
    }
    if (!m_slots.empty()) Move(m_slots.front().hits, m_batch);
    m_headSeen.store(m_head, std::memory_order_relaxed);
  }

  static void Move(std::vector<Hit>& from, std::vector<Hit>& to) {
    if (from.empty()) return;
    if (to.empty()) {
      to.swap(from);
    } else {
      to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
      from.clear();
    }
  }

  // Sends the batch on to the sink when it is due.
  void Flush(bool last) {
    if (m_batch.empty()) return;
    const Clock::time_point now = Clock::now();
    if (!last && m_flushed && now - m_lastFlush < kBatchInterval && m_batch.size() < kBatchSize) return;
    m_flushed = true;
    m_lastFlush = now;
    m_batches.emplace_back().swap(m_batch);
    m_ready.notify_one();
  }

  void Fail(std::exception_ptr failure) {
    const std::lock_guard lock(m_mutex);
    if (!m_failure) m_failure = failure;
    m_stop.request_stop();
  }

  Slot& Slot_(std::size_t seq) { return m_slots[seq - m_head]; }

  const Query& m_query;
  const Options& m_options;
  const ResultSink& m_sink;
  Summary& m_summary;
  std::stop_source m_stop;

  std::mutex m_mutex;
  std::condition_variable_any m_work;  // a file to search, or the walk's end
  std::condition_variable_any m_room;  // the walk may run ahead again
  std::condition_variable_any m_ready;  // a batch for the sink, or the search's end
  std::deque<Slot> m_slots;            // from m_head on
  std::size_t m_head = 0;
  std::atomic<std::size_t> m_headSeen = 0;  // m_head, for a look without the lock
  std::size_t m_next = 0;              // the next to hand to a worker
  bool m_walked = false;
  std::vector<Hit> m_batch;
  std::deque<std::vector<Hit>> m_batches;  // for the sink, in order
  bool m_searched = false;
  bool m_flushed = false;
  Clock::time_point m_lastFlush;
  std::exception_ptr m_failure;
};

}  // namespace

// A path's bytes as UTF-8, each byte that is no part of a UTF-8 character as U+FFFD.
std::string PathInUtf8(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size();) {
    const encoding::utf8::Read c = encoding::utf8::ReadAt(path, i);
    if (c.length == 0) {
      encoding::utf8::Append(out, 0xFFFD);
      ++i;
    } else {
      out.append(path.substr(i, c.length));
      i += c.length;
    }
  }
  return out;
}

QueryProblem ProblemOf(const Query& query, std::string* patternError) {
  if (query.text.empty() && query.bytes.empty()) return QueryProblem::EmptyText;
  if (query.text.find_first_of("\r\n") != std::string::npos) return QueryProblem::LineBreak;
  if (query.regex) {
    const FileText text = TextInFile(query, nullptr);
    const edit::RegexMatcher matcher(text.bytes, query.matchCase, text.lacking);
    if (!matcher.IsValid()) {
      if (patternError) *patternError = matcher.Error();
      return QueryProblem::BadPattern;
    }
  }
  return QueryProblem::None;
}

std::string ResultLine(const Hit& hit) {
  return PathInUtf8(hit.path) + "(" + std::to_string(hit.line) + "," + std::to_string(hit.column) +
         "): " + (hit.utf8 ? hit.text : encoding::ToUtf8(hit.text, nullptr));
}

Summary SearchFiles(const Query& query, const Options& options, const ResultSink& sink, std::stop_token stop) {
  const Clock::time_point start = Clock::now();
  Summary summary;
  summary.problem = ProblemOf(query, &summary.patternError);
  if (summary.problem == QueryProblem::None) Run(query, options, sink, summary).Go(stop);
  summary.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return summary;
}

}  // namespace zen::filesearch
