#include "ProgramText.h"

#include "DocumentMap.h"
#include "DocumentText.h"
#include "Utf8.h"
#include "framework/base/Cp932.h"

namespace zen::encoding {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendValue(std::string& out, std::uint16_t value) {
  if (value >= 0x100) out += static_cast<char>(value >> 8);
  out += static_cast<char>(value & 0xFF);
}

// What a character of program text stands for: a character (CP932's own, or one of the
// program's codes), or bytes that are no character (a CP932 document's, kept to be found
// there again).
struct Meaning {
  bool isCharacter = true;
  char32_t character = 0;
  std::string_view bytes;  // the bytes a CP932 document holds for it
  bool plain = false;      // a CP932 character: bytes is the character itself
};

Meaning MeaningAt(std::string_view text, std::size_t pos, const DocumentChar& c) {
  const std::string_view bytes = text.substr(pos, c.length);
  if (c.length == 2 && CodeTable::IsCode(c.value)) {
    const CodeTable::Entry* entry = ProgramCodes().Lookup(c.value);
    if (!entry) return {false, 0, bytes, false};
    if (entry->IsRaw()) return {false, 0, entry->raw, false};
    return {true, entry->character, {}, false};
  }
  const char32_t decoded = cp932::DecodeAt(text, pos).code;
  if (decoded == kReplacement) return {false, 0, bytes, false};
  return {true, decoded, bytes, true};
}

// One character into a document: its bytes there, or nothing when it has none. Codes are
// looked up in `codes` and handed out in `allocate` (the same table, or null: none).
std::optional<std::string> CharacterIn(char32_t character, const CodeTable* codes, CodeTable* allocate) {
  if (!codes) return cp932::EncodeChar(character);
  std::optional<std::uint16_t> value = CommonCp932(character);
  if (!value) value = allocate ? allocate->CodeFor(character) : codes->Find(character);
  if (!value) return std::nullopt;
  std::string out;
  AppendValue(out, *value);
  return out;
}

// Program text into a document. Searching, nothing as soon as a character has no place
// there, unless `lacking` is given: then such a character stands as a pair that the document
// lacks too, and its place is noted there. Inserting (codes handed out in `allocate`, the
// document's table), such a character is "?", counted, and bytes that are no character go into
// a document of another encoding as U+FFFD.
std::optional<Converted> Into(std::string_view text, const CodeTable* codes, CodeTable* allocate, bool inserting,
                              std::vector<std::size_t>* lacking = nullptr) {
  Converted out;
  out.bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const DocumentChar c = DocumentCharAt(text, i);
    const Meaning meaning = MeaningAt(text, i, c);
    i += c.length;
    std::optional<std::string> bytes;
    if (!codes && (meaning.plain || !meaning.isCharacter)) {
      bytes = std::string(meaning.bytes);  // a CP932 document holds these bytes as they are
    } else if (meaning.isCharacter) {
      bytes = CharacterIn(meaning.character, codes, allocate);
    } else if (inserting) {
      bytes = CharacterIn(kReplacement, codes, allocate);
    }
    if (!bytes && lacking) {
      // Any pair will do (the table's last code): its place in `lacking` says it stands for none.
      lacking->push_back(out.bytes.size());
      AppendValue(out.bytes, docmap::CodeAt(docmap::kCodeCount - 1));
      continue;
    }
    if (!bytes && !inserting) return std::nullopt;
    if (!bytes) {
      out.bytes += '?';
      ++out.replaced;
      continue;
    }
    out.bytes += *bytes;
  }
  return out;
}

}  // namespace

CodeTable& ProgramCodes() {
  static CodeTable& table = *new CodeTable;  // lives until the end, for objects destroyed at exit
  return table;
}

std::string ProgramTextFromUtf8(std::string_view utf8) { return FromUtf8(utf8, &ProgramCodes()).bytes; }

std::string ProgramTextToUtf8(std::string_view text) { return ToUtf8(text, &ProgramCodes()); }

std::string ProgramTextFromUtf8KeepingBytes(std::string_view utf8) {
  CodeTable& program = ProgramCodes();
  const auto isCharacter = [utf8](std::size_t at) { return utf8::ReadAt(utf8, at).length != 0; };
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // A run of characters, then a run of bytes that are none.
    std::size_t end = i;
    while (end < utf8.size() && isCharacter(end)) end += utf8::ReadAt(utf8, end).length;
    out += FromUtf8(utf8.substr(i, end - i), &program).bytes;
    i = end;
    while (end < utf8.size() && !isCharacter(end)) ++end;
    if (end == i) continue;
    if (const std::optional<std::uint16_t> code = program.CodeForRaw(utf8.substr(i, end - i))) {
      AppendValue(out, *code);
    } else {
      out += '?';  // the program's table is full
    }
    i = end;
  }
  return out;
}

std::string ProgramTextToUtf8(std::string_view text, const std::function<void(std::size_t, std::string_view)>& bytes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const DocumentChar c = DocumentCharAt(text, i);
    const Meaning meaning = MeaningAt(text, i, c);
    i += c.length;
    if (meaning.isCharacter) {
      utf8::Append(out, meaning.character);
    } else {
      bytes(out.size(), meaning.bytes);
    }
  }
  return out;
}

std::string ProgramTextOf(std::string_view bytes, const CodeTable* codes) {
  CodeTable& program = ProgramCodes();
  std::string out;
  out.reserve(bytes.size());
  const auto put = [&](std::optional<std::uint16_t> code) {
    if (code) {
      AppendValue(out, *code);
    } else {
      out += '?';  // the program's table is full
    }
  };
  for (std::size_t i = 0; i < bytes.size();) {
    const DocumentChar c = DocumentCharAt(bytes, i);
    const std::string_view one = bytes.substr(i, c.length);
    const bool code = c.length == 2 && CodeTable::IsCode(c.value);
    const char32_t decoded = cp932::DecodeAt(bytes, i).code;
    i += c.length;
    if (code && codes) {
      put(program.CodeFor(codes->ToUnicode(c.value)));
    } else if (decoded == kReplacement) {
      put(program.CodeForRaw(one));
    } else if (code) {
      put(program.CodeFor(decoded));  // a user-defined character of a CP932 document
    } else {
      out += one;
    }
  }
  return out;
}

std::optional<std::string> SearchBytesIn(std::string_view text, const CodeTable* codes) {
  std::optional<Converted> out = Into(text, codes, nullptr, false);
  if (!out) return std::nullopt;
  return std::move(out->bytes);
}

PatternBytes PatternBytesIn(std::string_view text, const CodeTable* codes) {
  PatternBytes out;
  out.bytes = std::move(Into(text, codes, nullptr, false, &out.lacking)->bytes);
  return out;
}

Converted InsertBytesIn(std::string_view text, CodeTable* codes) {
  // Inserting never fails: what has no place becomes "?".
  return *Into(text, codes, codes, true);
}

Converted CharacterBytesIn(char32_t character, CodeTable* codes) {
  if (std::optional<std::string> bytes = CharacterIn(character, codes, codes)) return {std::move(*bytes), 0};
  return {"?", 1};
}

std::optional<std::uint16_t> CommonCp932(char32_t character) {
  if (character == 0) return 0;
  if (character >= 0x10000) return std::nullopt;
  const std::uint16_t value = docmap::FromUnicode(static_cast<char16_t>(character));
  if (value == docmap::kNone) return std::nullopt;
  return value;
}

}  // namespace zen::encoding
