// The recovery journal reader on arbitrary bytes: it never fails or reads outside its input,
// a journal it accepts says the same when written again record by record, and a journal cut
// anywhere reads as a prefix of the whole: its edits are the first ones of the whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/recovery/JournalFormat.h"

namespace {

using zen::recovery::ParsedJournal;

constexpr std::string_view kProgram = "Zendrile";

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "recovery journal: %s\n", what);
  std::abort();
}

std::string Written(const ParsedJournal& journal) {
  std::string bytes = zen::recovery::EncodeJournalStart(kProgram, journal.header);
  if (journal.snapshot) bytes += zen::recovery::EncodeSnapshot(*journal.snapshot);
  for (const auto& e : journal.edits) bytes += zen::recovery::EncodeEdit(e.position, e.removed, e.inserted);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto journal = zen::recovery::ReadJournal(kProgram, bytes);
  if (!journal) return 0;
  // Applying it to a base never fails other than by saying so.
  const auto text = zen::recovery::RecoveredText(*journal, bytes.substr(0, 64));
  // Every byte of it comes from the base or from the journal's own records.
  if (text) Require(text->size() <= 64 + size, "text from nowhere");

  const std::string again = Written(*journal);
  const auto reread = zen::recovery::ReadJournal(kProgram, again);
  Require(reread.has_value(), "a written journal does not read");
  Require(reread->header == journal->header, "header changed");
  Require(reread->snapshot == journal->snapshot, "snapshot changed");
  Require(reread->edits == journal->edits, "edits changed");
  Require(reread->complete, "a written journal reads as cut short");

  // Cut in the middle: what remains reads as the start of the same journal.
  const auto cut = zen::recovery::ReadJournal(kProgram, std::string_view(again).substr(0, again.size() / 2 + 1));
  if (cut && !journal->snapshot) {
    Require(cut->header == journal->header, "a cut journal has another header");
    Require(cut->edits.size() <= journal->edits.size(), "a cut journal has more edits");
    for (std::size_t i = 0; i < cut->edits.size(); ++i) Require(cut->edits[i] == journal->edits[i], "a cut journal differs");
  }
  return 0;
}
