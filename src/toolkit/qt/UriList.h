// The local files of a drop's URI list (text/uri-list), with their paths as the file system
// spells them: the percent-decoded bytes of each URI, whatever their encoding, never through
// a Unicode file name (a name that is not UTF-8 would be lost there).
#pragma once

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace zen::qt {

// The paths of the list's file URIs on this machine; nothing when the list names no file or
// any URI in it is not such a file.
std::optional<std::vector<std::string>> localPathsOfUriList(const QByteArray& uriList);

}  // namespace zen::qt
