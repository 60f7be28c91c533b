/*
 * Reads the search's arguments one by one into a stored query, with a small state that remembers
 * when the next argument must be a value. Error is meaningful only after the last argument, since
 * an option still waiting for its value shows only then. Query works on a copy, so resolving the
 * folder leaves the parsed state as it was.
 */
#include "grep/GrepCommandLine.h"

#include <cstring>
#include <string>

#include "framework/encoding/ProgramText.h"

namespace {

// The framework gives its own options without their dashes: put back as typed.
std::string AsTyped(const char* pszParam, BOOL bFlag) {
  const std::string param = pszParam ? pszParam : "";
  if (!bFlag || param.empty() || param[0] == '-') return param;
  return "--" + param;
}

}  // namespace

BOOL CGrepCommandLine::ParseParam(const char* pszParam, BOOL bFlag) {
  const std::string arg = AsTyped(pszParam, bFlag);
  // A pending value is settled before any option is compared: after "--grep", the argument
  // "--regex" becomes the text and leaves bRegex alone.
  switch (m_waiting) {
    case Waiting::Text:
      m_waiting = Waiting::Nothing;
      // Bytes that are no UTF-8 (typed in a terminal of another encoding) are searched for
      // as they are, as bytes taken from a CP932 document would be.
      m_query.strText = CString(zen::encoding::ProgramTextFromUtf8KeepingBytes(arg));
      return TRUE;
    case Waiting::Patterns:
      m_waiting = Waiting::Nothing;
      m_query.strPatterns = CString(zen::encoding::ProgramTextFromUtf8KeepingBytes(arg));
      return TRUE;
    case Waiting::Nothing:
      break;
  }
  if (arg == "--grep" || arg.starts_with("--grep=")) {
    m_bRequested = true;
    m_waiting = Waiting::Text;
    // The state is already Text, so the nested call stores the rest and clears it; FALSE keeps
    // dashes from being put before it. "--grep=" thus gives an empty text, not a missing one.
    if (arg != "--grep") return ParseParam(arg.c_str() + std::strlen("--grep="), FALSE);
    return TRUE;
  }
  if (arg == "--files" || arg.starts_with("--files=")) {
    m_bOptionsGiven = true;
    if (arg == "--files") {
      m_waiting = Waiting::Patterns;
    } else {
      m_query.strPatterns = CString(zen::encoding::ProgramTextFromUtf8(arg.substr(std::strlen("--files="))));
    }
    return TRUE;
  }
  if (arg == "--subfolders" || arg == "--regex" || arg == "--match-case") {
    m_bOptionsGiven = true;
    (arg == "--subfolders" ? m_query.bSubfolders : arg == "--regex" ? m_query.bRegex : m_query.bMatchCase) = TRUE;
    return TRUE;
  }
  // A second plain argument returns FALSE, as does one before --grep.
  if (m_bRequested && !bFlag && !m_bFolderGiven) {
    m_query.strFolder = CString(arg);
    m_bFolderGiven = true;
    return TRUE;
  }
  return FALSE;
}

CString CGrepCommandLine::Error() const {
  switch (m_waiting) {
    case Waiting::Text: return "option '--grep' requires the text to search for";
    case Waiting::Patterns: return "option '--files' requires file patterns";
    case Waiting::Nothing: break;
  }
  if (!m_bRequested && m_bOptionsGiven) return "options --files, --subfolders, --regex and --match-case go with --grep";
  return CString();
}

CFileSearchQuery CGrepCommandLine::Query(std::string_view workingFolder) const {
  CFileSearchQuery query = m_query;
  const std::string folder = query.strFolder.str();
  if (folder.empty()) {
    query.strFolder = CString(std::string(workingFolder));
  } else if (folder[0] != '/') {
    // "/home/a" and "src" give "/home/a/src"; "/" gets no second slash. An empty working folder
    // leaves the name relative.
    std::string base(workingFolder);
    if (!base.empty() && base.back() != '/') base += '/';
    query.strFolder = CString(base + folder);
  }
  return query;
}
