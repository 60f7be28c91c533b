// The byte format of a recovery journal: what a document with unsaved changes has done since
// it was last the same as its file (or, for a document never saved, since it was empty).
//
// A journal is a magic line naming the program ("<program> recovery journal 1") and then
// records, each a kind byte, a 32-bit length, the payload and a 32-bit checksum of kind and
// payload (little-endian throughout). The first record is the header; then come snapshots (the
// whole text) and edits (at a position, so many bytes removed and these bytes inserted). The
// text a journal stands for is its last snapshot, or its base when it has none, with every
// later edit applied. Records are only ever appended, so a journal cut short by a crash reads
// as far as its last whole record.
//
// A text read from a file in another encoding than CP932 holds codes of its own for what
// CP932 cannot (encoding/CodeTable.h): a codes record keeps its encoding, byte-order mark and
// table, written before the first edit and again before any edit once the table has grown;
// the last one counts. A journal without one is of a CP932 text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/encoding/CodeState.h"

namespace zen::recovery {

struct JournalHeader {
  std::string path;   // the document's file (file-system bytes), empty for one never saved
  std::string title;  // its title (CP932), for naming it when it is offered
  // The base: the file as it was when the document last matched it, by its identity (also
  // in a journal that starts with a snapshot, to tell the file again); none means the empty
  // text of a document never saved.
  bool hasFileBase = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtimeNanoseconds = 0;
  std::int64_t baseLength = 0;  // length of the base as the document held it (CR LF breaks)
  std::uint8_t lineBreakStyle = 0;  // zen::edit::LineBreakStyle of the document
  std::int64_t savedAtSeconds = 0;  // when the journal was begun
  friend bool operator==(const JournalHeader&, const JournalHeader&) = default;
};

struct JournalEdit {
  std::int64_t position = 0;
  std::int64_t removed = 0;
  std::string inserted;
  friend bool operator==(const JournalEdit&, const JournalEdit&) = default;
};

// The largest journal the program writes: a text holds a little under 2 GB (INT_MAX bytes),
// and a journal grown past twice its text and 1 MB is compacted into one snapshot at the
// next idle time. Anything larger is refused unread.
inline constexpr std::uint64_t kMaxJournalBytes = 2ull * 0x7FFFFFFF + (64ull << 20);

// The beginning of a journal file of the program: the magic line and the header.
std::string EncodeJournalStart(std::string_view programName, const JournalHeader& header);
std::string EncodeSnapshot(std::string_view text);
// A snapshot of a text held in pieces (a gap buffer's two halves) without a copy of it: the
// bytes that go before the pieces and after them. Written around the pieces in order, they
// are EncodeSnapshot of the pieces joined.
struct RecordFrame {
  std::string before;
  std::string after;
};
RecordFrame EncodeSnapshotAround(std::span<const std::string_view> pieces);
std::string EncodeEdit(std::int64_t position, std::int64_t removed, std::string_view inserted);

// The payload of a codes record, as EncodeCodeState writes it.
std::string EncodeCodes(std::string_view codes);

struct ParsedJournal {
  JournalHeader header;
  std::optional<std::string> snapshot;  // the last one
  std::vector<JournalEdit> edits;       // after the last snapshot
  std::string codes;                    // the last codes record's payload; empty for CP932
  bool complete = true;                 // false when it ended inside a record
};

// A document's encoding, byte-order mark and table of codes, and ISO-2022-JP's choice of
// escapes, as bytes for a codes record. The lines an ISO-2022-JP file wrote in a way of its
// own are not kept (they may be a copy of the file): a restored text writes them the usual way
// unless it was restored over the file it was read from, which still has them.
std::string EncodeCodeState(const encoding::CodeState& state);
// Nothing when the bytes are not such a record (then the journal is taken for broken).
std::optional<encoding::CodeState> DecodeCodeState(std::string_view bytes);

// Reads a journal of the program; nothing when it is not one (no magic line of the program's
// or no whole header).
std::optional<ParsedJournal> ReadJournal(std::string_view programName, std::string_view bytes);

// The text the journal stands for, from the base text (used when it has no snapshot);
// nothing when an edit does not fit the text it applies to.
std::optional<std::string> RecoveredText(const ParsedJournal& journal, std::string_view base);

}  // namespace zen::recovery
