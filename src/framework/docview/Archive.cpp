#include "framework/docview/Archive.h"

#include <algorithm>
#include <cstring>

CArchive::CArchive(Mode nMode, std::string bytes, CDocument* pDocument)
    : m_pDocument(pDocument), m_mode(nMode), m_bytes(nMode == load ? std::move(bytes) : std::string()) {}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (m_mode != load || !lpBuf) return 0;
  const std::size_t n = std::min<std::size_t>(nMax, m_bytes.size() - m_position);
  std::memcpy(lpBuf, m_bytes.data() + m_position, n);
  m_position += n;
  return static_cast<UINT>(n);
}

std::string CArchive::ReadAll() {
  if (m_mode != load) return {};
  std::string rest = m_bytes.substr(m_position);
  m_position = m_bytes.size();
  return rest;
}

std::string_view CArchive::Remaining() const {
  if (m_mode != load) return {};
  return std::string_view(m_bytes).substr(m_position);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (m_mode != store || !lpBuf) return;
  m_bytes.append(static_cast<const char*>(lpBuf), nMax);
}

void CArchive::Write(std::string_view bytes) {
  if (m_mode == store) m_bytes.append(bytes);
}
