// CRichEditDoc: reading a file in its encoding, writing it back in it or in another, and the
// encoding and codes its recovery journal keeps.
#include <cerrno>
#include <cstdint>
#include <utility>

#include "framework/base/CFile.h"
#include "framework/base/FileName.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StartupSteps.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/editmodel/Rewrite.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/editmodel/TextLimit.h"
#include "framework/encoding/Detect.h"
#include "framework/recovery/JournalFormat.h"
#include "framework/richedit/EncodingChoice.h"
#include "framework/richedit/RecoveryRecorder.h"
#include "framework/richedit/RichEditDoc.h"
#include "framework/richedit/RichEditReading.h"

using zen::encoding::CodeState;
using zen::encoding::FileEncoding;

namespace {

// The encoding files are read in for now; none: each file's own, detected.
std::optional<FileEncoding> g_readAs;

CString ShownName(std::string_view path) { return zen::docview::ShownInMessage(DisplayNameFromPath(path).view()); }
CString NameOf(FileEncoding encoding) { return CString(zen::encoding::StatusName(encoding)); }

}  // namespace

// The file holds more kinds of characters CP932 lacks (or of bytes that are none) than a
// text has codes for: its bytes are taken as they are.
void zen::richedit::TellRawBytes(std::string_view path, FileEncoding encoding) {
  AfxMessageBox(zen::res::FormatString(AFX_IDP_ENCODING_READ_RAW, {ShownName(path), NameOf(encoding)}),
                MB_OK | MB_ICONEXCLAMATION);
}

CRichEditDoc::CReadAs::CReadAs(std::optional<FileEncoding> encoding) : m_previous(std::exchange(g_readAs, encoding)) {}
CRichEditDoc::CReadAs::~CReadAs() { g_readAs = m_previous; }

void CRichEditDoc::ReadText(CArchive& ar) {
  m_chosen = g_readAs;
  const auto take = [this, &ar](zen::edit::ReadText whole, FileEncoding encoding) {
    if (whole.raw) zen::richedit::TellRawBytes(ar.GetFilePath().view(), encoding);
    m_pText->SetCodeState(std::move(whole.codes));
    m_pText->Load(std::move(whole.text));
  };
  CFile* file = ar.GetFile();
  if (!file) {
    const std::string_view bytes = ar.Remaining();
    const FileEncoding encoding = g_readAs.value_or(
        zen::encoding::Detect(bytes.substr(0, zen::encoding::kDetectionPrefix), bytes.size() <= zen::encoding::kDetectionPrefix));
    take(zen::richedit::DecodeWhole(bytes, encoding), encoding);
    return;
  }
  // Straight from the file into the text's storage, without a copy in between.
  const std::uint64_t length = file->GetLength();
  const std::uint64_t at = file->GetPosition();
  const std::uint64_t rest = length > at ? length - at : 0;
  // Refused before anything is allocated; a text that only outgrows the control while it is
  // read (lone line breaks become CR LF, a file still growing) is refused then.
  const auto tooLarge = [&ar] { return CFileException(CFileException::fileTooLarge, EFBIG, ar.GetFilePath()); };
  if (rest > static_cast<std::uint64_t>(zen::edit::kMaxTextLength)) throw tooLarge();
  // Read at offsets, so that a large file is read in parts at once.
  const zen::edit::ByteSourceAt readAt = [file, at](char* buffer, std::size_t capacity, std::uint64_t offset) {
    return std::size_t{file->ReadAt(at + offset, buffer, static_cast<UINT>(std::min(capacity, zen::richedit::kLargestRead)))};
  };
  try {
    if (rest > 0 && file->IsRegularFile()) {
      // The file's first bytes, and one more to tell whether the file ends within them: they
      // decide the encoding, and a large file shows them while the rest is read.
      const bool large = rest >= zen::richedit::kShownFirstFrom;
      std::string start;
      if (!g_readAs || large) {
        start.resize(std::min<std::uint64_t>(rest, zen::encoding::kDetectionPrefix + 1));
        start.resize(readAt(start.data(), start.size(), 0));
      }
      const FileEncoding encoding =
          g_readAs ? *g_readAs : zen::encoding::Detect(start, start.size() <= zen::encoding::kDetectionPrefix);
      zen::startup::Note("encoding known");
      if (large) {
        ReadInBackground(*file, at, rest, encoding, start);
        zen::startup::Note("first lines read");
        return;
      }
      take(zen::richedit::ReadWhole(readAt, rest, encoding), encoding);
      zen::startup::Note("whole text read");
    } else {
      // An empty file (or one that is no regular file) read in a chosen encoding is written
      // in it.
      m_pText->SetEncoding(g_readAs.value_or(FileEncoding{}), nullptr);
      m_pText->Load(zen::edit::ReadNormalized(
          [&ar](char* buffer, std::size_t capacity) {
            return std::size_t{ar.Read(buffer, static_cast<UINT>(std::min(capacity, zen::richedit::kLargestRead)))};
          },
          static_cast<std::size_t>(rest)));
    }
  } catch (const zen::edit::TextTooLarge&) {
    throw tooLarge();
  }
}

BOOL CRichEditDoc::ReadAgainAs(std::optional<FileEncoding> encoding) {
  const CString path = GetPathName();
  if (path.IsEmpty()) return FALSE;
  {
    // A file that cannot be opened leaves the text as it is.
    CFile probe;
    CFileException error;
    if (!probe.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
      if (error.m_strFileName.IsEmpty()) error.m_strFileName = path;
      ReportSaveLoadException(path, error.GetErrorMessage(), FALSE);
      return FALSE;
    }
  }
  const CReadAs readAs(encoding);
  if (OnOpenDocument(path)) return TRUE;
  // The text is gone and the file is not in it: nothing is left that could be saved over it.
  OnCloseDocument();
  return FALSE;
}

zen::dialogs::Choice CRichEditDoc::GetSaveAsChoice() const { return zen::richedit::WriteChoice(m_pText->GetFileEncoding()); }

BOOL CRichEditDoc::OnSaveAsChoice(int nChoice) {
  m_saveAs = zen::richedit::WriteEncodingOf(nChoice, m_pText->GetFileEncoding());
  return TRUE;
}

BOOL CRichEditDoc::OnSaveDocument(LPCTSTR lpszPathName) {
  // A file whose reading failed left nothing of it here: nothing is written over it.
  if (m_strUnread) return FALSE;
  const FileEncoding own = m_pText->GetFileEncoding();
  const FileEncoding target = std::exchange(m_saveAs, std::nullopt).value_or(own);
  // Into another encoding the text goes through its characters, made beforehand; in its own,
  // it streams out as it is, unless that encoding lacks some of its characters.
  std::optional<zen::edit::Rewritten> rewritten;
  if (target.kind != own.kind) rewritten = zen::edit::WriteAs(*m_pText, target);
  const std::size_t lost = rewritten ? rewritten->lost : zen::edit::LostInOwnEncoding(*m_pText);
  if (lost > 0) {
    const CString name = ShownName(lpszPathName ? lpszPathName : "");
    const CString prompt =
        zen::res::FormatString(AFX_IDP_ENCODING_LOSES, {name, NameOf(target), CString(std::to_string(lost))});
    if (AfxMessageBox(prompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) return FALSE;
    if (!rewritten) rewritten = zen::edit::WriteAs(*m_pText, target);
  }
  const bool markOnly = !rewritten && target.bom != own.bom;
  if (markOnly) m_pText->SetByteOrderMark(target.bom);
  m_pWriting = rewritten ? &rewritten->bytes : nullptr;
  const BOOL saved = COleDocument::OnSaveDocument(lpszPathName);
  m_pWriting = nullptr;
  if (!saved) {
    if (markOnly) m_pText->SetByteOrderMark(own.bom);
    return FALSE;
  }
  if (rewritten) TakeWritten(rewritten->bytes, target);
  if (target != own) m_chosen = target;
  return TRUE;
}

BOOL CRichEditDoc::ReloadFromDisk() {
  const CReadAs readAs(m_chosen);
  return COleDocument::ReloadFromDisk();
}

void CRichEditDoc::TakeWritten(std::string_view bytes, FileEncoding encoding) {
  const zen::edit::RecoveryRecorder::FileReading reading(m_pRecorder.get());
  zen::edit::ReadText written = zen::richedit::DecodeWhole(bytes, encoding);
  const std::span<const char> text = written.text.bytes.Range(0, written.text.bytes.Length());
  // The same bytes mean the same characters (a code of the new table is given to the
  // character it stood for where it first stands): the text stays, and the windows' undo.
  const bool same = std::string_view(text.data(), text.size()) == m_pText->Contiguous();
  m_pText->SetCodeState(std::move(written.codes));
  if (!same) m_pText->Load(std::move(written.text));
}

std::string CRichEditDoc::GetRecoveryCodes() {
  const CodeState* state = m_pText->GetCodeState();
  return state ? zen::recovery::EncodeCodeState(*state) : std::string();
}

BOOL CRichEditDoc::ReadAsRecorded(std::string_view codes) {
  FileEncoding recorded;
  if (!codes.empty()) {
    const std::optional<CodeState> state = zen::recovery::DecodeCodeState(codes);
    if (!state) return FALSE;
    recorded = state->encoding;
  }
  if (recorded.kind == m_pText->GetFileEncoding().kind || GetPathName().IsEmpty()) return TRUE;
  const CReadAs readAs(recorded);
  return OnOpenDocument(GetPathName());
}

BOOL CRichEditDoc::RestoreRecoveredText(std::string_view text, int lineBreakStyle,
                                        std::unique_ptr<zen::recovery::JournalFile> from, std::string_view codes) {
  std::unique_ptr<CodeState> state;
  if (!codes.empty()) {
    std::optional<CodeState> recorded = zen::recovery::DecodeCodeState(codes);
    if (!recorded) return FALSE;
    // Over the file it was read from, the text keeps the lines of ISO-2022-JP written in a
    // way of their own.
    if (const CodeState* own = m_pText->GetCodeState(); own && own->encoding.kind == recorded->encoding.kind) {
      recorded->jis.lines = own->jis.lines;
    }
    state = std::make_unique<CodeState>(std::move(*recorded));
  }
  m_pText->SetCodeState(std::move(state));
  m_pText->SetText(text);
  if (lineBreakStyle >= 0 && lineBreakStyle <= 2) m_pText->SetLineBreakStyle(static_cast<zen::edit::LineBreakStyle>(lineBreakStyle));
  SetModifiedFlag(TRUE);
  if (m_pRecorder) m_pRecorder->Restored(std::move(from));
  return TRUE;
}
