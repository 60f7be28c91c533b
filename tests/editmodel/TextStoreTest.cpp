// The text store's longest paragraph, kept through edits: after every insert and erase of a
// long random run it is the one a walk over the paragraphs finds (the first of the most
// bytes), whether the edits make the longest longer, shorter, split it or join it to others.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/editmodel/TextStore.h"

namespace {

using zen::edit::TextStore;

int LongestByWalking(const TextStore& store) {
  int best = 0;
  for (int p = 1; p < store.ParagraphCount(); ++p) {
    const auto length = [&store](int q) { return store.ParagraphTextEnd(q) - store.ParagraphStart(q); };
    if (length(p) > length(best)) best = p;
  }
  return best;
}

TEST(TextStore, TheLongestParagraphIsKeptThroughRandomEdits) {
  const std::string pieces[] = {"a", "bcd", "efghijkl", "\r\n", "x\r\ny", "\r\n\r\n"};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    TextStore store;
    store.Assign("abc\r\ndefgh\r\n\r\nij");
    // Typing runs at one place (the longest growing a character at a time) between jumps.
    int at = 0;
    for (int step = 0; step < 2000; ++step) {
      if (pick(8) == 0) at = pick(store.Length() + 1);
      if (store.InsideLineBreak(at)) --at;
      if (pick(3) > 0 || store.Length() == 0) {
        const std::string& piece = pieces[pick(pick(2) == 0 ? 6 : 1)];
        store.Insert(at, piece);
        at += static_cast<int>(piece.size());
      } else {
        int end = std::min(store.Length(), at + 1 + pick(6));
        if (store.InsideLineBreak(end)) ++end;
        store.Erase(at, end - at);
      }
      ASSERT_EQ(store.LongestParagraph(), LongestByWalking(store)) << "step " << step;
    }
  }
}

}  // namespace
