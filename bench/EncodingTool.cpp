// The encodings' benchmark helper:
//   encoding_tool detect FILE...    prints "FILE: NAME" for each file, as the status bar names
//                                   its encoding (what the detection benchmark runs)
//   encoding_tool encode NAME       writes UTF-8 from standard input in the encoding NAME
//                                   (SJIS, UTF-8, UTF-8 BOM, UTF-16LE, UTF-16BE, EUC-JP, JIS);
//                                   exit status 1 when a character had to become "?"
//   encoding_tool speed FILE DIR    decoding and encoding a large CP932 text written as UTF-8
//                                   and as EUC-JP, beside iconv doing the same in the same run
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Tools.h"
#include "framework/editmodel/LineEnds.h"
#include "framework/editmodel/Parallel.h"
#include "framework/encoding/Decode.h"
#include "framework/encoding/Detect.h"
#include "framework/encoding/Encode.h"
#include "framework/encoding/PartedDecode.h"
#include "framework/encoding/Unicode.h"

namespace {

using zen::encoding::Encoding;
using zen::encoding::FileEncoding;

const std::vector<FileEncoding> kEncodings = {
    {Encoding::Cp932, false},   {Encoding::Utf8, false},    {Encoding::Utf8, true},       {Encoding::Utf16Le, false},
    {Encoding::Utf16Be, false}, {Encoding::EucJp, false},   {Encoding::Iso2022Jp, false},
};

int Detect(int argc, char** argv) {
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const int fd = open(argv[i], O_RDONLY);
    if (fd < 0) {
      std::fprintf(stderr, "%s: cannot read\n", argv[i]);
      status = 1;
      continue;
    }
    // One byte more than detection reads tells whether the file ends within it.
    std::string start(zen::encoding::kDetectionPrefix + 1, '\0');
    std::size_t got = 0;
    while (got < start.size()) {
      const ssize_t n = read(fd, start.data() + got, start.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    close(fd);
    start.resize(got);
    const FileEncoding found = zen::encoding::Detect(start, got <= zen::encoding::kDetectionPrefix);
    std::printf("%s: %s\n", argv[i], std::string(zen::encoding::StatusName(found)).c_str());
  }
  return status;
}

int Encode(const std::string& name) {
  for (const FileEncoding& e : kEncodings) {
    if (zen::encoding::StatusName(e) != name) continue;
    const std::string utf8((std::istreambuf_iterator<char>(std::cin)), {});
    zen::encoding::CodeState state;
    state.encoding = e;
    const zen::encoding::Converted text =
        zen::encoding::FromUtf8(utf8, e.kind == Encoding::Cp932 ? nullptr : &state.table);
    std::size_t unencodable = 0;
    const std::string bytes = zen::encoding::Encode(text.bytes, state, &unencodable);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return text.replaced + unencodable == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "no encoding %s\n", name.c_str());
  return 2;
}

zen::encoding::ReadAt FileReader(int fd) {
  return [fd](char* buffer, std::size_t capacity, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < capacity) {
      const ssize_t n = pread(fd, buffer + got, capacity - got, static_cast<off_t>(offset + got));
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got;
  };
}

std::uint64_t SizeOf(int fd) { return static_cast<std::uint64_t>(lseek(fd, 0, SEEK_END)); }

// Decodes a file the way the document will: read in parts into one block of memory.
std::size_t DecodeFile(Encoding kind, const std::string& path, int parts, std::unique_ptr<char[]>& memory) {
  const int fd = open(path.c_str(), O_RDONLY);
  const zen::encoding::ReadAt read = FileReader(fd);
  const zen::encoding::PartedResult result = zen::encoding::DecodeInParts(
      kind, read, SizeOf(fd),
      [&memory](std::size_t bytes) {
        memory.reset(new char[bytes]);
        return std::span<char>(memory.get(), bytes);
      },
      {parts, std::size_t{2} << 20});
  close(fd);
  return result.full ? 0 : result.length;
}

double BestOf(int runs, const std::function<double()>& run) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, run());
  return best;
}

int Speed(const std::string& path, const std::string& dir) {
  const std::string cp932 = bench::ReadFile(path);
  const std::vector<std::pair<std::string, FileEncoding>> targets = {
      {"utf8", {Encoding::Utf8, false}}, {"eucjp", {Encoding::EucJp, false}}};
  for (const auto& [name, encoding] : targets) {
    const std::string iconvName = encoding.kind == Encoding::Utf8 ? "UTF-8" : "EUC-JP";
    zen::encoding::CodeState state;
    state.encoding = encoding;
    // The text written in the encoding by us, checked against iconv.
    const std::string file = dir + "/text-100mb-" + name + ".txt";
    const std::string byIconv = dir + "/text-100mb-" + name + "-iconv.txt";
    const double encodeReference = BestOf(3, [&] {
      return bench::RunTool({"iconv", "-f", "CP932", "-t", iconvName, path}, byIconv);
    });
    std::string encoded;
    const double encodeOurs = BestOf(3, [&] {
      return bench::Seconds([&] {
        encoded.clear();
        encoded.reserve(cp932.size() * 3 / 2);
        const zen::encoding::ByteSink sink = [&encoded](std::string_view piece) { encoded += piece; };
        zen::encoding::Encoder encoder(state, sink);
        encoder.Write(cp932);
        encoder.Finish();
      });
    });
    bench::WriteFile(file, encoded);
    if (bench::ReadFile(byIconv) != encoded) std::printf("encode_%s: bytes differ from iconv's\n", name.c_str());
    bench::PrintRatio("encode_100mb_cp932_to_" + name + "_vs_iconv", encodeOurs, encodeReference);

    const double decodeReference = BestOf(3, [&] {
      return bench::RunTool({"iconv", "-f", iconvName, "-t", "CP932", file}, "/dev/null");
    });
    std::unique_ptr<char[]> memory;
    std::size_t length = 0;
    const double oneStream = BestOf(3, [&] { return bench::Seconds([&] { length = DecodeFile(encoding.kind, file, 1, memory); }); });
    if (std::string_view(memory.get(), length) != cp932) std::printf("decode_%s: text differs from the CP932 file\n", name.c_str());
    bench::PrintRatio("decode_100mb_" + name + "_one_thread_vs_iconv", oneStream, decodeReference);
    const double parted = BestOf(3, [&] { return bench::Seconds([&] { length = DecodeFile(encoding.kind, file, 0, memory); }); });
    if (std::string_view(memory.get(), length) != cp932) std::printf("decode_%s: text in parts differs\n", name.c_str());
    bench::PrintRatio("decode_100mb_" + name + "_in_parts_vs_iconv", parted, decodeReference);
    // Against the edit control reading the CP932 file itself (which the document does today).
    const double readCp932 = BestOf(3, [&] {
      const int fd = open(path.c_str(), O_RDONLY);
      const auto read = FileReader(fd);
      const double s = bench::Seconds([&] { zen::edit::ReadNormalizedAt(read, SizeOf(fd)); });
      close(fd);
      return s;
    });
    bench::PrintRatio("decode_100mb_" + name + "_in_parts_vs_reading_cp932", parted, readCp932);
    memory.reset();
  }
  // Memory: what decoding the UTF-8 file adds, against the file's size.
  const std::string utf8 = dir + "/text-100mb-utf8.txt";
  const long before = bench::ResidentBytes();
  std::unique_ptr<char[]> memory;
  DecodeFile(Encoding::Utf8, utf8, 0, memory);
  const long after = bench::ResidentBytes();
  const int fd = open(utf8.c_str(), O_RDONLY);
  const double size = static_cast<double>(SizeOf(fd));
  close(fd);
  std::printf("decode_memory_utf8: %.3f x file size (%.1f MB resident added for a %.1f MB file)\n",
              static_cast<double>(after - before) / size, static_cast<double>(after - before) / 1e6, size / 1e6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "detect") return Detect(argc, argv);
  if (mode == "encode" && argc == 3) return Encode(argv[2]);
  if (mode == "speed" && argc == 4) return Speed(argv[2], argv[3]);
  std::fprintf(stderr, "usage: encoding_tool detect FILE... | encode NAME | speed FILE DIR\n");
  return 2;
}
