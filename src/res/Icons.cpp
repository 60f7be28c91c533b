// The icons: 128 for the program and its main window, 129 for document windows (also
// shown in the about box), each at 32 x 32 and 16 x 16.
#include <array>
#include <string_view>
#include <vector>

#include "res/Palette.h"
#include "res/Resource.h"
#include "res/ResourceParts.h"

namespace zendrile::resources {
namespace {

using zen::res::Icon;
using zen::res::Image;

// The program: a blue tile with a white Z.
constexpr std::array<std::string_view, 32> kProgram32{
    "................................",
    ".....0000000000000000000000.....",
    "...00cccccccccccccccccccccc00...",
    "..00cccccccccccccccccccccccc00..",
    "..0cccccccccccccccccccccccccc0..",
    ".0cccccccccccccccccccccccccccc0.",
    ".0cccccccccccccccccccccccccccc0.",
    ".0ccccccffffffffffffffffcccccc0.",
    ".0ccccccffffffffffffffff4ccccc0.",
    ".0ccccccffffffffffffffff4ccccc0.",
    ".0ccccccffffffffffffffff4ccccc0.",
    ".0ccccccc44444444444ffff4ccccc0.",
    ".0ccccccccccccccccffffff4ccccc0.",
    ".0cccccccccccccccffffff44ccccc0.",
    ".0cccccccccccccffffff444cccccc0.",
    ".0ccccccccccccffffff44cccccccc0.",
    ".0ccccccccccffffff444ccccccccc0.",
    ".0cccccccccffffff44ccccccccccc0.",
    ".0cccccccffffff444cccccccccccc0.",
    ".0ccccccffffff44cccccccccccccc0.",
    ".0ccccccffff444ccccccccccccccc0.",
    ".0ccccccffffffffffffffffcccccc0.",
    ".0ccccccffffffffffffffff4ccccc0.",
    ".0ccccccffffffffffffffff4ccccc0.",
    ".0ccccccffffffffffffffff4ccccc0.",
    ".0ccccccc4444444444444444ccccc0.",
    ".0cccccccccccccccccccccccccccc0.",
    "..0cccccccccccccccccccccccccc0..",
    "..00cccccccccccccccccccccccc00..",
    "...00cccccccccccccccccccccc00...",
    ".....0000000000000000000000.....",
    "................................",
};

// Drawn separately, not scaled from the large tile: the slanting stroke of the Z is three pixels
// wide here and six there. A change to the design has to be made in both drawings.
constexpr std::array<std::string_view, 16> kProgram16{
    ".00000000000000.",
    "00cccccccccccc00",
    "0cccccccccccccc0",
    "0cccffffffffccc0",
    "0cccffffffff4cc0",
    "0cccc4444fff4cc0",
    "0cccccccfff44cc0",
    "0ccccccfff44ccc0",
    "0cccccfff44cccc0",
    "0ccccfff44ccccc0",
    "0cccfff44cccccc0",
    "0cccffffffffccc0",
    "0cccffffffff4cc0",
    "0cccc44444444cc0",
    "00cccccccccccc00",
    ".00000000000000.",
};

// A document: a page of text with the program's Z tile in its corner.
constexpr std::array<std::string_view, 32> kDocument32{
    "................................",
    "................................",
    "....0000000000000000............",
    "....0ffffffffffffff00...........",
    "....0ffffffffffffff070..........",
    "....0ffffffffffffff0770.........",
    "....0ffffffffffffff07770........",
    "....0ffffffffffffff077770.......",
    "....0ffffffffffffff0000000......",
    "....0ffffffffffffffffffff0......",
    "....0ffffffffffffffffffff0......",
    "....0ff4444444444444444ff0......",
    "....0ffffffffffffffffffff0......",
    "....0ffffffffffffffffffff0......",
    "....0ff4444444444444444ff0......",
    "....0ffffffffffffffffffff0......",
    "....0ffffffffffffffffffff0......",
    "....0ff4444444444444444ff0......",
    "....0ffffffffffffff00000000000..",
    "....0fffffffffffff00ccccccccc00.",
    "....0ff444444444440ccccccccccc0.",
    "....0fffffffffffff0ccfffffffcc0.",
    "....0fffffffffffff0ccfffffffcc0.",
    "....0ff444444444440ccccccfffcc0.",
    "....0fffffffffffff0ccccfffcccc0.",
    "....0fffffffffffff0ccfffcccccc0.",
    "....0ff444444444440ccfffffffcc0.",
    "....0fffffffffffff0ccfffffffcc0.",
    "....0fffffffffffff0ccccccccccc0.",
    "....0000000000000000ccccccccc00.",
    "...................00000000000..",
    "................................",
};

// The tile takes the lower right 8 x 8 pixels, from row 8 and column 8 on, against 13 x 13 in the
// large drawing. That leaves four rows for the Z, which therefore has no shaded edge here.
constexpr std::array<std::string_view, 16> kDocument16{
    "..00000000......",
    "..0ffffff00.....",
    "..0ffffff070....",
    "..0ffffff0770...",
    "..0ffffff00000..",
    "..0ffffffffff0..",
    "..0f44444444f0..",
    "..0ffffffffff0..",
    "..0f44444000000.",
    "..0fffff0cccccc0",
    "..0f44440cffffc0",
    "..0fffff0cccfcc0",
    "..0f44440ccfccc0",
    "..0fffff0cffffc0",
    "..0000000cccccc0",
    ".........000000.",
};

// N is deduced from the array, so one check serves both sizes: N rows are given by the type, and
// each row must be N characters long. A drawing with a row missing fails as well. With 31 strings
// in an array of 32, the last string_view is empty, and its size 0 is not 32.
template <std::size_t N>
constexpr bool IsSquare(const std::array<std::string_view, N>& rows) {
  // size() counts bytes, which equals pixels only while each pixel is a single-byte character.
  for (std::string_view row : rows)
    if (row.size() != N) return false;
  return true;
}
// Checked while compiling, so a row that lost or gained a character stops the build instead of
// giving a skewed picture. Add any new drawing here too, since Square does no check of its own.
static_assert(IsSquare(kProgram32) && IsSquare(kProgram16) && IsSquare(kDocument32) && IsSquare(kDocument16));

// Takes width and height from the array type, so the stated size cannot drift from the number of
// rows. It relies on the assertion above for the row lengths.
template <std::size_t N>
Image Square(const std::array<std::string_view, N>& rows) {
  // The inner braces take the rows as a range, in the order they are drawn. Their characters are
  // string literals and exist for the whole run.
  return {static_cast<int>(N), static_cast<int>(N), {rows.begin(), rows.end()}};
}

}  // namespace

// IDR_MAINFRAME is also what main() looks up for the application's window icon, and AboutBox()
// names IDR_ZENDRITYPE for its picture, so these IDs must stay in step with both.
std::span<const Icon> Icons() {
  // Each icon holds its large drawing first and its small one second, with one palette for both. A
  // new character in a drawing therefore needs a colour in kPalette.
  static const std::vector<Icon> icons{
      {IDR_MAINFRAME, kPalette, {Square(kProgram32), Square(kProgram16)}},
      {IDR_ZENDRITYPE, kPalette, {Square(kDocument32), Square(kDocument16)}},
  };
  // The span refers to the static vector, so it stays valid after the return and later calls give
  // the same icons.
  return icons;
}

}  // namespace zendrile::resources
