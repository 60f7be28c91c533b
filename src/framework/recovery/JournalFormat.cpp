/*
 * Turns journal headers, snapshots, edits and code tables into bytes and back. Writing goes
 * through PutInt and PutBytes into a payload, which FrameAround surrounds with kind, length and
 * checksum. Reading goes through Reader, whose failure flag sticks, so decoders read a run of
 * fields and test the outcome once. ReadJournal checks and sorts the records, and RecoveredText
 * then replays the edits over the snapshot or base. Each encoder and its decoder must name the
 * same fields in the same order and widths, since nothing in the bytes marks a field.
 */
#include "framework/recovery/JournalFormat.h"

#include <cstring>

namespace zen::recovery {

namespace {

// These bytes are stored in journals: changing one makes journals already on disk unreadable.
constexpr char kHeader = 'H';
constexpr char kSnapshot = 'S';
constexpr char kEdit = 'E';
constexpr char kCodes = 'C';

std::string Magic(std::string_view programName) { return std::string(programName) + " recovery journal 1\n"; }

// FNV-1a: enough to tell a record torn by a crash from a whole one.
std::uint32_t Checksum(char kind, std::span<const std::string_view> payload) {
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
  mix(static_cast<unsigned char>(kind));
  // Piece boundaries leave no trace in the hash, so a text hashed in two halves matches the same
  // text hashed whole, as ReadJournal does.
  for (const std::string_view piece : payload) {
    for (const char c : piece) mix(static_cast<unsigned char>(c));
  }
  return hash;
}
std::uint32_t Checksum(char kind, std::string_view payload) { return Checksum(kind, std::span(&payload, 1)); }

// Appends the low bytes of value, lowest first: 0x0102 in 4 bytes becomes 02 01 00 00. Higher
// bytes are dropped silently, so a length written in 4 bytes must be below 2^32.
void PutInt(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutInt(out, bytes.size(), 4);
  out += bytes;
}

// What goes around a record's payload, given in pieces: the kind and length, the checksum.
RecordFrame FrameAround(char kind, std::span<const std::string_view> payload) {
  std::size_t size = 0;
  for (const std::string_view piece : payload) size += piece.size();
  RecordFrame frame;
  frame.before += kind;
  PutInt(frame.before, size, 4);
  PutInt(frame.after, Checksum(kind, payload), 4);
  return frame;
}

// An edit at 5 removing 2 and inserting "abc" has a payload of 8 + 8 + 3 = 19 bytes, so its record
// takes 1 + 4 + 19 + 4 = 28.
std::string Record(char kind, std::string_view payload) {
  const RecordFrame frame = FrameAround(kind, std::span(&payload, 1));
  std::string out;
  out.reserve(frame.before.size() + payload.size() + frame.after.size());
  out += frame.before;
  out += payload;
  out += frame.after;
  return out;
}

// Reads little-endian fields from a payload; any read past its end fails the whole.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
  bool Int(std::uint64_t& value, int bytes) {
    // A failed read consumes nothing and leaves value as it was. A later, narrower read may still
    // succeed, but m_ok stays false, so Ok and Done still report the failure.
    if (m_bytes.size() < static_cast<std::size_t>(bytes)) return m_ok = false;
    value = 0;
    // The cast through unsigned char keeps a byte such as 0xFF from being sign-extended over the
    // higher bytes.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[i])) << (8 * i);
    m_bytes.remove_prefix(static_cast<std::size_t>(bytes));
    return true;
  }
  bool Signed(std::int64_t& value) {
    std::uint64_t raw = 0;
    if (!Int(raw, 8)) return false;
    // Undoes the cast to unsigned made when writing: -1 is stored as eight FF bytes and comes back
    // as -1.
    value = static_cast<std::int64_t>(raw);
    return true;
  }
  bool Bytes(std::string& value) {
    std::uint64_t length = 0;
    if (!Int(length, 4) || length > m_bytes.size()) return m_ok = false;
    value.assign(m_bytes.substr(0, static_cast<std::size_t>(length)));
    m_bytes.remove_prefix(static_cast<std::size_t>(length));
    return true;
  }
  std::string_view Rest() const { return m_bytes; }
  bool Ok() const { return m_ok; }
  // Stricter than Ok: bytes left over also count as failure, for payloads whose fields must fill
  // them exactly.
  bool Done() const { return m_ok && m_bytes.empty(); }

 private:
  std::string_view m_bytes;
  bool m_ok = true;
};

std::optional<JournalHeader> DecodeHeader(std::string_view payload) {
  Reader in(payload);
  JournalHeader h;
  std::uint64_t flag = 0, style = 0;
  in.Bytes(h.path);
  in.Bytes(h.title);
  in.Int(flag, 1);
  in.Int(h.device, 8);
  in.Int(h.inode, 8);
  in.Signed(h.size);
  in.Signed(h.mtimeNanoseconds);
  in.Signed(h.baseLength);
  in.Int(style, 1);
  in.Signed(h.savedAtSeconds);
  // The results of the single reads are ignored above because Done covers them all. The ranges are
  // checked before flag and style are narrowed into the header.
  if (!in.Done() || flag > 1 || style > 2 || h.baseLength < 0) return std::nullopt;
  h.hasFileBase = flag == 1;
  h.lineBreakStyle = static_cast<std::uint8_t>(style);
  return h;
}

std::optional<JournalEdit> DecodeEdit(std::string_view payload) {
  Reader in(payload);
  JournalEdit e;
  in.Signed(e.position);
  in.Signed(e.removed);
  if (!in.Ok() || e.position < 0 || e.removed < 0) return std::nullopt;
  // The inserted text has no length of its own: it is whatever follows the two numbers, and empty
  // for a pure deletion.
  e.inserted.assign(in.Rest());
  return e;
}

}  // namespace

std::string EncodeJournalStart(std::string_view programName, const JournalHeader& h) {
  std::string payload;
  PutBytes(payload, h.path);
  PutBytes(payload, h.title);
  PutInt(payload, h.hasFileBase ? 1 : 0, 1);
  PutInt(payload, h.device, 8);
  PutInt(payload, h.inode, 8);
  PutInt(payload, static_cast<std::uint64_t>(h.size), 8);
  PutInt(payload, static_cast<std::uint64_t>(h.mtimeNanoseconds), 8);
  PutInt(payload, static_cast<std::uint64_t>(h.baseLength), 8);
  PutInt(payload, h.lineBreakStyle, 1);
  PutInt(payload, static_cast<std::uint64_t>(h.savedAtSeconds), 8);
  return Magic(programName) + Record(kHeader, payload);
}

std::string EncodeSnapshot(std::string_view text) { return Record(kSnapshot, text); }

// The pieces are only read for their sizes and checksum; the caller writes them between the two
// parts, unchanged and in the same order.
RecordFrame EncodeSnapshotAround(std::span<const std::string_view> pieces) { return FrameAround(kSnapshot, pieces); }

std::string EncodeEdit(std::int64_t position, std::int64_t removed, std::string_view inserted) {
  std::string payload;
  PutInt(payload, static_cast<std::uint64_t>(position), 8);
  PutInt(payload, static_cast<std::uint64_t>(removed), 8);
  payload += inserted;
  return Record(kEdit, payload);
}

std::optional<ParsedJournal> ReadJournal(std::string_view programName, std::string_view bytes) {
  const std::string magic = Magic(programName);
  if (!bytes.starts_with(magic)) return std::nullopt;
  bytes.remove_prefix(magic.size());
  ParsedJournal journal;
  bool first = true;
  while (!bytes.empty()) {
    Reader in(bytes);
    std::uint64_t kind = 0, length = 0, checksum = 0;
    // length came from 4 bytes but is held in 64 bits, so adding the checksum's 4 cannot wrap.
    // Passing this test also guarantees that the substr calls and the checksum read below stay in
    // range.
    if (!in.Int(kind, 1) || !in.Int(length, 4) || length + 4 > in.Rest().size()) {
      journal.complete = false;
      break;
    }
    const std::string_view payload = in.Rest().substr(0, static_cast<std::size_t>(length));
    Reader tail(in.Rest().substr(static_cast<std::size_t>(length)));
    tail.Int(checksum, 4);
    if (checksum != Checksum(static_cast<char>(kind), payload)) {
      journal.complete = false;
      break;
    }
    bytes = tail.Rest();
    if (first) {
      // The first record must be a header that decodes; otherwise the whole journal is refused,
      // not merely marked incomplete.
      const std::optional<JournalHeader> header = kind == kHeader ? DecodeHeader(payload) : std::nullopt;
      if (!header) return std::nullopt;
      journal.header = *header;
      first = false;
    } else if (kind == kCodes) {
      journal.codes.assign(payload);
    } else if (kind == kSnapshot) {
      journal.snapshot.emplace(payload);
      // Earlier edits are already part of the snapshot's text, so replaying them would apply them
      // twice. The codes are kept, as a snapshot does not replace them.
      journal.edits.clear();
    } else if (const std::optional<JournalEdit> edit = kind == kEdit ? DecodeEdit(payload) : std::nullopt) {
      journal.edits.push_back(*edit);
    } else {
      // A second header and an edit that does not decode end up here too. What was read before
      // stays in the result.
      journal.complete = false;  // a whole record of a kind this reader does not know
      break;
    }
  }
  // Nothing followed the magic line, or the first record was torn.
  if (first) return std::nullopt;
  return journal;
}

std::string EncodeCodes(std::string_view codes) { return Record(kCodes, codes); }

std::string EncodeCodeState(const encoding::CodeState& state) {
  std::string out;
  PutInt(out, static_cast<std::uint64_t>(state.encoding.kind), 1);
  PutInt(out, state.encoding.bom ? 1 : 0, 1);
  PutBytes(out, state.jis.kanjiEscape);
  PutBytes(out, state.jis.romanEscape);
  const std::vector<encoding::CodeTable::Entry>& entries = state.table.Entries();
  PutInt(out, entries.size(), 4);
  for (const encoding::CodeTable::Entry& entry : entries) {
    PutInt(out, entry.character, 4);
    PutInt(out, static_cast<std::uint64_t>(entry.mode), 1);
    PutBytes(out, entry.raw);
  }
  return out;
}

std::optional<encoding::CodeState> DecodeCodeState(std::string_view bytes) {
  Reader in(bytes);
  std::uint64_t kind = 0, bom = 0, count = 0;
  encoding::CodeState state;
  in.Int(kind, 1);
  in.Int(bom, 1);
  in.Bytes(state.jis.kanjiEscape);
  in.Bytes(state.jis.romanEscape);
  in.Int(count, 4);
  // kind and count come from the bytes, so they are bounded before the cast to the enumeration and
  // before the loop.
  if (!in.Ok() || kind > static_cast<std::uint64_t>(encoding::Encoding::Iso2022Jp) || bom > 1 ||
      count > encoding::CodeTable::kCapacity) {
    return std::nullopt;
  }
  state.encoding = {static_cast<encoding::Encoding>(kind), bom == 1};
  for (std::uint64_t k = 0; k < count; ++k) {
    std::uint64_t character = 0, mode = 0;
    std::string raw;
    in.Int(character, 4);
    in.Int(mode, 1);
    in.Bytes(raw);
    if (!in.Ok()) return std::nullopt;
    // Entries come back in their order, so each gets the code it had.
    const auto code = raw.empty() ? state.table.CodeFor(static_cast<char32_t>(character))
                                  : state.table.CodeForRaw(raw, static_cast<int>(mode));
    // Each entry must add exactly one to the table. One that gets an existing code, such as a
    // duplicate, leaves Size at k and is refused, since the codes after it would shift.
    if (!code || state.table.Size() != k + 1) return std::nullopt;
  }
  if (!in.Done()) return std::nullopt;
  return state;
}

// Each edit's position refers to the text left by the edits before it, so order matters. With base
// "hello", an edit at 1 removing 3 and inserting "ipp" gives "hippo".
std::optional<std::string> RecoveredText(const ParsedJournal& journal, std::string_view base) {
  std::string text(journal.snapshot ? std::string_view(*journal.snapshot) : base);
  for (const JournalEdit& e : journal.edits) {
    const auto size = static_cast<std::int64_t>(text.size());
    // Compared by subtraction so that huge values cannot overflow a sum; DecodeEdit has already
    // refused negative ones. For 5 bytes of text, position 4 with 2 removed fails, as 2 > 5 - 4.
    if (e.position > size || e.removed > size - e.position) return std::nullopt;
    text.replace(static_cast<std::size_t>(e.position), static_cast<std::size_t>(e.removed), e.inserted);
  }
  return text;
}

}  // namespace zen::recovery
