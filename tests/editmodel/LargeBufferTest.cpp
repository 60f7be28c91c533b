// The edit control's big blocks of memory grow keeping what they hold, whether they come from
// the heap or straight from the system, and the text of a replace-all that outgrows its room
// grows with them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/editmodel/EditModel.h"
#include "framework/editmodel/LargeBuffer.h"

namespace {

TEST(LargeBuffer, GrowingKeepsTheBytesAndGivesRoomAfterThem) {
  struct Case {
    const char* name;
    std::size_t from;
    std::size_t to;
  } cases[] = {
      {"on the heap", 100, 1000},
      {"from the heap to the system", 1000, std::size_t{3} << 20},
      {"from the system", std::size_t{3} << 20, std::size_t{40} << 20},
      {"by a byte", std::size_t{3} << 20, (std::size_t{3} << 20) + 1},
      {"to the same size", 4096, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zen::edit::LargeBuffer block(c.from);
    auto* bytes = static_cast<unsigned char*>(block.data());
    for (std::size_t i = 0; i < c.from; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    block.Grow(c.to);
    ASSERT_EQ(block.size(), c.to);
    bytes = static_cast<unsigned char*>(block.data());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < c.from; ++i) wrong += bytes[i] != static_cast<unsigned char>(i * 7 + i / 251);
    EXPECT_EQ(wrong, 0u);
    std::memset(bytes + c.from, 'x', c.to - c.from);  // the new room can be written
  }
}

TEST(LargeBuffer, AReplaceAllThatOutgrowsTheTextsRoomKeepsEveryOtherByte) {
  // Megabytes of short lines, each piece growing sixty times: far past the spare room.
  std::string text;
  while (text.size() < (std::size_t{3} << 20)) text += "a foo b\r\n";
  const std::string longer(180, 'z');
  std::string expected;
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find("foo", at);
    expected += text.substr(at, found == std::string::npos ? std::string::npos : found - at);
    if (found == std::string::npos) break;
    expected += longer;
    at = found + 3;
  }
  zen::edit::EditModel model;
  model.Load(text);
  EXPECT_GT(model.ReplaceAll("foo", longer, true, false), 0);
  EXPECT_TRUE(model.GetText() == expected);
  EXPECT_EQ(model.GetLineCount(), static_cast<int>(text.size() / 9) + 1);
}

}  // namespace
