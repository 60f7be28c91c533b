// A deliberately naive model of what the program's editing, Undo and Redo do to the texts of
// several windows on several documents: every text is a std::string and every operation is
// worked out on it from the start of the text; the special undo's record keeps the whole
// state before and after its operation, and each Undo keeps the whole state it started from.
// It follows the program's documented rules and shares none of its code.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace undomodel {

using Texts = std::vector<std::string>;  // one per document

// ---- The text operations, on plain ASCII with CR LF line ends ----

// Where each line starts (lines are the paragraphs: no word wrap).
inline std::vector<long> LineStarts(const std::string& t) {
  std::vector<long> starts{0};
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == '\r' && t[i + 1] == '\n') starts.push_back(static_cast<long>(i) + 2);
  }
  return starts;
}

inline long LineOf(const std::string& t, long pos) {
  const std::vector<long> starts = LineStarts(t);
  return static_cast<long>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
}

// The line's text without its line break.
inline std::string LineText(const std::string& t, long line) {
  const std::vector<long> starts = LineStarts(t);
  const long start = starts[static_cast<std::size_t>(line)];
  const long next = line + 1 < static_cast<long>(starts.size()) ? starts[static_cast<std::size_t>(line) + 1] - 2
                                                                 : static_cast<long>(t.size());
  return t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(next - start));
}

// A tab before every line of the block that is not empty; with `out`, one tab less before every
// line that starts with one. The block is the lines from the one holding `start` to the one
// holding the last selected character.
inline std::string Indent(std::string t, long start, long end, bool out) {
  const long first = LineOf(t, start);
  const long last = LineOf(t, end - 1);
  for (long line = last; line >= first; --line) {
    const long at = LineStarts(t)[static_cast<std::size_t>(line)];
    const std::string text = LineText(t, line);
    if (!out && !text.empty()) t.insert(static_cast<std::size_t>(at), "\t");
    if (out && !text.empty() && text[0] == '\t') t.erase(static_cast<std::size_t>(at), 1);
  }
  return t;
}

// Enter: a line break and the leading tabs and spaces of the caret's line, at the caret.
inline std::string AutoIndent(std::string t, long caret) {
  const std::string line = LineText(t, LineOf(t, caret));
  const std::string blanks = line.substr(0, line.find_first_not_of(" \t"));
  t.insert(static_cast<std::size_t>(caret), "\r\n" + blanks);
  return t;
}

inline bool SameLetters(const std::string& t, std::size_t at, const std::string& pattern, bool matchCase) {
  if (at + pattern.size() > t.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char a = t[at + i];
    const char b = pattern[i];
    if (matchCase ? a != b : std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b))) {
      return false;
    }
  }
  return true;
}

// Every occurrence from the start on, left to right; how many there were.
inline int ReplaceAll(std::string& t, const std::string& find, const std::string& replace, bool matchCase) {
  std::string out;
  int count = 0;
  for (std::size_t i = 0; i < t.size();) {
    if (!find.empty() && SameLetters(t, i, find, matchCase)) {
      out += replace;
      i += find.size();
      ++count;
    } else {
      out += t[i++];
    }
  }
  t = out;
  return count;
}

// ---- Undo and Redo ----

struct Selection {
  long start = 0;
  long end = 0;
  friend bool operator==(const Selection&, const Selection&) = default;
};

// The special undo's pending record: the operation's documents with their versions right after
// it, and the whole texts before and after it.
struct Record {
  int kind = 0;     // 0: none that can be taken back
  int window = -1;  // the window it was made in (kinds 1, 2, 3 and 5)
  std::vector<int> documents;
  std::vector<long long> versions;
  Texts before;
  Texts after;
  bool undone = false;  // a replace-all taken back: the next undo makes it again
};

// What one Undo took back.
struct Entry {
  int owner = -1;        // the window; -1: the undo of a replace-all, any window's
  bool control = false;  // the control's own undo
  std::vector<int> documents;
  std::vector<long long> versionsBefore;
  Texts before;
  Texts after;
  Record record;  // as it was before the Undo
  std::map<int, Selection> selections;  // of the windows on those documents, before the Undo
};

class Model {
 public:
  Texts texts;
  std::vector<int> documentOf;  // per window
  std::vector<long long> versions;  // per document: one more at every change
  Record record;
  std::vector<Entry> redo;    // the newest last
  std::vector<Entry> redone;  // entries made again, the newest last: an Undo right after is theirs again

  bool Shares(const std::vector<int>& a, const std::vector<int>& b) const {
    return std::any_of(a.begin(), a.end(), [&b](int d) { return std::find(b.begin(), b.end(), d) != b.end(); });
  }
  void Forget(std::vector<Entry>& list, const std::vector<int>& documents) {
    std::erase_if(list, [&](const Entry& e) { return Shares(e.documents, documents); });
  }

  // An edit (not an Undo or Redo) changed these documents: what could be made again on them is
  // forgotten.
  void Edited(const std::vector<int>& documents, const Texts& now) {
    for (int d : documents) ++versions[static_cast<std::size_t>(d)];
    texts = now;
    Forget(redo, documents);
    Forget(redone, documents);
  }
  // An operation that makes a record, after Edited.
  void Recorded(int kind, int window, std::vector<int> documents, const Texts& before) {
    record = Record{kind, window, documents, {}, before, texts, false};
    for (int d : documents) record.versions.push_back(versions[static_cast<std::size_t>(d)]);
  }
  void DropRecord() { record = Record{}; }

  bool RecordFits(int window) const {
    if (record.kind == 0 || record.documents.empty()) return false;
    if (record.kind != 4 && record.window != window) return false;
    for (std::size_t i = 0; i < record.documents.size(); ++i) {
      if (versions[static_cast<std::size_t>(record.documents[i])] != record.versions[i]) return false;
    }
    return true;
  }

  // The texts an Undo in `window` leaves when the record fits.
  Texts SpecialUndo() const {
    Texts t = texts;
    const Texts& from = record.kind == 4 && record.undone ? record.after : record.before;
    for (int d : record.documents) t[static_cast<std::size_t>(d)] = from[static_cast<std::size_t>(d)];
    return t;
  }

  // The texts the control's undo in `window` leaves when the window made Redo of that undo just
  // before (nothing else changed since); otherwise the control's undo is not modelled.
  std::optional<Texts> ControlUndoAfterRedo(int window) const {
    if (redone.empty() || !redone.back().control || redone.back().owner != window) return std::nullopt;
    Texts t = texts;
    for (int d : redone.back().documents) t[static_cast<std::size_t>(d)] = redone.back().after[static_cast<std::size_t>(d)];
    return t;
  }

  // An Undo in `window` changed `documents`, leaving `now`.
  void Undone(int window, bool spans, bool control, std::vector<int> documents, const Texts& now,
              std::map<int, Selection> selections) {
    Entry entry{spans ? -1 : window, control, documents, {}, texts, now, record, std::move(selections)};
    for (int d : documents) entry.versionsBefore.push_back(versions[static_cast<std::size_t>(d)]);
    // Windows other than this one lose what they could redo on these documents.
    std::erase_if(redo, [&](const Entry& e) { return e.owner != entry.owner && Shares(e.documents, documents); });
    // A special undo puts its text back as an edit of this window's control, which forgets what
    // the control's own undo had taken back there: that entry, and every older one on its
    // documents, which could come back only after it, can no longer be made again.
    if (!control) {
      std::vector<int> broken;
      for (std::size_t i = redo.size(); i-- > 0;) {
        const Entry& e = redo[i];
        if (!Shares(e.documents, documents) && !Shares(e.documents, broken)) continue;
        if (e.control || Shares(e.documents, broken)) {
          broken.insert(broken.end(), e.documents.begin(), e.documents.end());
          redo.erase(redo.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
    }
    if (!redone.empty() && redone.back().owner == entry.owner && redone.back().control == control &&
        redone.back().documents == documents) {
      redone.pop_back();
    } else {
      Forget(redone, documents);
    }
    redo.push_back(std::move(entry));
    for (int d : documents) ++versions[static_cast<std::size_t>(d)];
    texts = now;
    if (record.kind == 4 && !control) {
      record.undone = !record.undone;
      for (std::size_t i = 0; i < record.documents.size(); ++i) {
        record.versions[i] = versions[static_cast<std::size_t>(record.documents[i])];
      }
    } else {
      DropRecord();
    }
  }

  // The entry Redo in `window` makes again: the newest of the window or of a replace-all's undo
  // that no newer entry shares a document with.
  std::optional<std::size_t> Next(int window) const {
    std::vector<int> later;
    for (std::size_t i = redo.size(); i-- > 0;) {
      const Entry& e = redo[i];
      if (!Shares(e.documents, later) && (e.owner == window || e.owner == -1)) return i;
      later.insert(later.end(), e.documents.begin(), e.documents.end());
    }
    return std::nullopt;
  }

  void Redone(std::size_t index) {
    Entry entry = redo[index];
    redo.erase(redo.begin() + static_cast<std::ptrdiff_t>(index));
    record = entry.record;
    for (std::size_t i = 0; i < entry.documents.size(); ++i) {
      const int d = entry.documents[i];
      texts[static_cast<std::size_t>(d)] = entry.before[static_cast<std::size_t>(d)];
      ++versions[static_cast<std::size_t>(d)];
      // The record made on the text as it was then fits the same text now.
      for (std::size_t k = 0; k < record.documents.size(); ++k) {
        if (record.documents[k] == d && record.versions[k] == entry.versionsBefore[i]) {
          record.versions[k] = versions[static_cast<std::size_t>(d)];
        }
      }
    }
    redone.push_back(std::move(entry));
  }
};

}  // namespace undomodel
