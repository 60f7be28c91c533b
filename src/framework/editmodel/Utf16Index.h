// A document's text as a screen reader reads it through the toolkit: Unicode counted in UTF-16
// code units, each character as encoding::UnicodeAt (ToUtf8) converts it with the document's
// table, so that a byte that is no character is one U+FFFD and a code standing for a character
// beyond U+FFFF is two units; each line break (CR LF) is one "\n".
//
// Beside the paragraph index it keeps the units before each paragraph, in a Partitioning as the
// byte starts are kept: the paragraph holding an offset is a binary search, and an edit moves
// every later start by one lazily applied step. So an offset far into a large text costs a walk
// along its own paragraph, never one from the text's start; and inside a paragraph the walk
// starts where the last one stopped when that lies before (the caret, asked for after each
// key). An edit counts the characters it touched and the one before (which a new byte may pair
// with), up to the first byte after them that cannot lead a double-byte character, where the
// old and the new text read alike again.
//
// Nothing is counted before the first question, so that a text no screen reader reads costs
// nothing. From then on the index follows the edits it is told of (Prepare before the bytes
// change, Apply after); the document it belongs to follows its revision (Follow), so that a
// change it was not told of (a load, a replace-all) makes it count afresh when asked next.
// It keeps the last edits in units too, for a window to announce what changed since it looked.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/encoding/CodeTable.h"
#include "Partitioning.h"
#include "TextChange.h"
#include "TextStore.h"

namespace zen::edit {

// What changed in units: [position, position + removed) of the old text is now [position,
// position + inserted).
struct Utf16Change {
  TextChange change;
  // What was removed, when the change was one edit of at most kKeptBytes around it.
  std::optional<std::u16string> removedText;
};

class Utf16Index {
 public:
  static constexpr int kKeptBytes = 64 * 1024;  // the most of a removed text kept to tell
  static constexpr std::size_t kKeptChanges = 64;

  explicit Utf16Index(const TextStore& store) : m_store(store) {}
  Utf16Index(const Utf16Index&) = delete;
  Utf16Index& operator=(const Utf16Index&) = delete;

  // The document's codes (null for a CP932 document): counted afresh when next asked.
  void SetTable(const encoding::CodeTable* table);
  // The text at this revision of the document: the counts (and the edits kept) are dropped
  // when they were for another.
  void Follow(long long revision);
  // The text changed in a way not counted: counted afresh when next asked.
  void Forget();
  bool Counting() const { return m_counting; }

  // Units in the whole text.
  int Length() const;
  // Units before pos (a position inside a character or a line break counts from its start).
  int OffsetOf(int pos) const;
  // The position of the character that holds the unit (the end of the text for its length;
  // the line break's CR for its "\n").
  int PositionOf(int offset) const;
  // The units [start, end), clamped to the text.
  std::u16string Text(int start, int end) const;

  // An edit about to be made: at pos, `removed` bytes give way to `inserted`.
  struct Edit {
    int paragraph = 0;
    int from = 0;       // where the characters read anew start (a boundary before pos)
    int fromUnits = 0;  // units from the paragraph's start to `from`
    int pos = 0;
    int removed = 0;
    int inserted = 0;
    int removedParagraphs = 0;
    int oldEnd = 0;        // where the old and the new text read alike again (in the old text)
    int oldUnits = 0;      // units of [from, oldEnd)
    int atPos = -1;        // units of [from, pos), -1 when pos was inside a character
    int atRemovedEnd = -1;  // units of [from, pos + removed), likewise
    std::optional<std::u16string> oldText;  // [from, oldEnd) when short
  };
  // Before the bytes change, at the revision the index follows: nothing when not counting.
  std::optional<Edit> Prepare(long long revision, int pos, int removed, std::string_view inserted) const;
  // After they changed; the document is at `revision` now.
  void Apply(const Edit& edit, long long revision);

  // What the edits after `revision` up to the one the index follows changed, as one change;
  // nothing when there were none, or when one of them was not counted.
  std::optional<Utf16Change> ChangesSince(long long revision) const;

  // Bytes read to count, since the index was made (for tests and benchmarks).
  long long BytesRead() const { return m_bytesRead; }

 private:
  struct Step {
    int bytes;
    int units;
  };
  struct Cursor {
    int pos;
    int units;  // from the paragraph's start
  };
  struct Zone {
    int units = 0;
    int atA = -1;
    int atB = -1;
    std::vector<int> starts;  // units from the zone's start to each paragraph starting in it
  };
  struct Record {
    long long revision = 0;
    int lengthBefore = 0;
    Utf16Change change;
  };

  void Count() const;
  Step StepAt(int pos) const;
  template <typename Fits>
  void Forward(Cursor& c, int end, Fits fits) const;
  Cursor WalkToPosition(int paragraph, int pos) const;
  Cursor WalkToUnits(int paragraph, int units) const;
  Zone Read(int from, int to, int a, int b) const;
  std::u16string Convert(int from, int to) const;

  const TextStore& m_store;
  const encoding::CodeTable* m_table = nullptr;
  mutable Partitioning m_units;  // units before each paragraph; its length is the text's
  mutable bool m_counting = false;
  long long m_revision = 0;
  // Where the last walks stopped (a paragraph and a boundary in it), the oldest replaced.
  struct Mark {
    int paragraph = -1;
    Cursor at{0, 0};
  };
  static constexpr std::size_t kMarks = 4;
  void Remember(int paragraph, Cursor at) const;
  void MoveMarks(const Edit& edit, int newParagraphs);
  mutable std::array<Mark, kMarks> m_marks;
  mutable std::size_t m_nextMark = 0;
  mutable long long m_bytesRead = 0;
  std::deque<Record> m_records;
};

}  // namespace zen::edit
