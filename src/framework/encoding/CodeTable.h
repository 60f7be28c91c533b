// A document's own codes for what CP932 cannot hold: each character CP932 lacks (or holds
// only one way, see DocumentMap.h) and each invalid byte sequence of the file's encoding gets
// a double-byte code the first time it is met, so that the text stays CP932 bytes and the
// file is written back exactly. The codes are handed out in order, first the user-defined
// area F040-F9FC (1,880 codes), then the lead and trail pairs CP932 leaves unassigned (1,676
// more); a code means one thing in one document only and never changes in its life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DocumentMap.h"

namespace zen::encoding {

class CodeTable {
 public:
  static constexpr std::size_t kCapacity = docmap::kCodeCount;

  // What a code stands for: a character, or bytes of the file that were no character of its
  // encoding (then `character` is U+FFFD, and `mode` tells the state of a stateful encoding
  // they were met in).
  struct Entry {
    char32_t character = 0xFFFD;
    std::string raw;
    int mode = 0;
    bool IsRaw() const { return !raw.empty(); }
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // Whether a lead and trail pair lies in the table's areas (allocated or not).
  static bool IsCode(std::uint16_t pair) { return docmap::CodeIndex(pair) >= 0; }

  // The code of a character or of invalid bytes, a new one the first time; nothing when the
  // table is full.
  std::optional<std::uint16_t> CodeFor(char32_t character);
  std::optional<std::uint16_t> CodeForRaw(std::string_view bytes, int mode = 0);
  // The code a character has already, if any.
  std::optional<std::uint16_t> Find(char32_t character) const;

  // What an allocated code stands for; null for any other pair.
  const Entry* Lookup(std::uint16_t code) const;
  // The character of a code: U+FFFD for invalid bytes and for a code not handed out.
  char32_t ToUnicode(std::uint16_t code) const;

  std::size_t Size() const { return m_entries.size(); }
  bool Full() const { return m_entries.size() == kCapacity; }
  // The entries in the order of their codes (entry k has code docmap::CodeAt(k)).
  const std::vector<Entry>& Entries() const { return m_entries; }

  // Takes in the entries of another table (a part of a file decoded on its own), in their
  // order, giving each its code here: for the k-th entry of `other`, the code it has now.
  // Nothing when this table runs full.
  std::optional<std::vector<std::uint16_t>> Absorb(const CodeTable& other);

  friend bool operator==(const CodeTable& a, const CodeTable& b) { return a.m_entries == b.m_entries; }

 private:
  std::optional<std::uint16_t> Add(Entry entry);

  std::vector<Entry> m_entries;
  std::unordered_map<char32_t, std::uint16_t> m_byCharacter;
  std::map<std::pair<int, std::string>, std::uint16_t> m_byRaw;
};

// Rewrites the codes in CP932 text: the code with index k (docmap::CodeAt(k)) becomes codes[k].
// The text must start at a character's start.
void RenumberCodes(std::span<char> text, std::span<const std::uint16_t> codes);

}  // namespace zen::encoding
