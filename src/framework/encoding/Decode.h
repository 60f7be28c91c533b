// Decoding a file into a document's CP932 bytes. Every byte sequence decodes, and writing the
// result back (Encode.h) gives the file's bytes again: a character CP932 cannot hold, and
// each byte (or, in UTF-16, each code unit; in EUC-JP and ISO-2022-JP, each pair of bytes
// that forms no character) that is no character of the file's encoding, takes a code of the
// document's table, in the order the file has them. Line breaks stay as the file has them;
// the document makes them CR LF as it does for a CP932 file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CodeState.h"

namespace zen::encoding {

// Decodes a file handed over in consecutive pieces, e.g. as it is read, writing straight into
// the caller's memory. Bytes of a character cut by the end of a piece are held until the next.
class Decoder {
 public:
  // Codes go into state.table (and, for ISO-2022-JP, state.jis); a byte-order mark at the
  // start of the file sets state.encoding.bom. A decoder for a part of a file that starts
  // elsewhere (fileStart false) takes no mark.
  Decoder(Encoding kind, CodeState& state, bool fileStart = true);

  // The most a call can write for `in` bytes.
  static constexpr std::size_t MaxOutput(std::size_t in) { return 2 * in + 16; }

  // Decodes the next bytes of the file into out (room for MaxOutput(in.size())); `last` says
  // the file ends with them. Returns the bytes written. Once the table is full, decoding
  // stops: Full() says so, and the file can only be taken as its raw bytes.
  std::size_t Decode(std::string_view in, char* out, bool last);
  bool Full() const { return m_full; }

 private:
  struct Step {
    std::size_t consumed = 0;
    std::size_t written = 0;
  };
  Step Run(const unsigned char* p, const unsigned char* end, char* out, bool last);
  Step Utf8(const unsigned char* p, const unsigned char* end, char* out, bool last);
  Step Utf16(const unsigned char* p, const unsigned char* end, char* out, bool last);
  Step EucJp(const unsigned char* p, const unsigned char* end, char* out, bool last);
  Step Iso2022Jp(const unsigned char* p, const unsigned char* end, char* out, bool last);
  // Writes the document character or table code of a Unicode character; false when full.
  bool PutCharacter(char32_t c, char*& out);
  bool PutRaw(const unsigned char* bytes, std::size_t length, char*& out, int mode = 0);
  void EndJisLine(bool last);

  Encoding m_kind;
  CodeState& m_state;
  bool m_atStart;
  bool m_full = false;
  std::string m_held;  // bytes of a cut character
  // ISO-2022-JP: the set in force, and the line being read (its set at the start, its bytes
  // in the file and as decoded).
  JisMode m_mode = JisMode::Ascii;
  bool m_sawKanjiEscape = false;
  bool m_sawRomanEscape = false;
  JisMode m_lineMode = JisMode::Ascii;
  bool m_ended = false;  // the last line is done
  std::string m_lineFile;
  std::string m_lineText;
  std::unordered_map<std::string, std::size_t> m_lineCounts;  // lines met, by start and text
};

// The result of decoding a whole file: its text in CP932 bytes and what writing it back
// needs. When the file needs more codes than the table has, it is taken as its raw bytes in
// CP932 instead (every byte kept) and rawFallback says so.
struct Decoded {
  std::string text;
  CodeState state;
  bool rawFallback = false;
};
Decoded Decode(Encoding kind, std::string_view file);

}  // namespace zen::encoding
