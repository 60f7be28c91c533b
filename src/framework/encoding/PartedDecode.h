// Decoding a large file in parts at once, each on a thread of its own, with exactly the text
// and codes that decoding it in one stream gives: each part starts where a character of the
// file starts, gets codes of its own, and the parts' codes are then renumbered into one table
// in file order. Each part writes straight into its place in the caller's memory; the parts
// are then moved together (those that move far by several threads at once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "CodeState.h"

namespace zen::encoding {

// Fills `buffer` with up to `capacity` bytes of the file from `offset` on and returns how
// many; fewer only at its end. Called from several threads at once, for parts that do not
// overlap (the same as the edit control's ByteSourceAt).
using ReadAt = std::function<std::size_t(char* buffer, std::size_t capacity, std::uint64_t offset)>;

// Where a part that would start at `offset` starts instead: the first character of the file
// that begins at or after it, as decoding the file from its start finds them. Reads a few
// bytes there (up to 64 KB for EUC-JP, which resumes after an ASCII byte). Gives `size` when
// no part can start there (always for ISO-2022-JP, whose state runs from the file's start).
std::uint64_t PartStart(Encoding kind, const ReadAt& read, std::uint64_t offset, std::uint64_t size);

struct PartedDecoding {
  int parts = 0;                                 // 0: one per processor, up to 8
  std::size_t alignment = std::size_t{2} << 20;  // parts are cut near multiples of this
  // The parts are moved together once decoded; a part that moves far (by at least this times
  // the threads) is moved by several threads at once, this much or more each at a time.
  std::size_t moveStretch = std::size_t{1} << 20;
};

// Memory for the decoded text: called with the size needed (contents need not be kept), it
// gives at least that much.
using Storage = std::function<std::span<char>(std::size_t bytes)>;

struct PartedResult {
  std::size_t length = 0;  // bytes of text at the start of the storage
  CodeState state;
  bool full = false;  // the file needs more codes than there are: take it as raw CP932
};

// Decodes the file's `size` bytes. Storage is first asked for `size` + 16 bytes; when the
// file's invalid bytes make the text longer than that, it is asked for the most the text can
// be and the file is decoded again in one stream.
PartedResult DecodeInParts(Encoding kind, const ReadAt& read, std::uint64_t size, const Storage& storage,
                           const PartedDecoding& how = {});

}  // namespace zen::encoding
