/*
 * Carries out the edits of a document and writes its text out. An edit first completes a text
 * still being read, opens a batch, changes the store, moves the break marks, widens the pending
 * envelope and raises the revision; the end of the outermost batch turns what was gathered into
 * one DocumentChange for the listeners. The position functions map old offsets to new ones, for
 * the marks here and for listeners. Saving runs the stored bytes through the break style and then
 * the encoder, in one stream or, for a large text, in stretches encoded side by side.
 */
#include "TextDocument.h"

#include <algorithm>
#include <cassert>

#include "Parallel.h"
#include "framework/encoding/Encode.h"

namespace {

// Texts at least this long in another encoding are encoded in parts of about this size.
constexpr int kSavedInParts = 16 << 20;
// A round encodes up to one such part per worker thread, and two rounds are held in memory at
// once.
constexpr int kSavePart = 1 << 20;

}  // namespace

namespace zen::edit {

int PositionAfterEdit(int pos, const TextChange& change) {
  // With 2 bytes at 4 becoming 5, position 4 stays, 5 falls to 4 and 6 moves to 9. The `<=` keeps
  // a position at an insertion point in front of the inserted text.
  if (pos <= change.position) return pos;
  if (pos >= change.position + change.removed) return pos + change.inserted - change.removed;
  return change.position;
}

int PositionAfterBulk(int pos, std::span<const int> positions, int oldLength, int newLength) {
  // Pieces wholly before pos move it; one that holds pos maps it into its new piece.
  const auto it = std::upper_bound(positions.begin(), positions.end(), pos);
  // k counts the pieces that start at or before pos, so the last of them is the only one that can
  // hold it.
  const long long k = it - positions.begin();
  if (k == 0) return pos;
  const long long delta = newLength - oldLength;
  const int p = positions[static_cast<std::size_t>(k - 1)];
  // Pieces at 2 and 10 growing from 3 to 5 bytes: 11 becomes 10 + 2 + 1 = 13, while 13, just past
  // the second piece, becomes 17. When pieces shrink, the min stops an offset at the end of its
  // new piece.
  if (pos < p + oldLength) return static_cast<int>(p + (k - 1) * delta + std::min(pos - p, newLength));
  return static_cast<int>(pos + k * delta);
}

int DocumentChange::Map(int pos) const {
  if (bulk) return PositionAfterBulk(pos, bulk->positions, bulk->oldLength, bulk->newLength);
  return PositionAfterEdit(pos, change);
}

void TextDocument::AddListener(TextListener* listener) {
  if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void TextDocument::RemoveListener(TextListener* listener) { std::erase(m_listeners, listener); }

TextDocument::Batch::Batch(TextDocument& document, const void* origin) : m_document(document) {
  Pending& pending = m_document.m_pending;
  // Nested batches only raise the depth, so the origin of the outermost one holds and the null
  // origin passed by the edits below does not replace it.
  if (pending.depth++ == 0) {
    pending.origin = origin;
    pending.envelope.reset();
    pending.loaded = false;
    pending.changes = 0;
    pending.bulkPositions.clear();
  }
}

TextDocument::Batch::~Batch() {
  if (--m_document.m_pending.depth == 0) m_document.Notify();
}

void TextDocument::Notify() {
  Pending& pending = m_pending;
  // Without an envelope nothing was changed, and a batch that did nothing stays silent.
  if (!pending.envelope || (pending.envelope->Empty() && !pending.loaded)) return;
  DocumentChange change;
  change.change = pending.envelope->Total();
  change.revision = m_revision;
  change.origin = pending.origin;
  change.loaded = pending.loaded;
  std::vector<int> positions;
  // The piece positions refer to the text before the bulk change, so they describe the batch only
  // when that was its sole change. Otherwise listeners get the envelope alone.
  if (pending.changes == 1 && !pending.bulkPositions.empty()) {
    // Moved into a local because change.bulk merely views them: a listener that edits opens a new
    // batch, which clears the pending positions. The view ends with this call.
    positions = std::move(pending.bulkPositions);
    change.bulk = DocumentChange::Bulk{positions, pending.bulkOld, pending.bulkNew};
  }
  pending.envelope.reset();
  pending.bulkPositions.clear();
  // A listener may leave (or another join) while the others are told.
  const std::vector<TextListener*> listeners = m_listeners;
  for (TextListener* listener : listeners) {
    // The copy keeps the loop valid while the list changes; this look at the live list skips a
    // listener that an earlier one removed.
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end()) {
      listener->OnTextChanged(*this, change);
    }
  }
}

void TextDocument::Replace(int pos, int length, std::string_view text) {
  // Done before the batch opens, so that a completing load is not gathered into this edit's own
  // batch.
  MakeWhole();
  Batch batch(*this, nullptr);
  if (length == 0 && text.empty()) return;
  const int before = m_store.Length();
  // Prepared while the store still has the old bytes, and applied below once the revision has
  // moved on.
  const std::optional<Utf16Index::Edit> counted = m_utf16.Prepare(m_revision, pos, length, text);
  try {
    m_store.Erase(pos, length);
    m_store.Insert(pos, text);
  } catch (...) {
    m_utf16.Forget();  // the bytes may have changed halfway
    throw;
  }
  MoveMarks(pos, length, static_cast<int>(text.size()));
  // The first change of a batch fixes the old length; later ones widen the same envelope.
  if (!m_pending.envelope) m_pending.envelope.emplace(before);
  m_pending.envelope->Add({pos, length, static_cast<int>(text.size())});
  ++m_pending.changes;
  ++m_revision;
  if (counted) m_utf16.Apply(*counted, m_revision);
  m_modified = true;
}

TextChange TextDocument::ReplaceBulk(std::span<const int> positions, int oldLength, std::string_view pieces,
                                     int newLength, bool repeated, std::vector<int>* newPositions) {
  assert(!positions.empty());
  MakeWhole();
  Batch batch(*this, nullptr);
  const int before = m_store.Length();
  // Entries already in newPositions are kept; the store fills in the new starts behind them.
  const std::size_t known = newPositions ? newPositions->size() : 0;
  std::vector<int> starts;
  if (newPositions) {
    newPositions->resize(known + positions.size());
  } else {
    starts.resize(positions.size());
  }
  const auto piece = [&](std::size_t i) {
    const auto length = static_cast<std::size_t>(newLength);
    return repeated ? pieces : pieces.substr(i * length, length);
  };
  m_store.ReplacePieces(positions, oldLength, newLength, piece, newPositions ? newPositions->data() + known : starts.data());
  MoveMarks(positions, oldLength, newLength);
  const long long count = static_cast<long long>(positions.size());
  const int first = positions.front();
  // Spans from the first piece to the end of the last. Pieces at 2 and 10 growing from 3 to 5
  // bytes give {2, 11, 15}; the 4 bytes of growth are 2 for each piece.
  const TextChange change{first, positions.back() + oldLength - first,
                          static_cast<int>(positions.back() + (count - 1) * (newLength - oldLength) + newLength - first)};
  if (!m_pending.envelope) m_pending.envelope.emplace(before);
  m_pending.envelope->Add(change);
  m_pending.bulkPositions.assign(positions.begin(), positions.end());
  m_pending.bulkOld = oldLength;
  m_pending.bulkNew = newLength;
  ++m_pending.changes;
  ++m_revision;
  m_modified = true;
  return change;
}

void TextDocument::Load(NormalizedText text) {
  // The completion itself comes through Load. MakeWhole empties m_complete before running it, so
  // that inner call does not start it again.
  MakeWhole();
  Batch batch(*this, nullptr);
  const int before = m_store.Length();
  m_store.Adopt(std::move(text.bytes), std::move(text.paragraphStarts), text.longestParagraph);
  m_style = text.style;
  m_marks = std::move(text.marks);
  m_modified = false;
  if (!m_pending.envelope) m_pending.envelope.emplace(before);
  m_pending.envelope->Add({0, before, m_store.Length()});
  m_pending.loaded = true;
  ++m_pending.changes;
  ++m_revision;
}

void TextDocument::SetText(std::string_view text) {
  // Load takes the style found in the text, so the old one is put back afterwards, which also
  // drops the marks just loaded.
  const LineBreakStyle style = m_style;
  Load(NormalizeFile(text));
  SetLineBreakStyle(style);
}

void TextDocument::MoveMarks(int pos, int removed, int inserted) {
  if (m_marks.empty()) return;
  const auto first = std::lower_bound(m_marks.begin(), m_marks.end(), pos,
                                      [](const BreakMark& m, int p) { return m.position < p; });
  auto last = first;
  while (last != m_marks.end() && last->position < pos + removed) ++last;
  // Marks are shifted before the erase, which invalidates `last`. Replacing 2 bytes at 4 by 1
  // turns marks 3, 5, 9 into 3, 8. A mark right at an insertion moves on with its break, unlike a
  // position in PositionAfterEdit.
  for (auto it = last; it != m_marks.end(); ++it) it->position += inserted - removed;
  m_marks.erase(first, last);
}

void TextDocument::MoveMarks(std::span<const int> positions, int oldLength, int newLength) {
  std::vector<BreakMark> kept;
  kept.reserve(m_marks.size());
  for (const BreakMark& mark : m_marks) {
    // A break inside a replaced piece went with it.
    const auto it = std::upper_bound(positions.begin(), positions.end(), mark.position);
    if (it != positions.begin() && mark.position < *(it - 1) + oldLength) continue;
    kept.push_back({PositionAfterBulk(mark.position, positions, oldLength, newLength), mark.kind});
  }
  m_marks = std::move(kept);
}

void TextDocument::SetEncoding(encoding::FileEncoding encoding, std::unique_ptr<encoding::CodeTable> codes) {
  std::unique_ptr<encoding::CodeState> state;
  if (encoding.kind != encoding::Encoding::Cp932) {
    state = std::make_unique<encoding::CodeState>();
    state->encoding = encoding;
    if (codes) state->table = std::move(*codes);
  }
  SetCodeState(std::move(state));
}

void TextDocument::SetCodeState(std::unique_ptr<encoding::CodeState> state) {
  MakeWhole();
  if (state && state->encoding.kind == encoding::Encoding::Cp932) state.reset();
  m_codes = std::move(state);
  // The index is given the new table's address, since the one it had belonged to the state just
  // replaced.
  m_utf16.SetTable(Codes());
}

std::size_t TextDocument::SaveIn(const encoding::CodeState* state, const ByteSink& sink) const {
  MakeWhole();
  if (state && m_store.Length() >= kSavedInParts && state->encoding.kind != encoding::Encoding::Iso2022Jp) {
    return SaveInParts(*state, sink);
  }
  return WriteRange(state, sink, 0, m_store.Length());
}

std::size_t TextDocument::WriteRange(const encoding::CodeState* state, const ByteSink& sink, int from, int to) const {
  const auto write = [&](const ByteSink& out) {
    StyledWriter writer(m_style, out, m_marks, from);
    const std::string_view front = m_store.Front();
    const auto begin = static_cast<std::size_t>(from);
    const auto end = static_cast<std::size_t>(to);
    // The store's text lies in two views around its gap. With 100 bytes in front, [80, 150) writes
    // 20 from the front and 50 from the back, while [120, 150) skips 20 of the back and writes 30.
    if (begin < front.size()) writer.Write(front.substr(begin, std::min(end, front.size()) - begin));
    if (end > front.size()) {
      const std::size_t at = std::max(begin, front.size()) - front.size();
      writer.Write(m_store.Back().substr(at, end - front.size() - at));
    }
  };
  if (!state) {
    write(sink);
    return 0;
  }
  // The breaks in their kinds first, then the characters in the file's encoding.
  encoding::Encoder encoder(*state, sink);
  write([&encoder](std::string_view piece) { encoder.Write(piece); });
  encoder.Finish();
  return encoder.Unencodable();
}

std::size_t TextDocument::SaveInParts(const encoding::CodeState& state, const ByteSink& sink) const {
  // Only the first stretch starts with the byte-order mark. (ISO-2022-JP, whose escapes run
  // on from line to line, is written in one stream.)
  encoding::CodeState unmarked = state;
  unmarked.encoding.bom = false;
  const int threads = Workers();
  const int length = m_store.Length();
  // Two batches of stretches: while one is encoded, the one before goes to the sink.
  struct Batch {
    std::vector<int> starts;
    std::vector<std::string> out;
    int Count() const { return static_cast<int>(starts.size()) - 1; }
  } batches[2];
  // One counter per part number, so parts running at the same time never add to the same one. A
  // round has at most `threads` parts.
  std::vector<std::size_t> lost(static_cast<std::size_t>(threads), 0);
  const auto encode = [&](const Batch& batch, std::string& bytes, std::size_t part) {
    bytes.clear();
    const int from = batch.starts[part];
    const ByteSink append = [&bytes](std::string_view piece) { bytes += piece; };
    lost[part] += WriteRange(from == 0 ? &state : &unmarked, append, from, batch.starts[part + 1]);
  };
  int pos = 0;
  // Round 0 encodes the first batch, round 1 encodes the second while the first is written, and so
  // on. The round that finds no text left still writes the batch before it, then stops.
  for (int b = 0;; ++b) {
    Batch& now = batches[b % 2];
    Batch& before = batches[(b + 1) % 2];
    // The next stretches, each ending at a character that no break's LF is.
    now.starts.assign(1, pos);
    for (int k = 1; k <= threads && now.starts.back() < length; ++k) {
      // Ends are measured from pos rather than from the previous end, so small adjustments do not
      // add up.
      int end = static_cast<int>(std::min<long long>(length, static_cast<long long>(pos) + static_cast<long long>(k) * kSavePart));
      end = m_store.CharStart(end);
      // Stepping over the LF keeps a CR LF pair in one stretch, where a single writer sees it
      // whole.
      if (m_store.InsideLineBreak(end)) ++end;
      if (end > now.starts.back()) now.starts.push_back(end);
    }
    now.out.resize(now.starts.size());
    const int count = now.Count();
    const bool writing = b > 0;
    if (count == 0 && !writing) break;
    // The writing on this thread (InParallel's last part), in order.
    InParallel(count + (writing ? 1 : 0), [&](int k) {
      if (k < count) {
        encode(now, now.out[static_cast<std::size_t>(k)], static_cast<std::size_t>(k));
        return;
      }
      for (int part = 0; part < before.Count(); ++part) sink(before.out[static_cast<std::size_t>(part)]);
    });
    if (count == 0) break;
    pos = now.starts.back();
  }
  std::size_t total = 0;
  for (const std::size_t n : lost) total += n;
  return total;
}

std::string TextDocument::SaveBytes() const {
  std::string out;
  out.reserve(static_cast<std::size_t>(m_store.Length()));
  Save([&out](std::string_view piece) { out += piece; });
  return out;
}

}  // namespace zen::edit
