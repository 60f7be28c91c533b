/*
 * Keeps a two-level map of sections and entries in memory and mirrors it to one text file. The
 * constructor fills the map through Parse, and Get answers from memory alone. A change is made in
 * the map first, then Write puts the whole Serialize result in the file, so a failed write still
 * leaves the new value readable. m_order remembers where each section first appeared, since the
 * map itself sorts by name.
 */
#include "framework/docview/Profile.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "framework/base/AtomicFile.h"
#include "framework/base/CFile.h"

namespace zen::docview {

bool ProfileFile::NoCase::operator()(const std::string& a, const std::string& b) const {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

ProfileFile::ProfileFile(std::string path, std::string_view programName)
    : m_path(std::move(path)), m_programName(programName) {
  // Only a regular file is read: a FIFO or a device in its place would block or never end.
  // A profile holds a few lines; more than a megabyte of it is not read.
  constexpr UINT kMaxProfileSize = 1u << 20;
  CFile file;
  if (!file.Open(m_path.c_str(), CFile::modeRead | CFile::typeBinary) || !file.IsRegularFile()) return;
  try {
    std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(file.GetLength(), kMaxProfileSize)), '\0');
    // Read may return fewer bytes than the length asked for, so the text is cut to what arrived
    // and no padding zeros reach Parse.
    text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    Parse(text);
  } catch (const CFileException&) {
  }
}

void ProfileFile::Parse(std::string_view text) {
  m_sections.clear();
  m_order.clear();
  std::string section;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines and comment lines are not stored, so Serialize does not write them back.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A heading without its closing bracket is skipped, and the entries after it still go to the
      // section before it.
      if (close == std::string_view::npos) continue;
      section = std::string(line.substr(1, close - 1));
      // The right side is evaluated first, so the first section gets 0, the second 1.
      if (!m_order.contains(section)) m_order[section] = m_order.size();
      m_sections[section];
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || section.empty()) continue;
    // Only the first '=' splits: "File1=a=b" gives entry "File1" with value "a=b". Spaces are
    // kept, and a repeated entry takes the last value.
    m_sections[section][std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
  }
}

std::string ProfileFile::Serialize() const {
  std::vector<std::pair<std::size_t, const std::string*>> sections;
  for (const auto& [name, entries] : m_sections) {
    // A section without entries leaves no heading in the file.
    if (entries.empty()) continue;
    auto order = m_order.find(name);
    sections.emplace_back(order == m_order.end() ? m_order.size() : order->second, &name);
  }
  std::sort(sections.begin(), sections.end());
  std::string out;
  for (const auto& [order, name] : sections) {
    if (!out.empty()) out += '\n';
    out += '[' + *name + "]\n";
    for (const auto& [entry, value] : m_sections.at(*name)) out += entry + '=' + value + '\n';
  }
  return out;
}

std::optional<std::string> ProfileFile::Get(std::string_view section, std::string_view entry) const {
  auto s = m_sections.find(std::string(section));
  if (s == m_sections.end()) return std::nullopt;
  auto e = s->second.find(std::string(entry));
  if (e == s->second.end()) return std::nullopt;
  return e->second;
}

bool ProfileFile::Set(std::string_view section, std::string_view entry, std::optional<std::string_view> value) {
  const std::string name(section);
  if (value) {
    // A line break would end the entry early; such values cannot be kept.
    if (value->find_first_of("\r\n") != std::string_view::npos) return false;
    if (!m_order.contains(name)) m_order[name] = m_order.size();
    m_sections[name][std::string(entry)] = std::string(*value);
  } else {
    auto s = m_sections.find(name);
    // Removing what is not there counts as success and does not touch the file.
    if (s == m_sections.end() || !s->second.erase(std::string(entry))) return true;
  }
  return Write();
}

bool ProfileFile::RemoveSection(std::string_view section) {
  // The place in m_order stays, so a section added again later returns to its old position.
  if (!m_sections.erase(std::string(section))) return true;
  return Write();
}

bool ProfileFile::SetSection(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string name(section);
  // All values are checked before the old entries are cleared, so a refused call changes nothing.
  for (const auto& [entry, value] : entries) {
    if (value.find_first_of("\r\n") != std::string::npos) return false;
  }
  if (!m_order.contains(name)) m_order[name] = m_order.size();
  auto& target = m_sections[name];
  target.clear();
  for (const auto& [entry, value] : entries) target[entry] = value;
  return Write();
}

bool ProfileFile::Write() const {
  if (m_path.empty()) return false;
  std::error_code error;
  // The error is ignored here because a folder that could not be made shows up as a failed write
  // below.
  std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), error);
  return WriteFileAtomically(m_path, Serialize(), m_programName).ok;
}

}  // namespace zen::docview
