// The text of one document, shared by every editor (window) on it: the CP932 bytes with
// their paragraph index (TextStore), the break style to write back, the modified flag and a
// revision number, and the file's encoding with the document's own codes for what CP932
// cannot hold (a CP932 document has none). Editors change it through Replace, ReplaceBulk and
// Load, each operation inside a Batch; when the outermost batch ends, every listener is told
// once what it changed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/encoding/CodeState.h"
#include "framework/encoding/CodeTable.h"
#include "framework/encoding/Encoding.h"
#include "LineEnds.h"
#include "RegexSearch.h"
#include "Search.h"
#include "TextChange.h"
#include "TextStore.h"
#include "Utf16Index.h"

namespace zen::edit {

class TextDocument;

// What one batch did to the text: [position, position + removed) of the old text is now
// [position, position + inserted). A replace-all also tells where its pieces were, so that
// positions can follow it exactly instead of falling to the change's start.
struct DocumentChange {
  TextChange change;
  long long revision = 0;       // the document's revision after the change
  const void* origin = nullptr;  // who made it (an editor), or null
  bool loaded = false;           // the whole text was replaced by a load (undo, formats go)
  struct Bulk {
    std::span<const int> positions;  // in the old text, sorted
    int oldLength = 0;
    int newLength = 0;
  };
  std::optional<Bulk> bulk;

  // Where a position of the old text lies in the new one: before the change (or at an
  // insertion point) it stays, after it it moves by the growth, inside it it goes to the
  // change's start; inside a replace-all it keeps its place in its piece.
  int Map(int pos) const;
};

// Where a position lies after one edit, as DocumentChange::Map without pieces.
int PositionAfterEdit(int pos, const TextChange& change);
// Where a position lies after pieces of oldLength bytes at `positions` became newLength long.
int PositionAfterBulk(int pos, std::span<const int> positions, int oldLength, int newLength);

// Pieces of lengths of their own replaced in one pass (a replace-all by regular expression):
// at each of `positions` (ascending, in the old text) oldLengths[i] bytes became newLengths[i]
// bytes. Map says where a position of the old text lies in the new one, as PositionAfterBulk
// does for pieces of one length. The spans must outlive the map.
class PieceMap {
 public:
  PieceMap(std::span<const int> positions, std::span<const int> oldLengths, std::span<const int> newLengths);
  int Map(int pos) const;
  // Where the i-th piece starts in the new text.
  int NewPosition(std::size_t i) const { return static_cast<int>(m_positions[i] + m_growth[i]); }
  // How much longer the text became.
  long long Growth() const { return m_growth.back(); }

 private:
  std::span<const int> m_positions;
  std::span<const int> m_old;
  std::span<const int> m_new;
  std::vector<long long> m_growth;  // how much the pieces before each one grew
};

// What a replace-all by regular expression did: at each of `positions` (in the old text,
// ascending) a match gave way to its replacement; the matched texts and the replacements are
// kept one after the other, with their lengths. When the search stopped (a limit of the
// pattern, or a cancel), nothing was replaced and `stopped` or `cancelled` says why.
struct RegexReplacement {
  std::vector<int> positions;
  std::vector<int> removedLengths;
  std::vector<int> insertedLengths;
  std::string removed;
  std::string inserted;
  TextChange change;  // the whole change, as the listeners were told it
  std::string stopped;
  bool cancelled = false;

  int Count() const { return static_cast<int>(positions.size()); }
};

// The pieces of a replace-all of the matches found in `text` (ascending): each match's text and
// the replacement expanded for it (ExpandReplacement), the change and the rest left empty.
// Throws TextTooLarge when the new text would be longer than a text can be.
RegexReplacement RegexPieces(std::span<const RegexMatch> matches, std::string_view text, std::string_view replacement);

class TextListener {
 public:
  virtual ~TextListener() = default;
  // After the document is consistent again; the new bytes can be read from it.
  virtual void OnTextChanged(const TextDocument& document, const DocumentChange& change) = 0;
};

class TextDocument {
 public:
  TextDocument() = default;
  TextDocument(const TextDocument&) = delete;
  TextDocument& operator=(const TextDocument&) = delete;

  // The bytes and paragraphs held now: while a text is still being read (AwaitWhole), its
  // first part, which is what the screen may show of it.
  const TextStore& Store() const { return m_store; }
  int Length() const { return m_store.Length(); }
  std::string Text() const {
    MakeWhole();
    return m_store.Text(0, m_store.Length());
  }
  // The whole text as one view (moves the gap to the end), valid until the next change.
  std::string_view Contiguous() {
    MakeWhole();
    return m_store.Contiguous();
  }

  // --- A text still being read (TextReading.h) ---
  // The text holds the first part of a file whose whole is still being read: `complete`
  // puts the whole in (through Load). It runs once, before anything changes the text
  // (Replace, ReplaceBulk, Load, ReplaceAll, the break style, the codes) or reads it whole
  // (Text, Contiguous, searching, saving, the UTF-16 count, the break style and marks, the
  // codes to add to), or when MakeWhole is called.
  void AwaitWhole(std::function<void()> complete) { m_complete = std::move(complete); }
  bool IsWhole() const { return !m_complete; }
  void MakeWhole() const {
    if (m_complete) std::exchange(m_complete, nullptr)();
  }

  LineBreakStyle GetLineBreakStyle() const {
    MakeWhole();
    return m_style;
  }
  // New breaks are written in this style; the marked breaks of other kinds are forgotten.
  void SetLineBreakStyle(LineBreakStyle style) {
    MakeWhole();
    m_style = style;
    m_marks.clear();
  }
  // The breaks kept in a kind of their own (see LineEnds.h), following every edit.
  const std::vector<BreakMark>& BreakMarks() const {
    MakeWhole();
    return m_marks;
  }
  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  long long Revision() const { return m_revision; }

  // The encoding the file is written in, and the codes this document gives what CP932 cannot
  // hold (encoding/CodeTable.h): null for a CP932 document. Text leaves and enters the
  // document through them (encoding/Unicode.h); a code means something in this document only.
  encoding::FileEncoding GetFileEncoding() const { return m_codes ? m_codes->encoding : encoding::FileEncoding{}; }
  const encoding::CodeTable* Codes() const { return m_codes ? &m_codes->table : nullptr; }
  encoding::CodeTable* Codes() {
    MakeWhole();
    return m_codes ? &m_codes->table : nullptr;
  }
  // Another encoding (with an empty table when none is given); CP932 drops the table.
  void SetEncoding(encoding::FileEncoding encoding, std::unique_ptr<encoding::CodeTable> codes);
  // Everything writing the text back in its encoding needs (the table, and ISO-2022-JP's way
  // with its escapes), as decoding the file gave it: null for a CP932 document. Set before
  // the text it goes with is loaded, so that listeners read the new text with its codes.
  const encoding::CodeState* GetCodeState() const {
    MakeWhole();
    return m_codes.get();
  }
  void SetCodeState(std::unique_ptr<encoding::CodeState> state);
  // UTF-8 and UTF-16: whether the file starts with a byte-order mark.
  void SetByteOrderMark(bool bom) {
    MakeWhole();
    if (m_codes) m_codes->encoding.bom = bom;
  }

  // The text in UTF-16 code units through the codes, as a screen reader reads it
  // (Utf16Index.h): counted at the first question, then kept along with the edits.
  const Utf16Index& Utf16() const {
    MakeWhole();
    m_utf16.Follow(m_revision);
    return m_utf16;
  }

  // Listeners are not owned and must leave before they die.
  void AddListener(TextListener* listener);
  void RemoveListener(TextListener* listener);

  // Groups changes into one notification, told when the outermost batch ends.
  class Batch {
   public:
    Batch(TextDocument& document, const void* origin);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    TextDocument& m_document;
  };

  // --- Changes (each its own batch unless one is open; the text keeps the line-break
  // invariant of TextStore) ---
  // The bytes [pos, pos + length) give way to text (already normalised); the text counts as
  // modified.
  void Replace(int pos, int length, std::string_view text);
  // A replace-all: at each of `positions` (sorted, in the old text, not overlapping) oldLength
  // bytes give way to a piece of newLength bytes (already normalised), the one piece at every
  // place (`repeated`) or the i-th newLength bytes of `pieces`. The text changes where it
  // lies, so that no second copy of a large text is made. `newPositions`, when given, has
  // where each piece now starts appended. Returns the whole change.
  TextChange ReplaceBulk(std::span<const int> positions, int oldLength, std::string_view pieces, int newLength,
                         bool repeated, std::vector<int>* newPositions = nullptr);
  // At each of `positions` (ascending, not overlapping) oldLengths[i] bytes give way to the
  // i-th piece of `pieces` (newLengths[i] bytes, already normalised), the new text built in
  // one pass. Returns the whole change.
  TextChange ReplacePieces(std::span<const int> positions, std::span<const int> oldLengths, std::string_view pieces,
                           std::span<const int> newLengths);
  // Replaces the whole text with a loaded one, its break style and a clear modified flag.
  void Load(NormalizedText text);
  // The same, keeping the break style (text put in by a program, not a file).
  void SetText(std::string_view text);

  // --- Search (Search.h): over the whole text, one forward pass ---
  int Find(const Matcher& matcher, int from) { return matcher.FindNext(Contiguous(), from); }
  std::vector<int> FindAll(const Matcher& matcher, int from) { return matcher.FindAll(Contiguous(), from); }

  // --- Regular expressions (RegexSearch.h), a paragraph at a time ---
  RegexResult Find(const RegexMatcher& matcher, int from, std::stop_token stop = {}) {
    return matcher.FindNext(Contiguous(), from, std::move(stop));
  }
  RegexResult FindAll(const RegexMatcher& matcher, int from, std::stop_token stop = {}) {
    return matcher.FindAll(Contiguous(), from, std::move(stop));
  }
  // Replaces every match from `from` on with the replacement (already normalised) expanded
  // for it (\0 to \9, see ExpandReplacement), building the new text in one forward pass: one
  // change for the listeners. Making it one undo step is the caller's part.
  RegexReplacement ReplaceAll(const RegexMatcher& matcher, int from, std::string_view replacement,
                              std::stop_token stop = {});

  // --- Files ---
  // Writes the text in the remembered break style straight from the buffer, encoded back into
  // the file's encoding; returns how many characters that encoding could not hold and were
  // written as "?" (none in CP932 and, as long as the table holds them, in UTF-8 and UTF-16).
  std::size_t Save(const ByteSink& sink) const { return SaveIn(m_codes.get(), sink); }
  // The same in the encoding of `state` (its table standing for this text's codes); null
  // writes the CP932 bytes as they are.
  std::size_t SaveIn(const encoding::CodeState* state, const ByteSink& sink) const;
  std::string SaveBytes() const;

 private:
  void Notify();
  // A large text in another encoding: encoded a few stretches at a time, each on a thread of
  // its own, and handed to the sink in order.
  std::size_t SaveInParts(const encoding::CodeState& state, const ByteSink& sink) const;
  // The bytes [from, to) in the break style to the sink, encoded in the encoding of `state`
  // (null: as they are); returns how many characters were written as "?".
  std::size_t WriteRange(const encoding::CodeState* state, const ByteSink& sink, int from, int to) const;
  // The marks follow an edit: those of removed breaks go, those after it move.
  void MoveMarks(int pos, int removed, int inserted);
  void MoveMarks(std::span<const int> positions, int oldLength, int newLength);
  // The same for pieces of lengths of their own.
  void MoveMarks(const PieceMap& map, std::span<const int> positions, std::span<const int> oldLengths);

  TextStore m_store;
  mutable Utf16Index m_utf16{m_store};
  LineBreakStyle m_style = LineBreakStyle::CrLf;
  std::vector<BreakMark> m_marks;
  bool m_modified = false;
  long long m_revision = 0;
  std::unique_ptr<encoding::CodeState> m_codes;
  std::vector<TextListener*> m_listeners;
  mutable std::function<void()> m_complete;  // while the whole text is still being read

  // The batch being gathered.
  struct Pending {
    int depth = 0;
    const void* origin = nullptr;
    std::optional<ChangeEnvelope> envelope;
    bool loaded = false;
    int changes = 0;
    std::vector<int> bulkPositions;
    int bulkOld = 0;
    int bulkNew = 0;
  } m_pending;
};

}  // namespace zen::edit
