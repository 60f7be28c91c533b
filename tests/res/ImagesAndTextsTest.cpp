// The toolbar bitmap and the icons as pictures (sizes, colours, one drawing per button), and
// every text of the table converting to CP932.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ResFixture.h"

namespace {

using zen::res::Image;

// Images are checked as text: each row is a string with one character per pixel, either '.' or a
// hex digit. ExpectWellFormed settles an image's size and alphabet, and the toolbar test then
// slices the strip into buttons by column. The text test gathers what the menus, strings and
// dialogs hold into one list and converts each entry to CP932 and back. The fixture sets the
// resource table before each test, so lookups go straight to zen::res.
bool IsPixel(char c) { return c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// ASSERT_* leaves only this helper, so the calling test still runs on after a failure here.
void ExpectWellFormed(const Image& image, int width, int height) {
  EXPECT_EQ(image.width, width);
  EXPECT_EQ(image.height, height);
  ASSERT_EQ(image.rows.size(), static_cast<std::size_t>(height));
  for (std::string_view row : image.rows) {
    ASSERT_EQ(row.size(), static_cast<std::size_t>(width));
    for (char c : row) ASSERT_TRUE(IsPixel(c)) << "pixel '" << c << "'";
  }
}

// The pixels of button `index` of a toolbar strip, row after row.
std::string ButtonPixels(const Image& strip, int index, int width) {
  std::string pixels;
  // Button i covers columns i*width up to (i+1)*width: with width 18, button 2 starts at column
  // 36. A start beyond the row's end makes substr throw.
  for (std::string_view row : strip.rows) pixels += row.substr(static_cast<std::size_t>(index * width), width);
  return pixels;
}

TEST_F(ProgramResources, ToolbarBitmapHoldsOneDistinctDrawingPerButton) {
  const zen::res::Bitmap* bitmap = zen::res::FindBitmap(128);
  ASSERT_NE(bitmap, nullptr);
  ExpectWellFormed(bitmap->image, 270, 15);

  int buttons = 0;
  // Separators are entries of id 0 and have no image in the strip, so they are not counted.
  // Fifteen commands at 18 pixels give the 270 columns.
  for (UINT id : zen::res::FindToolbar(128)->buttons) buttons += id != 0;
  EXPECT_EQ(buttons * 18, bitmap->image.width) << "one image per button";

  std::set<std::string> drawings;
  for (int i = 0; i < buttons; ++i) {
    const std::string pixels = ButtonPixels(bitmap->image, i, 18);
    const auto drawn = pixels.size() - std::count(pixels.begin(), pixels.end(), '.');
    EXPECT_GT(drawn, 30u) << "button image " << i << " is nearly empty";
    // The set also counts '.', so more than two means at least two colours beside the transparent
    // pixels.
    EXPECT_GT(std::set<char>(pixels.begin(), pixels.end()).size(), 2u) << "button image " << i << " has one colour";
    drawings.insert(pixels);
  }
  EXPECT_EQ(drawings.size(), static_cast<std::size_t>(buttons)) << "two buttons share a drawing";
}

TEST_F(ProgramResources, IconsComeAt32And16Pixels) {
  for (UINT id : {128u, 129u}) {
    const zen::res::Icon* icon = zen::res::FindIcon(id);
    ASSERT_NE(icon, nullptr) << id;
    ASSERT_EQ(icon->images.size(), 2u) << id;
    ExpectWellFormed(icon->images[0], 32, 32);
    ExpectWellFormed(icon->images[1], 16, 16);
  }
  EXPECT_NE(zen::res::FindIcon(128)->images[0].rows, zen::res::FindIcon(129)->images[0].rows);
}

TEST_F(ProgramResources, PaletteHasTheSixteenStandardColours) {
  const auto palette = zen::res::FindBitmap(128)->palette;
  EXPECT_EQ(palette[0], RGB(0, 0, 0));
  EXPECT_EQ(palette[7], RGB(192, 192, 192));
  // A pure blue entry also shows up swapped channels, because COLORREF keeps red in its low byte.
  EXPECT_EQ(palette[12], RGB(0, 0, 255));
  EXPECT_EQ(palette[15], RGB(255, 255, 255));
  EXPECT_EQ(std::set<COLORREF>(palette.begin(), palette.end()).size(), 16u);
}

// Parents come before their children, and separators add their empty text. The views do not own
// their characters, so the table has to outlive the list.
void CollectTexts(const std::vector<zen::res::MenuItem>& items, std::vector<std::string_view>& out) {
  for (const auto& item : items) {
    out.push_back(item.text);
    CollectTexts(item.items, out);
  }
}

TEST_F(ProgramResources, EveryTextConvertsToCp932AndBack) {
  const zen::res::Table& table = zen::res::GetTable();
  std::vector<std::string_view> texts;
  for (const auto& menu : table.menus) CollectTexts(menu.items, texts);
  for (const auto& s : table.strings) texts.push_back(s.text);
  for (const auto& d : table.dialogs) {
    texts.push_back(d.caption);
    texts.push_back(d.fontFace);
    for (const auto& item : d.items) texts.push_back(item.text);
  }
  // Without a minimum, an empty table would let the loop below pass with nothing checked.
  ASSERT_GT(texts.size(), 200u);
  for (std::string_view text : texts) {
    CString cp932;
    ASSERT_NO_THROW(cp932 = zen::res::Text(text)) << text;
    // The way back catches a character that was silently replaced, which a conversion that merely
    // does not throw would hide.
    EXPECT_EQ(cp932.ToUtf8(), text);
  }
}

}  // namespace
