// Which files a folder search reads, by name: patterns such as "*.txt;*.c;*.h", separated by
// semicolons, with "*" for any run of characters and "?" for one. "*.*" (as on Windows, where
// these patterns come from), "*" and an empty list take every file, a name without a dot
// included. ASCII letters match in either case ("*.txt" takes README.TXT). Names are the file
// system's bytes; a "?" takes one UTF-8 character, or one byte that is not UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zen::filesearch {

class FilePatterns {
 public:
  explicit FilePatterns(std::string_view list);

  bool Matches(std::string_view name) const;
  bool TakesEveryFile() const { return m_every; }

 private:
  std::vector<std::string> m_patterns;
  bool m_every = false;
};

}  // namespace zen::filesearch
