// Desktop entry files (".desktop", "mimeapps.list"): groups of key=value lines, and the Exec
// line of an application turned into an argument vector.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen::shell {

// group name -> key -> raw value. Comments, blank lines and localized keys ("Name[ja]") are
// left out; the first occurrence of a key in a group wins.
using KeyFile = std::map<std::string, std::map<std::string, std::string>, std::less<>>;
// Nothing for a file that cannot be read as a small file (SmallFile.h): missing, not regular,
// too large.
std::optional<KeyFile> ReadKeyFile(const std::string& path);

// A value of type string: \s \n \t \r \\ unescaped.
std::string UnescapeValue(std::string_view raw);
// A list value ("a;b;c;"), each item unescaped; empty items dropped.
std::vector<std::string> ListValue(std::string_view raw);

// The arguments of an Exec value (already unescaped as a string) for one file: words split at
// blanks, double-quoted words taken whole with \" \` \$ \\ inside them; %f %F %u %U become
// the file as one argument, %% a percent sign, the other field codes nothing. Without any file
// code the file is added at the end. Nothing when the line is malformed: an open quote, a
// field code other than %% inside a quoted argument (the file's name would become part of
// a text, such as a shell's command), %F or %U inside a longer argument.
std::optional<std::vector<std::string>> ExecArguments(std::string_view exec, const std::string& file);

}  // namespace zen::shell
