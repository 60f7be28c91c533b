/*
 * Builds the lists of encodings offered for reading and for writing a file, and turns a chosen
 * entry back into an encoding. An entry is just a position in kRead or kWrite, so a list and its
 * lookup must follow the same table in the same order. The read list puts detection at entry 0,
 * which shifts its table by one; the write list starts at its table's first row.
 */
#include "framework/richedit/EncodingChoice.h"

#include <algorithm>
#include <array>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"

namespace zen::richedit {
namespace {

using encoding::Encoding;
using encoding::FileEncoding;

constexpr std::array<Encoding, 6> kRead = {Encoding::Cp932,   Encoding::Utf8,  Encoding::Utf16Le,
                                           Encoding::Utf16Be, Encoding::EucJp, Encoding::Iso2022Jp};
constexpr std::array<FileEncoding, 7> kWrite = {{{Encoding::Cp932, false},
                                                 {Encoding::Utf8, false},
                                                 {Encoding::Utf8, true},
                                                 {Encoding::Utf16Le, true},
                                                 {Encoding::Utf16Be, true},
                                                 {Encoding::EucJp, false},
                                                 {Encoding::Iso2022Jp, false}}};

CString Name(FileEncoding encoding) { return CString(encoding::StatusName(encoding)); }

dialogs::Choice Labelled() {
  dialogs::Choice choice;
  choice.label = res::FormatString(AFX_IDS_ENCODING_LABEL);
  return choice;
}

}  // namespace

dialogs::Choice ReadChoice(int selected) {
  dialogs::Choice choice = Labelled();
  choice.items.push_back(res::FormatString(AFX_IDS_ENCODING_DETECT));
  for (const Encoding kind : kRead) choice.items.push_back(Name({kind, false}));
  choice.selected = std::clamp(selected, 0, static_cast<int>(choice.items.size()) - 1);
  return choice;
}

// Only the kind counts, not the byte order mark: Utf8, at index 1, gives entry 2, and a kind
// absent from kRead gives detection.
int ReadChoiceOf(FileEncoding encoding) {
  const auto* it = std::find(kRead.begin(), kRead.end(), encoding.kind);
  return it == kRead.end() ? 0 : 1 + static_cast<int>(it - kRead.begin());
}

// No value means detection, and an entry past the table's end gives the same.
std::optional<FileEncoding> ReadEncodingOf(int entry) {
  if (entry <= 0 || entry > static_cast<int>(kRead.size())) return std::nullopt;
  return FileEncoding{kRead[static_cast<std::size_t>(entry - 1)], false};
}

dialogs::Choice WriteChoice(FileEncoding own) {
  dialogs::Choice choice = Labelled();
  for (const FileEncoding& encoding : kWrite) choice.items.push_back(Name(encoding));
  const bool utf16 = own.kind == Encoding::Utf16Le || own.kind == Encoding::Utf16Be;
  // UTF-16 matches by kind alone, since its rows all have a mark and a file without one would
  // match none.
  for (std::size_t k = 0; k < kWrite.size(); ++k) {
    if (kWrite[k].kind == own.kind && (utf16 || kWrite[k].bom == own.bom)) choice.selected = static_cast<int>(k);
  }
  return choice;
}

FileEncoding WriteEncodingOf(int entry, FileEncoding own) {
  FileEncoding chosen = kWrite[static_cast<std::size_t>(std::clamp(entry, 0, static_cast<int>(kWrite.size()) - 1))];
  const bool utf16 = chosen.kind == Encoding::Utf16Le || chosen.kind == Encoding::Utf16Be;
  // Utf16Le without a mark stays without one when chosen again; coming from another kind, it takes
  // the row's mark.
  if (utf16 && chosen.kind == own.kind) chosen.bom = own.bom;
  return chosen;
}

}  // namespace zen::richedit
