// Searching one file of a folder search: read in pieces, decoded, searched a block of whole
// lines at a time, each match placed by line and column.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "FileSearch.h"
#include "FolderWalk.h"
#include "framework/editmodel/RegexSearch.h"
#include "framework/editmodel/Search.h"

namespace zen::filesearch {

struct FileOutcome {
  long long matches = 0;
  std::optional<Skipped> skipped;
  std::string limitMessage;  // PatternLimit: the regular expression's message
  bool cancelled = false;
};

// One worker's means of searching files one after another: its matcher and its buffers.
class FileScanner {
 public:
  FileScanner(const Query& query, const DecoderFor& decoderFor);

  // Searches the file, handing each block's results to `take` in the order of the text.
  FileOutcome Search(const WalkEntry& entry, const std::function<void(std::vector<Hit>&&)>& take,
                     const std::stop_token& stop);

 private:
  // Reads the file's next piece into the text after what is carried over (`last`: the file
  // ends with it when it is whole); false on a failure to read (errno in *error).
  bool ReadPiece(int fd, std::size_t want, bool last, std::size_t* got, int* error);
  // Searches the block of whole lines; false when the file's search is over.
  bool SearchBlock(std::string_view block, const std::string& path, FileOutcome& outcome,
                   const std::function<void(std::vector<Hit>&&)>& take, const std::stop_token& stop);
  void Place(std::string_view block, int at, int length, const std::string& path, std::vector<Hit>& hits);
  // The matcher for the query as this file's bytes, made anew only when they change (a file
  // in another encoding, once its table has given a character of the query a code).
  void Prepare();
  const encoding::CodeTable* Codes() const { return m_decoder ? m_decoder->Codes() : nullptr; }

  const Query& m_query;
  std::string m_bytes;                 // the query as the matcher has it
  std::vector<std::size_t> m_lacking;  // where it holds characters this file has no bytes for
  bool m_whole = false;                // whether it holds none
  std::size_t m_codesSeen = 0;         // the size of the file's table then
  std::optional<edit::Matcher> m_plain;
  std::optional<edit::RegexMatcher> m_regex;
  const DecoderFor& m_decoderFor;
  std::unique_ptr<FileDecoder> m_decoder;
  std::string m_text;  // the text being searched: what was carried over, then the new piece
  std::string m_raw;   // a piece as read, when it is decoded
  // Where the block's matches stand: the line number at `m_countedTo`, and the line whose
  // columns are being counted (its start and end, and the last match's place and column).
  int m_line = 1;
  int m_countedTo = 0;
  int m_lineStart = -1;
  int m_lineEnd = 0;
  int m_walkedTo = 0;
  int m_walkedColumn = 0;
};

}  // namespace zen::filesearch
