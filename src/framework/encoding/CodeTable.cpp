/*
 * Gives each new character or raw byte sequence the next code and finds it again later. An entry's
 * place in m_entries fixes its code, and the two maps lead back from content to code, so entries
 * must not be removed or reordered. Absorb merges another table and returns the new codes, which
 * RenumberCodes then puts into the text decoded with the old ones.
 */
#include "CodeTable.h"

#include "framework/base/Cp932.h"

namespace zen::encoding {

// Does not look for duplicates: callers search the maps first, or one character would take two
// codes.
std::optional<std::uint16_t> CodeTable::Add(Entry entry) {
  if (Full()) return std::nullopt;
  const std::uint16_t code = docmap::CodeAt(m_entries.size());
  if (entry.IsRaw()) {
    m_byRaw.emplace(std::pair(entry.mode, entry.raw), code);
  } else {
    m_byCharacter.emplace(entry.character, code);
  }
  // Comes last: the code is the size before the push, and the map keys are copied before the move.
  m_entries.push_back(std::move(entry));
  return code;
}

std::optional<std::uint16_t> CodeTable::CodeFor(char32_t character) {
  if (const auto found = Find(character)) return found;
  return Add(Entry{character, {}, 0});
}

std::optional<std::uint16_t> CodeTable::CodeForRaw(std::string_view bytes, int mode) {
  const auto it = m_byRaw.find(std::pair(mode, std::string(bytes)));
  if (it != m_byRaw.end()) return it->second;
  return Add(Entry{0xFFFD, std::string(bytes), mode});
}

std::optional<std::uint16_t> CodeTable::Find(char32_t character) const {
  const auto it = m_byCharacter.find(character);
  if (it == m_byCharacter.end()) return std::nullopt;
  return it->second;
}

const CodeTable::Entry* CodeTable::Lookup(std::uint16_t code) const {
  const int index = docmap::CodeIndex(code);
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) return nullptr;
  // Points into the vector, so the next Add may invalidate it.
  return &m_entries[static_cast<std::size_t>(index)];
}

char32_t CodeTable::ToUnicode(std::uint16_t code) const {
  const Entry* entry = Lookup(code);
  return entry ? entry->character : 0xFFFD;
}

std::optional<std::vector<std::uint16_t>> CodeTable::Absorb(const CodeTable& other) {
  std::vector<std::uint16_t> codes;
  codes.reserve(other.m_entries.size());
  for (const Entry& entry : other.m_entries) {
    const auto code = entry.IsRaw() ? CodeForRaw(entry.raw, entry.mode) : CodeFor(entry.character);
    // Entries taken in before the table ran full stay in it.
    if (!code) return std::nullopt;
    codes.push_back(*code);
  }
  return codes;
}

void RenumberCodes(std::span<char> text, std::span<const std::uint16_t> codes) {
  const std::string_view view(text.data(), text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = cp932::CharLength(view, i);
    if (length == 2) {
      const auto pair = static_cast<std::uint16_t>(static_cast<unsigned char>(text[i]) << 8 |
                                                   static_cast<unsigned char>(text[i + 1]));
      const int index = docmap::CodeIndex(pair);
      // Works in place and visits each pair once, so with codes swapped between two entries
      // neither is rewritten twice. Codes past the end of the list stay.
      if (index >= 0 && static_cast<std::size_t>(index) < codes.size()) {
        text[i] = static_cast<char>(codes[static_cast<std::size_t>(index)] >> 8);
        text[i + 1] = static_cast<char>(codes[static_cast<std::size_t>(index)] & 0xFF);
      }
    }
    i += length;
  }
}

}  // namespace zen::encoding
