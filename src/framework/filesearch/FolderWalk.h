// The walk of a folder search (see FileSearch.h for its order and its rules on links and
// special files): each file to search, and each file or folder skipped on the way, in walk
// order.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "FilePatterns.h"
#include "FileSearch.h"

namespace zen::filesearch {

struct WalkEntry {
  std::string path;
  bool viaLink = false;            // a symbolic link to a file, to be opened through it
  std::optional<Skipped> skipped;  // set: not to be searched, for this reason
};

// Hands every entry to `take` in walk order; ends early when the stop token asks.
void WalkFolder(const std::string& folder, const FilePatterns& patterns, bool subfolders,
                const std::function<void(WalkEntry&&)>& take, const std::stop_token& stop);

}  // namespace zen::filesearch
