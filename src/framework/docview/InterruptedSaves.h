// Saves cut short (the program killed while it rewrote a file in place): the copy of the
// file's old contents that such a save leaves is offered to the user, at start and whenever
// the file is opened or saved, never thrown away unasked while it holds a version the file
// does not (SaveCopies.h).
#pragma once

#include <string_view>

namespace zen::docview {

// Offers, one by one, the copies left of the file at path, or, with no path, of every file the
// state folder has a record of: put back into the file, discarded, or kept for the next time.
void OfferInterruptedSaves(std::string_view path = {});

}  // namespace zen::docview
