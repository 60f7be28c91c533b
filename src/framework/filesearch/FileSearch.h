// Searching the files of a folder ("Grep" as Japanese editors mean it): every line of every
// file the patterns take that holds the text, as a plain search (Search.h) or a regular
// expression (RegexSearch.h) finds it in the file's CP932 text, the text taken into each
// file's own encoding (FileText.h).
//
// The walk: a folder's files in the order of their names' bytes, then its subfolders in the
// same order, each walked the same way (when subfolders are searched). Symbolic links to files
// are followed, links to folders are not, and no folder is entered twice on one path, so
// there is no loop. Nothing but regular files is ever opened: a FIFO, a device or a socket
// that the patterns take is skipped as no file.
//
// Each file is read in pieces (never whole), decoded as its first bytes say (FileDecoder.h),
// and searched a piece of whole lines at a time. A file is skipped, with the reason, when it
// is binary (a NUL byte in its first 64 KB of text), cannot be opened or read, has a line
// longer than 32 MB (too large to search as a line), or a regular expression ran into one
// of its limits there (the results found in it before that are kept). A file that grows while
// it is searched is searched up to the size it had when it was opened. Files of any size are
// searched.
//
// Several files are searched at once, on up to min(processors, 8) threads. Results reach the
// caller in walk order, file after file, and within a file in the order of the text: a file's
// results go out as soon as it and every file before it are done (the first file's even
// while it is being read), in batches, from the worker threads, one call at a time. A stop
// asked through the stop token is heard within a piece of a file (a tenth of a second).
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "FileDecoder.h"

namespace zen::filesearch {

struct Query {
  std::string text;  // UTF-8, one line
  bool regex = false;
  bool matchCase = false;
  // Bytes that are no character, where the query holds them (what the program's text keeps of
  // a CP932 document's): each run stands before the character of `text` that starts at byte
  // `at` (or after the last one), in order. A CP932 file is searched for them as they are; in
  // a file of another encoding they match nothing.
  struct Bytes {
    std::size_t at = 0;
    std::string bytes;
  };
  std::vector<Bytes> bytes{};
};

struct Options {
  std::string folder;            // as the file system spells it
  std::string patterns = "*.*";  // see FilePatterns.h
  bool subfolders = true;
  int threads = 0;               // 0: one per processor, at most 8
  DecoderFor decoderFor;         // empty: every file is CP932
};

// One match: "path(line,column): text".
struct Hit {
  std::string path;  // the file system's bytes, the folder's followed by the names the walk met
  int line = 0;      // counted from 1; a line ends at CR LF, LF or CR
  int column = 0;    // counted from 1, in characters (a double-byte character is one)
  int length = 0;    // the match's length in characters
  std::string text;  // the line in CP932, without its break (its first kShownLineBytes bytes)
  // The text is UTF-8 instead: the line of a file decoded from another encoding, whose own
  // codes (FileDecoder.h) mean nothing beyond it.
  bool utf8 = false;
};

// Lines longer than this are shown cut (at a character boundary).
inline constexpr std::size_t kShownLineBytes = 1024;

// The result as the results list shows it, in UTF-8: "path(line,column): text", the path's
// bytes taken as UTF-8 (a byte that is none shows as U+FFFD) and the line's characters; the
// hit keeps the path's own bytes for opening the file.
std::string ResultLine(const Hit& hit);
// A path's bytes as the results list shows them.
std::string PathInUtf8(std::string_view path);

enum class SkipReason {
  Binary,        // a NUL byte in the first 64 KB of text
  Unreadable,    // could not be opened or read (a folder, too): `error` holds the errno value
  TooLarge,      // a line longer than 32 MB
  NotAFile,      // a FIFO, a device or a socket (never opened), or a link to one
  PatternLimit,  // the regular expression ran into a limit (Summary::limitMessage)
};

struct Skipped {
  std::string path;
  SkipReason reason = SkipReason::Unreadable;
  int error = 0;
};

// Why nothing was searched at all.
enum class QueryProblem { None, EmptyText, LineBreak, BadPattern };

struct Summary {
  QueryProblem problem = QueryProblem::None;
  std::string patternError;  // BadPattern: Oniguruma's message, CP932 text
  long long matches = 0;
  long long files = 0;             // files searched to their end
  long long filesWithMatches = 0;
  std::vector<Skipped> skipped;    // in walk order
  std::string limitMessage;        // the first PatternLimit's message
  bool cancelled = false;
  double seconds = 0;
};

// What keeps the query from being searched (None: nothing); for a bad pattern, Oniguruma's
// message (CP932 text) in *patternError.
QueryProblem ProblemOf(const Query& query, std::string* patternError = nullptr);

// Takes a batch of results; called from worker threads, never two calls at once.
using ResultSink = std::function<void(std::vector<Hit>&& batch)>;

// Runs the search to its end (or its stop) and returns what it did; the results go to `sink`.
Summary SearchFiles(const Query& query, const Options& options, const ResultSink& sink, std::stop_token stop = {});

}  // namespace zen::filesearch
