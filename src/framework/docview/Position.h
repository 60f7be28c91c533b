// POSITION: an opaque place in one of the framework's lists (documents of a template, views
// of a document, templates of the application), walked with GetFirst...Position and
// GetNext...; null ends the walk.
#pragma once

#include <cstddef>
#include <cstdint>

struct ZenListPosition;
using POSITION = ZenListPosition*;

namespace zen::docview {

// Index i of a list is handed out as i + 1, so that null stays "no more".
inline POSITION PositionOf(std::size_t index) {
  return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1));
}
inline std::size_t IndexOf(POSITION pos) { return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos)) - 1; }

}  // namespace zen::docview
