// Encoding a document's CP932 bytes back into its file's encoding (the inverse of Decode.h):
// an unedited text gives the file's bytes again, and an edited one the file's bytes around
// the edit with the edit in the file's encoding.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "CodeState.h"

namespace zen::encoding {

using ByteSink = std::function<void(std::string_view)>;

// Encodes text handed over in consecutive pieces (e.g. the halves of a gap buffer, or what
// the line-break writer gives), handing the output to sink in large chunks. A character the
// encoding cannot hold (one of CP932's that JIS lacks, a code not handed out, a lead byte
// with no trail) is written as "?" and counted.
class Encoder {
 public:
  Encoder(const CodeState& state, const ByteSink& sink);
  ~Encoder();
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  void Write(std::string_view piece);
  // Writes what is held back (the end of the last line, ISO-2022-JP's return to ASCII) and
  // hands everything to the sink. Called by the destructor if not before.
  void Finish();
  std::size_t Unencodable() const { return m_unencodable; }

 private:
  // Encodes text; a lead byte at its end is held for the next piece unless `final`.
  void EncodeRun(std::string_view text, bool final);
  void EncodeUnicode(char32_t c);
  void EncodePair(std::uint16_t pair);
  void EncodeSingle(unsigned char b);
  void PutUnencodable();
  void WriteJisLine(std::string_view line, bool last);
  void Flush(bool always = false);

  const CodeState& m_state;
  const ByteSink& m_sink;
  std::string m_out;
  std::string m_carry;  // a lead byte cut from its trail, or ISO-2022-JP's unfinished line
  std::size_t m_unencodable = 0;
  bool m_finished = false;
  JisMode m_jisMode = JisMode::Ascii;
  std::map<std::pair<JisMode, std::string>, std::size_t> m_jisUses;  // kept lines used so far
};

// The whole text at once; unencodable, if given, receives the count of "?" written.
std::string Encode(std::string_view text, const CodeState& state, std::size_t* unencodable = nullptr);

}  // namespace zen::encoding
