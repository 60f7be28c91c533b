// The main toolbar (128) and its bitmap: one 18 x 15 image per button, side by side in
// button order. Each image is drawn here on its own and joined into the 270 x 15 strip at
// compile time.
#include <array>
#include <string_view>
#include <vector>

#include "framework/base/Constants.h"
#include "res/Palette.h"
#include "res/Resource.h"
#include "res/ResourceParts.h"

namespace zendrile::resources {
namespace {

using zen::res::Bitmap;
using zen::res::Image;
using zen::res::Toolbar;

// Also the number of characters in each glyph row. A std::string_view carries its length at run
// time and not in its type, so the array type alone can't enforce this width; AllRowsFit does.
constexpr int kButtonWidth = 18;
// The extent of Glyph. A sixteenth row fails to compile, while a forgotten row leaves an empty
// view at the end of the array, which AllRowsFit then rejects because its length is 0.
constexpr int kButtonHeight = 15;

using Glyph = std::array<std::string_view, kButtonHeight>;

// Each character is one pixel: a hexadecimal digit is an index into kPalette, and '.' marks the
// area around the drawing. The fourth row, for example, is four dots, a black '0', five white 'f',
// then '0', 'f', '0' and five dots, 18 characters in all. When editing, replace characters one for
// one so that the row keeps its length.
constexpr Glyph kNew{
    "..................",
    "....0000000.......",
    "....0fffff00......",
    "....0fffff0f0.....",
    "....0fffff0ff0....",
    "....0fffff0000....",
    "....0ffffffff0....",
    "....0ffffffff0....",
    "....0ffffffff0....",
    "....0ffffffff0....",
    "....0ffffffff0....",
    "....0ffffffff0....",
    "....0ffffffff0....",
    "....0ffffffff0....",
    "....0000000000....",
};
constexpr Glyph kOpen{
    "..................",
    "...........000....",
    "..........0...0.0.",
    "..............00..",
    ".00000.......000..",
    "0bbbbb0...........",
    "0b3333300000000...",
    "0b333333333330....",
    "0b3330000000000000",
    "0b330bbbbbbbbbbb0.",
    "0b30bbbbbbbbbbb0..",
    "0b0bbbbbbbbbbb0...",
    "00bbbbbbbbbbb0....",
    "0000000000000.....",
    "..................",
};
constexpr Glyph kSave{
    "..................",
    "..0000000000000...",
    "..0c0fffffff0c0...",
    "..0c0f00000f0c0...",
    "..0c0fffffff0c0...",
    "..0c0f00000f0c0...",
    "..0c0fffffff0c0...",
    "..0cc0000000cc0...",
    "..0ccccccccccc0...",
    "..0cc7777777cc0...",
    "..0cc7700777cc0...",
    "..0cc7700777cc0...",
    "..0cc7777777cc0...",
    "..0000000000000...",
    "..................",
};
constexpr Glyph kSaveAll{
    ".00000000000......",
    ".0c0fffff0c0......",
    ".0c0f000f0c0......",
    ".0c0fffff0c0......",
    ".0cc00000cc0......",
    ".0cccc00000000000.",
    ".0cc770c0fffff0c0.",
    ".0cc770c0f000f0c0.",
    ".0cc770c0fffff0c0.",
    ".000000cc00000cc0.",
    "......0ccccccccc0.",
    "......0cc77777cc0.",
    "......0cc77007cc0.",
    "......0cc77777cc0.",
    "......00000000000.",
};
constexpr Glyph kPrint{
    "..................",
    ".....00000000.....",
    ".....0ffffff0.....",
    ".....0f0000f0.....",
    ".....0ffffff0.....",
    ".....0f000ff0.....",
    "...000000000000...",
    "..0ffffffffffff0..",
    ".0777777777777770.",
    ".0777777777772270.",
    ".0777777777777770.",
    ".0888888888888880.",
    ".0000000000000000.",
    "..0888888888888...",
    "..................",
};
// The last row paints up to column 17, which is strip column 5 * 18 + 17 = 107, and kCut begins at
// 108. A drawing may fill its cell to the edge, but one more pixel would belong to the next
// button.
constexpr Glyph kPrintPreview{
    ".00000000.........",
    ".0ffffff00........",
    ".0ffffff070.......",
    ".0ffffff0000......",
    ".0ffffff00000.....",
    ".0f44440efeee0....",
    ".0fffff0feeee0....",
    ".0f44400eeeee00...",
    ".0fffff0eeeee0....",
    ".0f44440eeeee0....",
    ".0ffffff0000000...",
    ".0f444444400.000..",
    ".0fffffffff0..000.",
    ".00000000000...000",
    "................00",
};
constexpr Glyph kCut{
    "..................",
    ".....0.......0....",
    ".....0.......0....",
    ".....00.....00....",
    "......0.....0.....",
    "......00...00.....",
    ".......0...0......",
    ".......00.00......",
    "........0f0.......",
    ".......cc.cc......",
    "...cccc.....cccc..",
    "..c...c.....c...c.",
    "..c...c.....c...c.",
    "..c...c.....c...c.",
    "...ccc.......ccc..",
};
constexpr Glyph kCopy{
    ".0000000..........",
    ".0fffff00.........",
    ".0fffff070........",
    ".0fffff0000.......",
    ".0fffff0000000....",
    ".0f44440fffff00...",
    ".0fffff0fffff070..",
    ".0f44440fffff0000.",
    ".0fffff0ffffffff0.",
    ".0fffff0f444444f0.",
    ".0000000ffffffff0.",
    ".......0f444444f0.",
    ".......0ffffffff0.",
    ".......0ffffffff0.",
    ".......0000000000.",
};
constexpr Glyph kPaste{
    "....000000........",
    ".000777777000.....",
    ".030000000330.....",
    ".033333333330.....",
    ".033333333330.....",
    ".0333333000000....",
    ".03333330ffff00...",
    ".03333330ffff070..",
    ".03333330ffff0000.",
    ".03333330fffffff0.",
    ".03333330f44444f0.",
    ".03333330fffffff0.",
    ".03333330f44444f0.",
    ".03333330fffffff0.",
    ".0000000000000000.",
};
constexpr Glyph kUndo{
    "..................",
    "..................",
    "..................",
    "....0.............",
    "...00.............",
    "..0c000000000.....",
    ".0cccccccccccc0...",
    "..0c00000000ccc0..",
    "...00.......0cc0..",
    "....0........0cc0.",
    ".............0cc0.",
    "............0cc0..",
    "...........0cc0...",
    "..........000.....",
    "..................",
};
constexpr Glyph kGrep{
    "..............0...",
    "..............00..",
    ".........000000c0.",
    ".........0ccccccc0",
    ".........000000c0.",
    "...0000....00.00..",
    "..0ffe00..09000000",
    ".0feeee00099999990",
    ".0eeeeee0.09000000",
    ".0eeeeee0..00.....",
    ".00eeee00...0.....",
    "..00ee000.........",
    "...0000000........",
    "........000.......",
    ".........000......",
};
constexpr Glyph kWindowForward{
    "..................",
    "00000000000.......",
    "04444444440.......",
    "04444444440.......",
    "0ff00000000000....",
    "0ff04444444440....",
    "0ff044444444400...",
    "0ff0fffffffff000..",
    "0ff0ffffff000020..",
    "0ff0ffffff0222220.",
    "0000ffffff02222220",
    "...0ffffff0222220.",
    "...0ffffff000020..",
    "...0000000000000..",
    "..............0...",
};
// The counterpart of kWindowForward: the tip of the green arrow lies in column 0 here and in
// column 17 there, so swapping the two in kGlyphs would reverse what the buttons show.
constexpr Glyph kWindowPrevious{
    "..................",
    ".......00000000000",
    ".......04444444440",
    "...0...04444444440",
    "..0000000000000ff0",
    ".02000044444440ff0",
    "022222220444440ff0",
    ".02000020fffff0ff0",
    "..000ff020ffff0ff0",
    "...00ff020ffff0ff0",
    "....0ff020ffff0000",
    "....0f0220ffff0...",
    "....0f000fffff0...",
    "....00000000000...",
    "..................",
};
constexpr Glyph kDateTime{
    "..................",
    "....0.......0.....",
    ".000000000000000..",
    ".099099999990990..",
    ".099999999999990..",
    ".099999999999990..",
    ".0fffffffffffff0..",
    ".0f8f8f8f8f8f8f0..",
    ".0fffffffffffff0..",
    ".0f8f8f8fcc8f8f0..",
    ".0fffffffccffff0..",
    ".0f8f8f8f8f8f8f0..",
    ".0fffffffffffff0..",
    ".0f8f8f8f8f8f8f0..",
    ".000000000000000..",
};
constexpr Glyph kHelp{
    "..................",
    "......000000......",
    ".....0cccccc0.....",
    "....0cc0000cc0....",
    "....0cc0..0cc0....",
    ".....00...0cc0....",
    ".........0cc0.....",
    "........0cc0......",
    ".......0cc0.......",
    ".......0cc0.......",
    "........00........",
    "........00........",
    ".......0cc0.......",
    ".......0cc0.......",
    "........00........",
};

// Button order, which is also the order of the images in the bitmap.
constexpr std::array kGlyphs{&kNew,   &kOpen, &kSave,  &kSaveAll, &kPrint,         &kPrintPreview,  &kCut,      &kCopy,
                             &kPaste, &kUndo, &kGrep, &kWindowForward, &kWindowPrevious, &kDateTime, &kHelp};
// 18 * 15 = 270. Derived from kGlyphs, so that adding a glyph there widens the strip, the joined
// image and its declared width together.
constexpr int kStripWidth = kButtonWidth * static_cast<int>(kGlyphs.size());

using Strip = std::array<std::array<char, kStripWidth>, kButtonHeight>;

// Looks only at glyphs listed in kGlyphs; one that is defined but not listed goes unchecked. The
// comparison has to be exact, because JoinGlyphs reads 18 characters from each row: a longer row
// would be cut without notice and a shorter one read past the end of its view.
constexpr bool AllRowsFit() {
  for (const Glyph* glyph : kGlyphs)
    for (std::string_view line : *glyph)
      if (line.size() != kButtonWidth) return false;
  return true;
}
static_assert(AllRowsFit(), "every toolbar image row is one button wide");

// Copies pixel (row, col) of glyph g to column g * 18 + col of the same strip row. The black pixel
// in row 1, column 2 of kSave, which is glyph 2, lands in strip[1][38].
constexpr Strip JoinGlyphs() {
  // The braces give each cell a value from the start; the loops then overwrite all of them, since
  // the strip is exactly as wide as the glyphs together.
  Strip strip{};
  for (std::size_t g = 0; g < kGlyphs.size(); ++g)
    for (std::size_t row = 0; row < kButtonHeight; ++row)
      for (std::size_t col = 0; col < kButtonWidth; ++col) strip[row][g * kButtonWidth + col] = (*kGlyphs[g])[row][col];
  return strip;
}

constexpr Strip kStrip = JoinGlyphs();

Image StripImage() {
  Image image{kStripWidth, kButtonHeight, {}};
  // The rows of kStrip are plain char arrays without a terminating NUL, so the length is passed
  // along with the pointer. The loop variable is a reference, which makes the pointers lead into
  // kStrip itself and not into a temporary copy of the row.
  for (const auto& row : kStrip) image.rows.emplace_back(row.data(), row.size());
  return image;
}

}  // namespace

std::span<const Bitmap> Bitmaps() {
  // Built on the first call and kept, because the returned span only points into the vector: with
  // an ordinary local it would dangle as soon as the function returned.
  static const std::vector<Bitmap> bitmaps{{IDR_MAINFRAME, kPalette, StripImage()}};
  return bitmaps;
}

std::span<const Toolbar> Toolbars() {
  // The second IDR_MAINFRAME is the number under which Bitmaps() lists the strip. The commands
  // must follow the order of kGlyphs, with separators left out of the count: ID_FILE_PRINT is the
  // sixth entry but the fifth button, so its picture is glyph 4, strip columns 72 to 89. A new
  // button needs its command and its glyph inserted at matching places, or the buttons after it
  // show the wrong pictures.
  static const std::vector<Toolbar> toolbars{
      {IDR_MAINFRAME,
       kButtonWidth,
       kButtonHeight,
       IDR_MAINFRAME,
       {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_ALL, ID_SEPARATOR, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
        ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO, ID_EDIT_GREP, ID_SEPARATOR,
        ID_WINDOW_FORWARD, ID_WINDOW_PREVIOUS, ID_SEPARATOR, ID_EDIT_INSERT_DATETIME, ID_HELP_OPEN}},
  };
  return toolbars;
}

}  // namespace zendrile::resources
