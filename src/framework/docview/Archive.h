// CArchive: the bytes a document reads from or writes to its file in Serialize. Loading
// reads the open file as Serialize asks for it (or hands out bytes held in memory); storing
// passes the bytes on as they come to the writer the document gives it (the file, replaced in
// one atomic step), or collects them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/base/CString.h"
#include "framework/base/Types.h"
#include "framework/window/CmdTarget.h"

// Classes an archive can store: created at run time like DYNCREATE ones; the schema number
// names the version of their stored form.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) IMPLEMENT_DYNCREATE(class_name, base_class_name)

class CDocument;
class CFile;

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // A loading archive over the file's bytes, or an empty storing one.
  CArchive(Mode nMode, std::string bytes = {}, CDocument* pDocument = nullptr);
  // A loading archive that reads the open file, which must outlive it, as it is asked to;
  // its errors are thrown as CFileException.
  CArchive(CFile* pFile, Mode nMode, CDocument* pDocument = nullptr);
  // A storing archive that hands every piece written to `sink` at once.
  using Sink = std::function<void(std::string_view)>;
  CArchive(Sink sink, CDocument* pDocument = nullptr);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return m_mode == load ? TRUE : FALSE; }
  BOOL IsStoring() const { return m_mode == store ? TRUE : FALSE; }

  // The document being read or written; its path names the file.
  CDocument* m_pDocument = nullptr;
  const CString& GetFilePath() const { return m_strFilePath; }
  void SetFilePath(const CString& path) { m_strFilePath = path; }

  // The file a loading archive reads; null for one over bytes in memory.
  CFile* GetFile() const { return m_pFile; }

  // Loading: copies up to nMax bytes from the read position and returns how many.
  UINT Read(void* lpBuf, UINT nMax);
  // Loading: every byte not yet read, which then counts as read.
  std::string ReadAll();
  // Loading: the bytes not yet read, without reading them (the rest of a file is read in).
  std::string_view Remaining();

  // Storing: passes the bytes on, or appends them.
  void Write(const void* lpBuf, UINT nMax);
  void Write(std::string_view bytes);
  // Storing without a sink: everything written so far.
  const std::string& Written() const { return m_bytes; }
  std::string TakeWritten() { return std::move(m_bytes); }

 private:
  Mode m_mode;
  CFile* m_pFile = nullptr;
  std::string m_bytes;
  Sink m_sink;
  std::size_t m_position = 0;
  CString m_strFilePath;
};
