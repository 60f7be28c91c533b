// JIS X 0208 and JIS X 0212 as Unicode, row and cell 1-94 each, generated (JisTable.cpp).
// Only the maps of the document's bytes (DocumentMap.cpp) read it.
#pragma once

namespace zen::encoding::jis {

inline constexpr char16_t kUnmapped = 0xFFFF;

extern const char16_t k0208[94][94];
extern const char16_t k0212[94][94];

}  // namespace zen::encoding::jis
