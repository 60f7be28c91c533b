// Replace-all by regular expression: every match found in one pass, the new text built in
// another, straight into fresh storage that the document then takes over.
#include <cstring>

#include "TextDocument.h"
#include "TextLimit.h"

namespace zen::edit {

RegexReplacement TextDocument::ReplaceAll(const RegexMatcher& matcher, int from, std::string_view replacement,
                                          std::stop_token stop) {
  RegexReplacement done;
  const std::string_view text = Contiguous();
  const RegexResult found = matcher.FindAll(text, from, std::move(stop));
  done.stopped = found.stopped;
  done.cancelled = found.cancelled;
  if (found.matches.empty() || !done.stopped.empty() || done.cancelled) return done;

  long long size = static_cast<long long>(text.size());
  done.positions.reserve(found.matches.size());
  for (const RegexMatch& match : found.matches) {
    const std::string piece = ExpandReplacement(replacement, text, match);
    done.positions.push_back(match.Position());
    done.removedLengths.push_back(match.Length());
    done.insertedLengths.push_back(static_cast<int>(piece.size()));
    done.removed.append(text.substr(static_cast<std::size_t>(match.Position()), static_cast<std::size_t>(match.Length())));
    done.inserted += piece;
    size += static_cast<long long>(piece.size()) - match.Length();
    CheckTextLength(size);
  }

  const int capacity = static_cast<int>(size + GapVector<char>::SuggestedGap(size));
  LargeBuffer storage = GapVector<char>::Storage(capacity);
  char* w = GapVector<char>::Values(storage);
  std::size_t read = 0;
  std::size_t piece = 0;
  for (std::size_t i = 0; i < done.positions.size(); ++i) {
    const auto p = static_cast<std::size_t>(done.positions[i]);
    std::memcpy(w, text.data() + read, p - read);
    w += p - read;
    const auto length = static_cast<std::size_t>(done.insertedLengths[i]);
    std::memcpy(w, done.inserted.data() + piece, length);
    w += length;
    piece += length;
    read = p + static_cast<std::size_t>(done.removedLengths[i]);
  }
  std::memcpy(w, text.data() + read, text.size() - read);

  Batch batch(*this, nullptr);
  const int before = m_store.Length();
  m_store.Adopt(GapVector<char>::Adopt(std::move(storage), static_cast<int>(size)));
  MoveMarks(done);
  const int first = done.positions.front();
  const int lastEnd = done.positions.back() + done.removedLengths.back();
  done.change = TextChange{first, lastEnd - first, static_cast<int>(lastEnd + (size - before) - first)};
  if (!m_pending.envelope) m_pending.envelope.emplace(before);
  m_pending.envelope->Add(done.change);
  ++m_pending.changes;
  ++m_revision;
  m_modified = true;
  return done;
}

void TextDocument::MoveMarks(const RegexReplacement& pieces) {
  // Marks sit on breaks, which no match holds: each moves by the growth of the pieces that
  // end at or before it (an empty match just before a break inserts in front of it).
  long long growth = 0;
  std::size_t i = 0;
  for (BreakMark& mark : m_marks) {
    while (i < pieces.positions.size() && pieces.positions[i] + pieces.removedLengths[i] <= mark.position) {
      growth += pieces.insertedLengths[i] - pieces.removedLengths[i];
      ++i;
    }
    mark.position = static_cast<int>(mark.position + growth);
  }
}

}  // namespace zen::edit
