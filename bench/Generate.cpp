/*
 * Builds repeatable benchmark text from a fixed seed, so repeated calls in one build return
 * identical bytes.
 */
#include "Generate.h"

#include <random>
#include <vector>

namespace bench {

std::string GenerateText(std::size_t bytes) {
  const std::vector<std::string> words = {
      "alpha", "beta", "gamma", "delta", "editor", "window", "text", "line", "value", "x", "42", "(a,b)",
      "\x93\xFA\x96\x7B\x8C\xEA",          // 日本語
      "\x83\x5C\x83\x74\x83\x67",          // ソフト
      "\x95\x5C\x8E\xA6",                  // 表示
      "\x83\x65\x83\x4C\x83\x58\x83\x67",  // テキスト
      "\x95\xD2\x8F\x57",                  // 編集
      "\x82\xA0\x82\xA2\x82\xA4",          // あいう
  };
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> lineLength(10, 95);
  std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  std::string text;
  // The last line may overshoot by up to 104 bytes (94 of length, 8 of final word, 2 of line
  // break), so 128 spare avoids reallocation.
  text.reserve(bytes + 128);
  while (text.size() < bytes) {
    // A minimum length: the last word runs past it whole, so no double-byte character is split.
    const std::size_t end = text.size() + static_cast<std::size_t>(lineLength(random));
    bool first = true;
    while (text.size() < end) {
      if (!first) text += ' ';
      first = false;
      text += percent(random) < 6 ? "foo" : words[word(random)];
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace bench
