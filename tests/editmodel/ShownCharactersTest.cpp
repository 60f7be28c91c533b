// What a text's characters show as where they are measured and drawn: in a text with codes of
// its own (decoded from UTF-8, say), a code is the character its table gives it, measured as
// that character; the same bytes in another text, or in the same text loaded anew with other
// codes, are measured again as what they show there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/editmodel/EditModel.h"
#include "framework/encoding/Decode.h"
#include "framework/encoding/Unicode.h"

using zen::edit::EditModel;
using zen::edit::TextDocument;

namespace {

// One pixel for a character below U+1000, three for any other, whatever its bytes: what a
// measurer that measured bytes would get wrong.
class ByCharacter final : public zen::edit::TextMeasurer {
 public:
  int CharWidth(const zen::edit::MeasuredChar& c, const CHARFORMAT&) const override {
    ++calls;
    return c.shown < 0x1000 ? 1 : 3;
  }
  int TabWidth(const CHARFORMAT&) const override { return 8; }
  mutable int calls = 0;
};

// A text decoded from UTF-8 with its codes, as a document reads a file.
std::shared_ptr<TextDocument> Decoded(std::string_view utf8) {
  auto document = std::make_shared<TextDocument>();
  zen::encoding::Decoded decoded = zen::encoding::Decode(zen::encoding::Encoding::Utf8, utf8);
  document->SetCodeState(std::make_unique<zen::encoding::CodeState>(std::move(decoded.state)));
  document->Load(zen::edit::NormalizeFile(decoded.text));
  return document;
}

// The x after each character of the first line.
std::vector<int> Edges(const EditModel& model) {
  std::vector<int> edges;
  for (int pos = model.NextCharInLine(0); pos > 0 && pos <= model.GetTextLength(); pos = model.NextCharInLine(pos)) {
    edges.push_back(model.XFromPosition(pos));
    if (pos == model.GetTextLength()) break;
  }
  return edges;
}

TEST(ShownCharacters, ACodeIsMeasuredAndPlacedAsItsCharacter) {
  ByCharacter measurer;
  const auto document = Decoded("é😀a");
  EditModel model(document);
  model.SetMeasurer(&measurer);
  // é and 😀 are codes of two bytes each (F040 and F041); a is one byte.
  ASSERT_EQ(model.GetTextLength(), 5);
  EXPECT_EQ(Edges(model), (std::vector<int>{1, 4, 5}));
  std::vector<zen::edit::PlacedChar> placed;
  model.MetricsWith(measurer, *std::make_unique<zen::edit::WidthCache>()).Place(0, 5, 0, 100, placed);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].code, U'é');
  EXPECT_EQ(placed[1].code, U'😀');
  EXPECT_EQ(placed[1].x, 1);
  EXPECT_EQ(placed[2].code, U'a');
}

TEST(ShownCharacters, TheSameBytesInTwoTextsAreMeasuredAsWhatEachShows) {
  ByCharacter measurer;
  // F040 is é in one text and 😀 in the other; a CP932 text has its own user-defined
  // character there.
  const auto first = Decoded("é");
  const auto second = Decoded("😀");
  auto cp932 = std::make_shared<TextDocument>();
  cp932->Load(zen::edit::NormalizeFile("\xF0\x40"));
  ASSERT_EQ(first->Text(), "\xF0\x40");
  ASSERT_EQ(second->Text(), "\xF0\x40");
  EditModel a(first), b(second), c(cp932);
  for (EditModel* m : {&a, &b, &c}) m->SetMeasurer(&measurer);
  EXPECT_EQ(a.XFromPosition(2), 1);
  EXPECT_EQ(b.XFromPosition(2), 3);
  EXPECT_EQ(c.XFromPosition(2), 3);  // U+E000, the user-defined area's first
  // One editor moved onto the other text measures it anew.
  a.AttachDocument(second);
  EXPECT_EQ(a.XFromPosition(2), 3);
}

TEST(ShownCharacters, ATextLoadedAnewWithOtherCodesIsMeasuredAnew) {
  ByCharacter measurer;
  const auto document = Decoded("é\n");
  EditModel model(document);
  model.SetMeasurer(&measurer);
  EXPECT_EQ(model.XFromPosition(2), 1);
  // The same file read again in another way: F040 now stands for 😀.
  zen::encoding::Decoded again = zen::encoding::Decode(zen::encoding::Encoding::Utf8, "😀\n");
  document->SetCodeState(std::make_unique<zen::encoding::CodeState>(std::move(again.state)));
  document->Load(zen::edit::NormalizeFile(again.text));
  ASSERT_EQ(document->Text().substr(0, 2), "\xF0\x40");
  EXPECT_EQ(model.XFromPosition(2), 3);
  // Within one text a code keeps its width: asked once.
  const int calls = measurer.calls;
  zen::encoding::Converted typed = zen::encoding::FromUtf8("😀😀", document->Codes());
  model.SetSel(0, 0);
  model.ReplaceSel(typed.bytes);
  EXPECT_EQ(model.XFromPosition(6), 9);
  EXPECT_EQ(measurer.calls, calls);
}

}  // namespace
