// Where recovery journals live and whose they are: the program's private folder in the user's
// state directory (PrivateFolder.h: "<state dir>/<program>", $XDG_STATE_HOME, else
// ~/.local/state). Each run of the program has an id of its own, made at random: PIDs repeat
// (every start in a PID namespace has the same one). While a run lasts it holds a lock on its
// file "recovery-<id>.lock"; its journals are "recovery-<id>-<n>.journal". A journal whose
// run holds no lock any more is left from a run that did not end cleanly. A run removes its
// lock when it ends; a start removes the locks of runs that ended without doing so.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zen {
class PrivateFolder;
}

namespace zen::recovery {

// The folder of the program's journals (not created).
std::string RecoveryDirectory(std::string_view programName);

struct LeftJournal {
  std::string name;  // in the folder
  std::string path;  // for messages
  std::int64_t modifiedNanoseconds = 0;
  std::uint64_t size = 0;
};

// One document's journal file: records written now (the start) or collected and written when
// the program is idle (Flush), and on SIGTERM or SIGHUP before the program ends. A write that
// fails leaves the file a true record of an earlier text (its whole records, the torn one cut
// off) and the journal takes nothing more: Failed() says so until it is rewritten.
class JournalFile {
 public:
  // A new journal in the folder holding `start` (magic, header, maybe a snapshot), forced to
  // the disk; null when it cannot be made.
  static std::unique_ptr<JournalFile> Create(std::string_view programName, std::string_view start);
  // The same with `start` in pieces, written one after another: a large text's own storage
  // among them, so that no copy of it is made.
  using Pieces = std::span<const std::string_view>;
  static std::unique_ptr<JournalFile> Create(std::string_view programName, Pieces start);
  // A left journal made this run's, as it is (it takes no records): not offered again while
  // this run lasts, and gone once removed. Null when it cannot be had.
  static std::unique_ptr<JournalFile> Adopt(std::string_view programName, const LeftJournal& journal);
  ~JournalFile();  // closes the file and leaves it in place
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  std::string Path() const;
  // Bytes written and collected so far.
  std::uint64_t Size() const { return m_written + m_pending.size(); }
  bool Failed() const { return m_failed; }
  // Collects records to be written at the next Flush (nothing once the journal failed).
  void Append(std::string_view records);
  // Writes what was collected; false after a write error.
  bool Flush();
  // Replaces the whole journal with `start` (compaction): a new file renamed over the old.
  // On failure the old file stays as it was and the journal counts as failed.
  bool Rewrite(std::string_view start);
  bool Rewrite(Pieces start);
  // Removes the file (the document was saved or closed without saving).
  void Remove();
  // Writes what was collected and forces it to the disk, for a program about to end.
  void WritePending() noexcept;

 private:
  JournalFile(std::shared_ptr<const PrivateFolder> folder, std::string name, int fd);
  bool Fail();

  std::shared_ptr<const PrivateFolder> m_folder;
  std::string m_name;
  int m_fd = -1;
  bool m_failed = false;
  std::uint64_t m_written = 0;
  std::string m_pending;
};

// Journals of runs that ended without removing them, newest first. Removes the locks of runs
// that ended.
std::vector<LeftJournal> FindLeftJournals(std::string_view programName);
// A left journal's bytes, at most `limit` of them; nothing when it cannot be read.
std::optional<std::string> ReadLeftJournal(std::string_view programName, const LeftJournal& journal,
                                           std::uint64_t limit);
void RemoveLeftJournal(std::string_view programName, const LeftJournal& journal);

// This run is over: its lock goes (journals it leaves are then offered at the next start).
void EndRun();

// Writes every journal's collected records now and ends the run, for a program about to end
// without its usual teardown.
void WriteJournalsBeforeExit() noexcept;

// SIGTERM and SIGHUP are taken on one thread, by the run loop: blocked here in the calling
// thread and in every thread it starts from now on, so call this before any thread starts.
void BlockTerminationSignals();
// Readable when one of them came (a signalfd); -1 when the system offers none.
int TerminationSignalDescriptor();
// Takes the signal that came: writes every journal's collected records, ends the run and
// ends the program as that signal ends it. Returns only when no signal was there after all.
void TakeTerminationSignal();

// For tests: the nth of the writes, fsyncs, renames and file creations of journals from now
// on fails (a write after half its bytes) as on a full disk; with `lasting`, every one after it
// too. 0 ends the faults.
void FailJournalOperations(int nth, bool lasting = false);
// How many have failed since.
int FailedJournalOperations();

}  // namespace zen::recovery
