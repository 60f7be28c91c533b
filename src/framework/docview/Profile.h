// The application's per-user profile: an INI-style file of sections and entries
// ("[Recent File List]" / "File1=..."), read once and written back whole, atomically, after
// every change. Values are kept as bytes (paths are the file system's own).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zen::docview {

class ProfileFile {
 public:
  // Reads the file; a missing or unreadable one is an empty profile. The program's name is
  // whose state folder a write keeps the old contents in when they cannot stay beside it.
  ProfileFile(std::string path, std::string_view programName);

  const std::string& Path() const { return m_path; }
  std::optional<std::string> Get(std::string_view section, std::string_view entry) const;
  // Sets (or with nullopt removes) an entry and writes the file; false when writing failed.
  bool Set(std::string_view section, std::string_view entry, std::optional<std::string_view> value);
  // Removes a whole section and writes the file.
  bool RemoveSection(std::string_view section);
  // Replaces a whole section with the entries and writes the file.
  bool SetSection(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries);

  // The file's text for the profile, and the profile read from such text.
  std::string Serialize() const;
  void Parse(std::string_view text);

 private:
  bool Write() const;

  std::string m_path;
  std::string m_programName;
  // Section names and entry names compare without regard to ASCII case, as on Windows.
  struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, std::map<std::string, std::string, NoCase>, NoCase> m_sections;
  std::map<std::string, std::size_t, NoCase> m_order;  // sections in the order first seen
};

}  // namespace zen::docview
