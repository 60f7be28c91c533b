// Regular expressions over the 100 MB text, each beside ripgrep counting the same pattern's
// matches in the same file in the same run:
//   regex_bench FILE DIR   (DIR: where ripgrep writes its counts)
// - every match of a pattern with a literal part (the text held in a document, as the edit
//   control searches it), beside `rg --count-matches -E shift_jis PATTERN FILE` (ripgrep
//   decoding the file) and, for an ASCII pattern, beside ripgrep on the raw bytes too;
// - the plain search of a word beside the same regular expression, and beside `rg -F`.
// Each count is checked against ripgrep's.
#include <cstdio>
#include <string>
#include <vector>

#include "Tools.h"
#include "framework/base/Cp932.h"
#include "framework/editmodel/RegexSearch.h"
#include "framework/editmodel/Search.h"

namespace {

constexpr int kRuns = 3;

struct Pattern {
  const char* name;
  std::string cp932;
  bool ascii;
};

// ripgrep's count of matches, from its output file (empty when it found none).
long long RgCount(const std::string& output) {
  const std::string text = bench::ReadFile(output);
  return text.empty() ? 0 : std::stoll(text);
}

// The best time of ripgrep over kRuns, and its count.
std::pair<double, long long> Ripgrep(const std::vector<std::string>& argv, const std::string& out) {
  const double best = bench::BestRun(kRuns, argv, out, 1);
  return {best, best < 0 ? -1 : RgCount(out)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: regex_bench FILE DIR\n");
    return 2;
  }
  const std::string file = argv[1];
  const std::string out = std::string(argv[2]) + "/regex-rg.txt";
  const std::string text = bench::ReadFile(file);
  const std::vector<Pattern> patterns = {
      {"foo_digits", "foo[0-9]+", true},
      {"neko_dearu", "\x94\x4C.*\x82\xC5\x82\xA0\x82\xE9", false},  // 猫.*である
      {"foo_space_digits", "foo [0-9]+", true},
      {"nihongo_hyouji", "\x93\xFA\x96\x7B\x8C\xEA.*\x95\x5C\x8E\xA6", false},  // 日本語.*表示
  };
  bool ok = true;
  for (const Pattern& p : patterns) {
    const zen::edit::RegexMatcher matcher(p.cp932, true);
    std::size_t found = 0;
    const double ours = bench::Best(kRuns, [&] { found = matcher.FindAll(text, 0).matches.size(); });
    const std::string utf8 = cp932::ToUtf8(p.cp932);
    const auto [decoding, decodedCount] =
        Ripgrep({"rg", "--no-ignore", "--count-matches", "-E", "shift_jis", utf8, file}, out);
    if (decoding < 0 || decodedCount != static_cast<long long>(found)) {
      std::printf("regex_%s: FAILED: %zu matches, ripgrep %lld\n", p.name, found, decodedCount);
      ok = false;
      continue;
    }
    std::printf("# regex %s: %zu matches, as ripgrep counts them\n", p.name, found);
    bench::PrintRatio("regex_100mb_" + std::string(p.name) + "_vs_rg_shift_jis", ours, decoding);
    if (p.ascii) {
      const auto [raw, rawCount] = Ripgrep({"rg", "--no-ignore", "--count-matches", utf8, file}, out);
      if (raw > 0 && rawCount == static_cast<long long>(found)) {
        bench::PrintRatio("regex_100mb_" + std::string(p.name) + "_vs_rg_bytes", ours, raw);
      }
    }
  }

  // The plain search of "foo": as fast as it was, beside the regular expression and ripgrep.
  const zen::edit::Matcher plain("foo", true, false);
  std::size_t plainCount = 0;
  const double plainTime = bench::Best(kRuns, [&] { plainCount = plain.FindAll(text, 0).size(); });
  const zen::edit::RegexMatcher literal("foo", true);
  std::size_t literalCount = 0;
  const double literalTime = bench::Best(kRuns, [&] { literalCount = literal.FindAll(text, 0).matches.size(); });
  const auto [rgPlain, rgPlainCount] = Ripgrep({"rg", "--no-ignore", "--count-matches", "-F", "foo", file}, out);
  if (plainCount != literalCount || rgPlainCount != static_cast<long long>(plainCount)) {
    std::printf("plain_search_foo: FAILED: %zu plain, %zu by regular expression, ripgrep %lld\n", plainCount,
                literalCount, rgPlainCount);
    return 1;
  }
  std::printf("# plain search foo: %zu matches\n", plainCount);
  bench::PrintRatio("plain_search_100mb_foo_vs_rg_fixed", plainTime, rgPlain);
  bench::PrintRatio("regex_100mb_foo_vs_plain_search", literalTime, plainTime);
  return ok ? 0 : 1;
}
