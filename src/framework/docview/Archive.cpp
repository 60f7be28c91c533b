/*
 * A loading archive keeps one read position into m_bytes, which holds the data from the start or
 * grows as the rest of the open file is pulled in. Read, ReadAll and Remaining share both and give
 * nothing on a storing archive; the Write calls do nothing on a loading one.
 */
#include "framework/docview/Archive.h"

#include <algorithm>
#include <cstring>

#include "framework/base/CFile.h"

CArchive::CArchive(Mode nMode, std::string bytes, CDocument* pDocument)
    : m_pDocument(pDocument), m_mode(nMode), m_bytes(nMode == load ? std::move(bytes) : std::string()) {}

CArchive::CArchive(CFile* pFile, Mode nMode, CDocument* pDocument)
    : m_pDocument(pDocument), m_mode(nMode), m_pFile(nMode == load ? pFile : nullptr) {}

CArchive::CArchive(Sink sink, CDocument* pDocument) : m_pDocument(pDocument), m_mode(store), m_sink(std::move(sink)) {}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (m_mode != load || !lpBuf) return 0;
  // Bytes that Remaining has already pulled in are handed out first; only when they are used up is
  // the file read directly.
  if (m_pFile && m_position == m_bytes.size()) return m_pFile->Read(lpBuf, nMax);
  const std::size_t n = std::min<std::size_t>(nMax, m_bytes.size() - m_position);
  std::memcpy(lpBuf, m_bytes.data() + m_position, n);
  m_position += n;
  return static_cast<UINT>(n);
}

std::string CArchive::ReadAll() {
  if (m_mode != load) return {};
  Remaining();
  std::string rest = m_bytes.substr(m_position);
  m_position = m_bytes.size();
  return rest;
}

// The view points into m_bytes, so a later call that appends to the buffer can leave it dangling.
std::string_view CArchive::Remaining() {
  if (m_mode != load) return {};
  if (m_pFile) {
    char buffer[64 * 1024];
    while (const UINT n = m_pFile->Read(buffer, sizeof buffer)) m_bytes.append(buffer, n);
  }
  return std::string_view(m_bytes).substr(m_position);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (m_mode != store || !lpBuf) return;
  Write(std::string_view(static_cast<const char*>(lpBuf), nMax));
}

void CArchive::Write(std::string_view bytes) {
  if (m_mode != store) return;
  if (m_sink) {
    m_sink(bytes);
  } else {
    m_bytes.append(bytes);
  }
}
