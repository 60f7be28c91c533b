// The text as a screen reader reads it, on the 100 MB CP932 text: counting it in UTF-16 units
// the first time a screen reader asks, beside iconv converting the same file into UTF-16; then
// an offset far into the text against that count, and keys typed with the counts kept beside
// the same keys without.
//   utf16_bench TEXT
#include <cstdio>
#include <random>
#include <string>

#include "Tools.h"
#include "framework/editmodel/LineEnds.h"
#include "framework/editmodel/TextDocument.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: utf16_bench TEXT\n");
    return 2;
  }
  const std::string path = argv[1];
  const std::string bytes = bench::ReadFile(path);
  zen::edit::TextDocument doc;
  const double reference = bench::BestRun(3, {"iconv", "-c", "-f", "CP932", "-t", "UTF-16LE", path}, "/dev/null", 1);
  double count = 1e300;
  for (int run = 0; run < 3; ++run) {
    doc.Load(zen::edit::NormalizeFile(bytes));  // counted afresh
    count = std::min(count, bench::Seconds([&] { doc.Utf16().Length(); }));
  }
  bench::PrintRatio("utf16_count_100mb_vs_iconv_to_utf16", count, reference);

  // Offsets anywhere in the text, and keys typed at places far apart, the caret asked after each.
  const zen::edit::Utf16Index& units = doc.Utf16();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anywhere(0, doc.Length());
  constexpr int kQueries = 10000;
  long long sum = 0;
  const double offsets = bench::Seconds([&] {
    for (int i = 0; i < kQueries; ++i) sum += units.OffsetOf(anywhere(random));
  });
  std::printf("utf16_offset_anywhere: %.2e of the first count per offset (%.2f us)\n", offsets / kQueries / count,
              offsets / kQueries * 1e6);
  // Keys typed at places far apart in a document whose counts are kept (the caret asked after
  // each, as the view does), beside the same keys in one whose counts are not.
  zen::edit::TextDocument uncounted;
  uncounted.Load(zen::edit::NormalizeFile(bytes));
  const auto typeKeys = [&](zen::edit::TextDocument& text, bool asked) {
    std::mt19937 places(11);
    std::uniform_int_distribution<int> paragraph(0, text.Store().ParagraphCount() - 1);
    return bench::Seconds([&] {
      for (int i = 0; i < 1000; ++i) {
        const int at = text.Store().ParagraphStart(paragraph(places));
        text.Replace(at, 0, "a");
        if (asked) sum += text.Utf16().OffsetOf(at + 1);
      }
    });
  };
  const double without = typeKeys(uncounted, false);
  const double with = typeKeys(doc, true);
  bench::PrintRatio("utf16_keys_typed_with_counts_vs_without", with, without);
  if (sum < 0) std::printf("\n");
  return 0;
}
