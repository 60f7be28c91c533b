// A large file read in parts at once gives exactly the text, paragraphs, break style and marks
// of the same file read in one stream, wherever the parts' edges fall among its breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "framework/editmodel/LineEnds.h"
#include "framework/editmodel/TextLimit.h"
#include "framework/editmodel/TextStore.h"
#include "support/FailingAllocations.h"

using zen::edit::ByteSourceAt;
using zen::edit::NormalizedText;
using zen::edit::PartedReading;
using zen::edit::ReadNormalizedAt;

namespace {

// The file's bytes, read at any offset; `size` is how much of it there is when it is read.
ByteSourceAt FileOf(const std::string& file, std::size_t size) {
  return [&file, size](char* buffer, std::size_t capacity, std::uint64_t offset) {
    if (offset >= size) return std::size_t{0};
    const std::size_t n = std::min<std::size_t>(capacity, size - offset);
    std::memcpy(buffer, file.data() + offset, n);
    return n;
  };
}

// Parts edges at any byte, so that small texts are cut into several parts.
PartedReading InParts(int parts, std::size_t alignment = 1) { return {parts, 0, alignment}; }

std::string Bytes(const NormalizedText& t) {
  std::string out(static_cast<std::size_t>(t.bytes.Length()), '\0');
  t.bytes.CopyTo(out.data(), 0, t.bytes.Length());
  return out;
}

// The file as written back from the text in its style and marks.
std::string Saved(const NormalizedText& t) {
  std::string out;
  const zen::edit::ByteSink sink = [&out](std::string_view piece) { out += piece; };
  {
    zen::edit::StyledWriter writer(t.style, sink, t.marks);
    writer.Write(Bytes(t));
  }
  return out;
}

// What a walk over the paragraphs of the text finds as its longest.
int LongestByWalking(const NormalizedText& t) {
  zen::edit::TextStore store;
  store.Assign(Bytes(t));
  return store.LongestParagraph();
}

// Everything the parted read gives is what the read in one stream gives.
void ExpectSameAsOneStream(const std::string& file, const NormalizedText& parted, const std::string& name) {
  const NormalizedText whole = zen::edit::NormalizeFile(file);
  ASSERT_EQ(Bytes(parted), Bytes(whole)) << name;
  ASSERT_EQ(std::vector<int>(parted.paragraphStarts.View().begin(), parted.paragraphStarts.View().end()),
            std::vector<int>(whole.paragraphStarts.View().begin(), whole.paragraphStarts.View().end()))
      << name;
  ASSERT_EQ(parted.style, whole.style) << name;
  ASSERT_EQ(parted.marks.size(), whole.marks.size()) << name;
  for (std::size_t i = 0; i < whole.marks.size(); ++i) {
    ASSERT_EQ(parted.marks[i].position, whole.marks[i].position) << name;
    ASSERT_EQ(parted.marks[i].kind, whole.marks[i].kind) << name;
  }
  ASSERT_EQ(parted.longestParagraph, LongestByWalking(whole)) << name;
  ASSERT_EQ(Saved(parted), file) << name;
}

}  // namespace

TEST(PartedRead, BreaksAtEveryPlaceAroundAPartsEdgeAreFoundOnce) {
  // Two parts of a 40-byte file meet at byte 21; each kind of break, and runs of them, start
  // at every byte around there: a CR that ends one part and the LF that starts the next among
  // them. The rest is text, or CR LF lines, or lone LF lines.
  const char* const breaks[] = {"\r\n", "\r", "\n", "\r\r\n", "\n\r", "\r\n\r\n", "\n\n", "\r\r"};
  const char* const fillers[] = {"x", "ab\r\n", "ab\n"};
  for (const char* brk : breaks) {
    for (const char* filler : fillers) {
      for (std::size_t at = 14; at <= 24; ++at) {
        std::string file;
        while (file.size() < 40) file += filler;
        file.resize(40);
        file.replace(at, std::strlen(brk), brk);
        const std::string name = std::string("break ") + std::to_string(std::strlen(brk)) + " bytes at " +
                                 std::to_string(at) + " in " + (filler[0] == 'x' ? "text" : filler[2] == '\r' ? "CR LF lines" : "LF lines");
        ExpectSameAsOneStream(file, ReadNormalizedAt(FileOf(file, file.size()), file.size(), zen::edit::kMaxTextLength, InParts(2)),
                              name);
      }
    }
  }
}

TEST(PartedRead, AnyFileInAnyNumberOfPartsIsReadAsInOneStream) {
  std::mt19937 random(11);
  const char alphabet[] = {'\r', '\n', 'a', '\x83', '\x5C', ' '};
  for (int round = 0; round < 400; ++round) {
    // From files thick with breaks of every kind to CR LF files with long lines, of odd sizes.
    // Breaks of every kind; CR LF only; or CR LF and lone LF (no lone CR) in any proportion.
    const int breakEvery = 1 + static_cast<int>(random() % 60);
    const int kinds = round % 3;
    const unsigned lfShare = random() % 5;
    std::string file;
    const std::size_t size = 2 + random() % 900;
    while (file.size() < size) {
      if (random() % static_cast<unsigned>(breakEvery) != 0) {
        file += alphabet[2 + random() % 4];
      } else if (kinds == 0) {
        file += alphabet[random() % 2];
      } else if (kinds == 1 || random() % 4 >= lfShare) {
        file += "\r\n";
      } else {
        file += '\n';
      }
    }
    const int parts = 2 + static_cast<int>(random() % 9);
    const std::size_t alignment = round % 4 == 0 ? 64 : 1;
    ExpectSameAsOneStream(file, ReadNormalizedAt(FileOf(file, file.size()), file.size(), zen::edit::kMaxTextLength, InParts(parts, alignment)),
                          "round " + std::to_string(round));
  }
}

TEST(PartedRead, AFileThatChangedSizeSinceItWasOpenedIsReadAsItNowIs) {
  std::string file;
  for (int i = 0; i < 500; ++i) file += i % 9 == 0 ? "\x83\x5Cline\n" : "line\r\n";
  struct Case {
    const char* name;
    std::size_t hint;  // what the file held when it was opened
    std::size_t size;  // what it holds when it is read
  } cases[] = {
      {"grown", 1000, file.size()},
      {"shrunk", file.size(), 1001},
      {"emptied", file.size(), 0},
      {"claimed nothing", 0, file.size()},
  };
  for (const Case& c : cases) {
    const std::string now = file.substr(0, c.size);
    ExpectSameAsOneStream(now, ReadNormalizedAt(FileOf(file, c.size), c.hint, zen::edit::kMaxTextLength, InParts(5)), c.name);
  }
}

TEST(PartedRead, TheTextLimitHoldsAsForOneStream) {
  constexpr long long kLimit = 10000;
  struct Case {
    const char* name;
    std::string file;
    bool fits;
  } cases[] = {
      {"exactly the limit", std::string(kLimit, 'x'), true},
      {"one byte more", std::string(kLimit + 1, 'x'), false},
      {"lone LFs that become CR LF and outgrow it", std::string(kLimit / 2 + 1, '\n'), false},
      {"lone LFs that still fit", std::string(kLimit / 2, '\n'), true},
  };
  for (const Case& c : cases) {
    const auto read = [&] { return ReadNormalizedAt(FileOf(c.file, c.file.size()), c.file.size(), kLimit, InParts(4)); };
    if (c.fits) {
      EXPECT_EQ(read().bytes.Length(), kLimit) << c.name;
    } else {
      EXPECT_THROW(read(), zen::edit::TextTooLarge) << c.name;
    }
  }
}

TEST(PartedRead, AnErrorInAnyPartFailsTheWholeRead) {
  const std::string file(5000, 'x');
  std::atomic<int> reads = 0;
  const ByteSourceAt failing = [&](char* buffer, std::size_t capacity, std::uint64_t offset) -> std::size_t {
    ++reads;
    if (offset >= 3000 && offset < 4000) throw std::runtime_error("read error");
    return FileOf(file, file.size())(buffer, capacity, offset);
  };
  EXPECT_THROW(ReadNormalizedAt(failing, file.size(), zen::edit::kMaxTextLength, InParts(5)), std::runtime_error);
  EXPECT_GE(reads.load(), 5);  // every part was asked for its bytes
}

TEST(PartedRead, MemoryRunningOutWhileThePartsTurnLoneLfsIntoCrLfFailsTheWholeRead) {
  // CR LF lines with a lone LF now and then: each part marks its lone LFs as it converts them.
  std::string file;
  for (int i = 0; i < 4000; ++i) file += i % 7 == 0 ? "line\n" : "line\r\n";
  const std::thread::id reader = std::this_thread::get_id();
  std::optional<zen::test::WorkerAllocationsFail> failing;
  // The memory runs out once every byte is in: the reader looks past the end on its own thread.
  const ByteSourceAt source = [&](char* buffer, std::size_t capacity, std::uint64_t offset) {
    if (offset >= file.size() && std::this_thread::get_id() == reader && !failing) failing.emplace();
    return FileOf(file, file.size())(buffer, capacity, offset);
  };
  EXPECT_THROW(ReadNormalizedAt(source, file.size(), zen::edit::kMaxTextLength, InParts(4)), std::bad_alloc);
  ASSERT_TRUE(failing.has_value());
  EXPECT_GT(failing->Failures(), 0);
  failing.reset();
  ExpectSameAsOneStream(file, ReadNormalizedAt(FileOf(file, file.size()), file.size(), zen::edit::kMaxTextLength, InParts(4)),
                        "read again");
}

TEST(PartedRead, ALargeFileIsReadInPartsOfWholeHugePages) {
  // Past the size from which files are read in parts, with the parts as the program makes
  // them: a CR LF across every edge of a 2 MB page, where parts meet; then with most breaks
  // lone LFs; then with a lone LF and a lone CR among CR LF.
  // Lines of 32 bytes after one byte: every page edge falls between a CR and its LF.
  std::string file = "x";
  const std::string line = "\x93\xfa\x96\x7b\x8c\xea text x window value end\r\n";
  ASSERT_EQ(line.size(), 32u);
  while (file.size() < (std::size_t{40} << 20)) file += line;
  const std::size_t page = std::size_t{2} << 20;
  ASSERT_EQ(file.substr(page * 3 - 1, 2), "\r\n");
  ASSERT_FALSE(zen::edit::NeedsNormalizing(file));
  ExpectSameAsOneStream(file, ReadNormalizedAt(FileOf(file, file.size()), file.size()), "CR LF only");
  std::string unix = file;
  for (std::size_t cr = unix.find('\r'); cr != std::string::npos; cr = unix.find('\r', cr + 1)) {
    if (cr % 3 != 0) unix[cr] = 'x';  // most breaks a lone LF, the rest CR LF
  }
  ExpectSameAsOneStream(unix, ReadNormalizedAt(FileOf(unix, unix.size()), unix.size()), "lone LF and CR LF");
  file.replace(page * 3 + 1000, 1, "\n");
  file.replace(page * 5 + 17, 1, "\r");
  ExpectSameAsOneStream(file, ReadNormalizedAt(FileOf(file, file.size()), file.size()), "every kind");
}
