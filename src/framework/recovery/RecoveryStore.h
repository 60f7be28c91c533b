// Where recovery journals live and whose they are: the folder "<state dir>/<program>"
// ($XDG_STATE_HOME, else ~/.local/state). While a process runs it holds a lock on its own
// file "recovery-<pid>.lock"; its journals are "recovery-<pid>-<n>.journal". A journal whose
// process holds no lock any more is left from a run that did not end cleanly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zen::recovery {

// The folder of the program's journals (not created).
std::string RecoveryDirectory(std::string_view programName);

// One document's journal file: records written now (the start) or collected and written when
// the program is idle (Flush), and on SIGTERM or SIGHUP before the program ends.
class JournalFile {
 public:
  // A new journal in the folder holding `start` (magic, header, maybe a snapshot), forced to
  // the disk; null when it cannot be made.
  static std::unique_ptr<JournalFile> Create(std::string_view programName, std::string_view start);
  ~JournalFile();  // closes the file and leaves it in place
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  const std::string& Path() const { return m_path; }
  // Bytes written and collected so far.
  std::uint64_t Size() const { return m_written + m_pending.size(); }
  // Collects records to be written at the next Flush.
  void Append(std::string_view records);
  // Writes what was collected; false after a write error (the journal is then of no use).
  bool Flush();
  // Replaces the whole journal with `start` (compaction): a new file renamed over the old.
  bool Rewrite(std::string_view start);
  // Removes the file (the document was saved or closed without saving).
  void Remove();

 private:
  JournalFile(std::string path, int fd);
  bool m_failed = false;
  std::string m_path;
  int m_fd = -1;
  std::uint64_t m_written = 0;
  std::string m_pending;
};

struct LeftJournal {
  std::string path;
  std::int64_t modifiedSeconds = 0;
};

// Journals of processes that ended without removing them, oldest first.
std::vector<LeftJournal> FindLeftJournals(std::string_view programName);

// Writes every journal's collected records now, for a program about to end without its
// usual teardown.
void WriteJournalsBeforeExit() noexcept;

// From now on SIGTERM and SIGHUP write every journal's collected records before the program
// ends as those signals end it.
void FlushJournalsOnTermination();

}  // namespace zen::recovery
