// Pieces of a text replaced where it lies, in parts moved at once: the same text as building
// it anew, wherever the parts' edges fall, whether the pieces grow, shrink or stay as long,
// with pieces of one kind or each its own.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/editmodel/PieceMove.h"

namespace {

struct Replaced {
  std::string text;
  std::vector<int> starts;
};

// The text built anew, piece by piece.
Replaced Reference(const std::string& text, const std::vector<int>& positions, int oldLength,
                   const std::vector<std::string>& pieces) {
  Replaced out;
  std::size_t from = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    out.text += text.substr(from, static_cast<std::size_t>(positions[i]) - from);
    out.starts.push_back(static_cast<int>(out.text.size()));
    out.text += pieces[i];
    from = static_cast<std::size_t>(positions[i] + oldLength);
  }
  out.text += text.substr(from);
  return out;
}

Replaced WhereTheyLie(const std::string& text, const std::vector<int>& positions, int oldLength,
                      const std::vector<std::string>& pieces, int parts) {
  const int newLength = pieces.empty() ? 0 : static_cast<int>(pieces[0].size());
  const long long size = static_cast<long long>(text.size()) +
                         static_cast<long long>(positions.size()) * (newLength - oldLength);
  std::string room(static_cast<std::size_t>(std::max<long long>(size, static_cast<long long>(text.size()))), '#');
  room.replace(0, text.size(), text);
  Replaced out;
  out.starts.resize(positions.size());
  zen::edit::ReplacePiecesWhereTheyLie(room.data(), static_cast<long long>(text.size()), positions, oldLength, newLength,
                                       [&](std::size_t i) { return std::string_view(pieces[i]); }, out.starts.data(),
                                       parts);
  out.text = room.substr(0, static_cast<std::size_t>(size));
  return out;
}

TEST(PieceMove, EveryCutIntoPartsGivesTheTextBuiltAnew) {
  std::mt19937 random(20270105);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const int oldLength = static_cast<int>(random() % 5);
    const int newLength = static_cast<int>(random() % 7);
    std::string text(static_cast<std::size_t>(random() % 3000), 'a');
    for (char& c : text) c = static_cast<char>('a' + random() % 26);
    // Sorted places, not overlapping, some back to back, some at the text's ends.
    std::vector<int> positions;
    for (int at = static_cast<int>(random() % 3); at + oldLength <= static_cast<int>(text.size());) {
      positions.push_back(at);
      at += oldLength + static_cast<int>(random() % (random() % 2 ? 3 : 200));
    }
    if (positions.empty()) continue;
    const bool repeated = random() % 2 == 0;
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      std::string piece(static_cast<std::size_t>(newLength), 'X');
      if (!repeated) {
        for (char& c : piece) c = static_cast<char>('A' + random() % 26);
      }
      pieces.push_back(piece);
    }
    const Replaced expected = Reference(text, positions, oldLength, pieces);
    for (const int parts : {1, 2, 3, 8, 64}) {
      SCOPED_TRACE(parts);
      const Replaced got = WhereTheyLie(text, positions, oldLength, pieces, parts);
      ASSERT_EQ(got.text, expected.text);
      ASSERT_EQ(got.starts, expected.starts);
    }
  }
}

TEST(PieceMove, APieceFarLongerThanThePartsTakesOnePart) {
  // Growth past what a part holds: the parts' edges would be written over before they are read.
  const std::string text = "ab" + std::string(40, 'x') + "ab" + std::string(40, 'y') + "ab";
  const std::vector<int> positions = {0, 42, 84};
  const std::vector<std::string> pieces(3, std::string(500, 'P'));
  const Replaced expected = Reference(text, positions, 2, pieces);
  for (const int parts : {1, 3}) {
    const Replaced got = WhereTheyLie(text, positions, 2, pieces, parts);
    EXPECT_EQ(got.text, expected.text);
    EXPECT_EQ(got.starts, expected.starts);
  }
}

}  // namespace
