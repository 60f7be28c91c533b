#include "Utf16Index.h"

#include <algorithm>

#include "framework/base/Cp932.h"
#include "framework/encoding/Unicode.h"

namespace zen::edit {
namespace {

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
    return;
  }
  c -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (c >> 10));
  out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

}  // namespace

void Utf16Index::SetTable(const encoding::CodeTable* table) {
  m_table = table;
  m_counting = false;
  m_records.clear();
}

void Utf16Index::Follow(long long revision) {
  if (revision == m_revision) return;
  Forget();
  m_revision = revision;
}

void Utf16Index::Forget() {
  m_revision = -1;
  m_counting = false;
  m_records.clear();
}

// ---- Counting ----

// One character at a boundary: a CR LF is one "\n"; a double-byte character is one unit
// unless it is a code of the table for a character beyond U+FFFF (a CP932 character never is).
Utf16Index::Step Utf16Index::StepAt(int pos) const {
  const int length = m_store.Length();
  const unsigned char b = m_store.At(pos);
  const bool hasNext = pos + 1 < length;
  if (b == '\r' && hasNext && m_store.At(pos + 1) == '\n') return {2, 1};
  if (cp932::IsLeadByte(b) && hasNext && cp932::IsTrailByte(m_store.At(pos + 1))) {
    if (!m_table) return {2, 1};
    const char pair[2] = {static_cast<char>(b), static_cast<char>(m_store.At(pos + 1))};
    return {2, encoding::UnicodeAt(std::string_view(pair, 2), 0, m_table).code > 0xFFFF ? 2 : 1};
  }
  return {1, 1};
}

void Utf16Index::Count() const {
  if (m_counting) return;
  const int count = m_store.ParagraphCount();
  PositionList starts;
  starts.reserve(static_cast<std::size_t>(count));
  int total = 0;
  for (int p = 0; p < count; ++p) {
    starts.push_back(total);
    const int end = m_store.ParagraphTextEnd(p);
    for (int pos = m_store.ParagraphStart(p); pos < end;) {
      const Step step = StepAt(pos);
      pos += step.bytes;
      total += step.units;
    }
    if (p + 1 < count) ++total;  // the line break
  }
  m_bytesRead += m_store.Length();
  m_units.Adopt(std::move(starts), total);
  m_marks.fill({});
  m_counting = true;
}

void Utf16Index::Remember(int paragraph, Cursor at) const {
  for (const Mark& mark : m_marks) {
    if (mark.paragraph == paragraph && mark.at.pos == at.pos) return;
  }
  m_marks[m_nextMark] = {paragraph, at};
  m_nextMark = (m_nextMark + 1) % kMarks;
}

// The marks follow an edit: those before it stay, those after it move with their paragraphs,
// those inside it go; the edit's own start is one.
void Utf16Index::MoveMarks(const Edit& edit, int newParagraphs) {
  const int oldLast = edit.paragraph + edit.removedParagraphs;
  for (Mark& mark : m_marks) {
    if (mark.paragraph > oldLast) {
      mark.paragraph += newParagraphs - edit.removedParagraphs;
      mark.at.pos += edit.inserted - edit.removed;
    } else if (mark.paragraph >= edit.paragraph && !(mark.paragraph == edit.paragraph && mark.at.pos <= edit.from)) {
      mark.paragraph = -1;
    }
  }
  Remember(edit.paragraph, {edit.from, edit.fromUnits});
}

// Walks forwards a character at a time while the next one `fits`, up to `end`.
template <typename Fits>
void Utf16Index::Forward(Cursor& c, int end, Fits fits) const {
  const int from = c.pos;
  while (c.pos < end) {
    const Step step = StepAt(c.pos);
    if (!fits(c, step)) break;
    c.pos += step.bytes;
    c.units += step.units;
  }
  m_bytesRead += c.pos - from;
}

// The boundary at or before pos in the paragraph (at most its text's end), walked from the
// paragraph's start or from the nearest mark: forwards from one before, or from the boundary
// up to one after, taking off what lies between.
Utf16Index::Cursor Utf16Index::WalkToPosition(int paragraph, int pos) const {
  pos = std::min(pos, m_store.ParagraphTextEnd(paragraph));
  Cursor c{m_store.ParagraphStart(paragraph), 0};
  std::optional<Cursor> after;
  for (const Mark& mark : m_marks) {
    if (mark.paragraph != paragraph) continue;
    if (mark.at.pos <= pos && mark.at.pos > c.pos) c = mark.at;
    if (mark.at.pos > pos && (!after || mark.at.pos < after->pos)) after = mark.at;
  }
  if (after && after->pos - pos < pos - c.pos) {
    const int boundary = m_store.CharStart(pos);
    c = {boundary, after->units - Read(boundary, after->pos, -1, -1).units};
  } else {
    Forward(c, pos, [pos](const Cursor& at, const Step& step) { return at.pos + step.bytes <= pos; });
  }
  Remember(paragraph, c);
  return c;
}

// The start of the character holding the unit `units` after the paragraph's start (its text's
// end for the line break's unit and beyond).
Utf16Index::Cursor Utf16Index::WalkToUnits(int paragraph, int units) const {
  Cursor c{m_store.ParagraphStart(paragraph), 0};
  for (const Mark& mark : m_marks) {
    if (mark.paragraph == paragraph && mark.at.units <= units && mark.at.pos > c.pos) c = mark.at;
  }
  Forward(c, m_store.ParagraphTextEnd(paragraph),
          [units](const Cursor& at, const Step& step) { return at.units + step.units <= units; });
  Remember(paragraph, c);
  return c;
}

// The characters of [from, to), boundaries both: their units, the units up to a and b where
// the walk lands on them, and where paragraphs start inside.
Utf16Index::Zone Utf16Index::Read(int from, int to, int a, int b) const {
  Zone zone;
  for (int pos = from;;) {
    if (pos == a) zone.atA = zone.units;
    if (pos == b) zone.atB = zone.units;
    if (pos >= to) break;
    const Step step = StepAt(pos);
    const bool lineBreak = step.bytes == 2 && m_store.At(pos) == '\r';
    pos += step.bytes;
    zone.units += step.units;
    if (lineBreak) zone.starts.push_back(zone.units);
  }
  m_bytesRead += to - from;
  return zone;
}

// The characters of [from, to) in UTF-16, each CR LF as "\n".
std::u16string Utf16Index::Convert(int from, int to) const {
  std::string scratch;
  const std::string_view bytes = m_store.View(from, to, scratch);
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += u'\n';
      i += 2;
      continue;
    }
    const encoding::UnicodeChar c = encoding::UnicodeAt(bytes, i, m_table);
    AppendUtf16(out, c.code);
    i += c.length;
  }
  return out;
}

// ---- Questions ----

int Utf16Index::Length() const {
  Count();
  return m_units.Length();
}

int Utf16Index::OffsetOf(int pos) const {
  Count();
  pos = std::clamp(pos, 0, m_store.Length());
  const int paragraph = m_store.ParagraphOf(pos);
  return m_units.StartOf(paragraph) + WalkToPosition(paragraph, pos).units;
}

int Utf16Index::PositionOf(int offset) const {
  Count();
  offset = std::clamp(offset, 0, m_units.Length());
  const int paragraph = m_units.PartitionOf(offset);
  return WalkToUnits(paragraph, offset - m_units.StartOf(paragraph)).pos;
}

std::u16string Utf16Index::Text(int start, int end) const {
  Count();
  start = std::clamp(start, 0, m_units.Length());
  end = std::clamp(end, start, m_units.Length());
  if (start == end) return {};
  const int from = PositionOf(start);
  const int skip = start - OffsetOf(from);  // 1 when start is the second half of a pair
  int to = PositionOf(end);
  if (OffsetOf(to) < end) to = m_store.NextChar(to);
  return Convert(from, to).substr(static_cast<std::size_t>(skip), static_cast<std::size_t>(end - start));
}

// ---- Edits ----

std::optional<Utf16Index::Edit> Utf16Index::Prepare(long long revision, int pos, int removed,
                                                    std::string_view inserted) const {
  if (!m_counting || revision != m_revision) return std::nullopt;
  Edit edit;
  edit.paragraph = m_store.ParagraphOf(pos);
  const int start = m_store.ParagraphStart(edit.paragraph);
  // The character before may be a lead byte alone that the new bytes give a trail.
  edit.from = pos > start ? m_store.CharStart(pos - 1) : start;
  edit.fromUnits = WalkToPosition(edit.paragraph, edit.from).units;
  edit.pos = pos;
  edit.removed = removed;
  edit.inserted = static_cast<int>(inserted.size());
  const int last = m_store.ParagraphOf(pos + removed);
  edit.removedParagraphs = last - edit.paragraph;
  // After the first byte that cannot lead a double-byte character, every reading of the
  // bytes is at a boundary; a paragraph's text end is one too.
  const int lastEnd = m_store.ParagraphTextEnd(last);
  int q = pos + removed;
  while (q < lastEnd && cp932::IsLeadByte(m_store.At(q))) ++q;
  edit.oldEnd = q < lastEnd ? q + 1 : lastEnd;
  const Zone zone = Read(edit.from, edit.oldEnd, pos, pos + removed);
  edit.oldUnits = zone.units;
  edit.atPos = zone.atA;
  edit.atRemovedEnd = zone.atB;
  if (edit.oldEnd - edit.from <= kKeptBytes) edit.oldText = Convert(edit.from, edit.oldEnd);
  return edit;
}

void Utf16Index::Apply(const Edit& edit, long long revision) {
  const int lengthBefore = m_units.Length();
  const int newEnd = edit.oldEnd - edit.removed + edit.inserted;
  const Zone zone = Read(edit.from, newEnd, edit.pos, edit.pos + edit.inserted);
  const int base = m_units.StartOf(edit.paragraph) + edit.fromUnits;
  m_units.RemoveRange(edit.paragraph + 1, edit.removedParagraphs);
  m_units.Shift(edit.paragraph, zone.units - edit.oldUnits);
  std::vector<int> starts = zone.starts;
  for (int& s : starts) s += base;
  m_units.InsertRange(edit.paragraph + 1, starts);
  MoveMarks(edit, static_cast<int>(starts.size()));
  m_revision = revision;

  // What changed, where the old and the new reading agree on the edit's ends: exactly the
  // edit's characters; else every character read anew.
  Record record{revision, lengthBefore, {}};
  const bool exact = edit.atPos >= 0 && edit.atRemovedEnd >= 0 && zone.atA >= 0 && zone.atB >= 0;
  if (exact) {
    record.change.change = {base + edit.atPos, edit.atRemovedEnd - edit.atPos, zone.atB - zone.atA};
    if (edit.oldText) {
      record.change.removedText = edit.oldText->substr(static_cast<std::size_t>(edit.atPos),
                                                       static_cast<std::size_t>(edit.atRemovedEnd - edit.atPos));
    }
  } else {
    record.change.change = {base, edit.oldUnits, zone.units};
    record.change.removedText = edit.oldText;
  }
  // Only the newest edit's text can be told (an older one is told together with later ones).
  if (!m_records.empty()) m_records.back().change.removedText.reset();
  m_records.push_back(std::move(record));
  if (m_records.size() > kKeptChanges) m_records.pop_front();
}

std::optional<Utf16Change> Utf16Index::ChangesSince(long long revision) const {
  // The records are one per revision, in order, up to the one the index follows.
  const long long count = m_revision - revision;
  if (count <= 0 || count > static_cast<long long>(m_records.size())) return std::nullopt;
  const auto begin = m_records.end() - static_cast<std::ptrdiff_t>(count);
  if (begin->revision != revision + 1 || m_records.back().revision != m_revision) return std::nullopt;
  if (count == 1) return begin->change;
  ChangeEnvelope envelope(begin->lengthBefore);
  for (auto it = begin; it != m_records.end(); ++it) envelope.Add(it->change.change);
  return Utf16Change{envelope.Total(), std::nullopt};
}

}  // namespace zen::edit
