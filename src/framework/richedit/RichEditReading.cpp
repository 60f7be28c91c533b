// CRichEditDoc: a large file's first lines shown while the rest is read on threads of their
// own (RichEditDoc.h). Nothing of the file is lost on the way: the text holds the first lines
// only until the whole is there, every change and every reading of the whole text waits for
// it (TextDocument::AwaitWhole), and so does every input (window::SetInputGate).
#include "framework/richedit/RichEditReading.h"

#include <algorithm>
#include <new>
#include <utility>

#include "framework/base/CFile.h"
#include "framework/base/FileName.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StartupSteps.h"
#include "framework/base/StringTable.h"
#include "framework/editmodel/DecodedRead.h"
#include "framework/editmodel/TextDocument.h"
#include "framework/encoding/Decode.h"
#include "framework/richedit/RecoveryRecorder.h"
#include "framework/richedit/RichEditDoc.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/window/App.h"

using zen::encoding::Encoding;
using zen::encoding::FileEncoding;

namespace zen::richedit {

namespace {

std::unique_ptr<encoding::CodeState> Owned(encoding::CodeState state) {
  return std::make_unique<encoding::CodeState>(std::move(state));
}

// Where the first bytes' last line break ends, in the encoding's code units.
std::size_t AfterLastBreak(std::string_view start, Encoding kind) {
  if (kind == Encoding::Utf16Le || kind == Encoding::Utf16Be) {
    const char high = kind == Encoding::Utf16Le ? '\0' : '\n';
    const char low = kind == Encoding::Utf16Le ? '\n' : '\0';
    for (std::size_t at = (start.size() & ~std::size_t{1}); at >= 2; at -= 2) {
      if (start[at - 2] == low && start[at - 1] == high) return at;
    }
    return start.size() & ~std::size_t{1};
  }
  const std::size_t lf = start.rfind('\n');
  return lf == std::string_view::npos ? start.size() : lf + 1;
}

}  // namespace

edit::ReadText ReadWhole(const edit::ByteSourceAt& source, std::uint64_t size, FileEncoding encoding) {
  edit::ReadText whole;
  if (encoding.kind != Encoding::Cp932) {
    edit::DecodedText decoded = edit::ReadDecodedAt(encoding.kind, source, size);
    if (!decoded.full) {
      whole.codes = Owned(std::move(decoded.state));
      whole.text = std::move(decoded.text);
      return whole;
    }
    whole.raw = true;
  }
  whole.text = edit::ReadNormalizedAt(source, static_cast<std::size_t>(size));
  return whole;
}

edit::ReadText DecodeWhole(std::string_view bytes, FileEncoding encoding) {
  edit::ReadText whole;
  if (encoding.kind != Encoding::Cp932) {
    encoding::Decoded decoded = encoding::Decode(encoding.kind, bytes);
    if (!decoded.rawFallback) {
      whole.codes = Owned(std::move(decoded.state));
      whole.text = edit::NormalizeFile(decoded.text);
      return whole;
    }
    whole.raw = true;
  }
  whole.text = edit::NormalizeFile(bytes);
  return whole;
}

edit::ReadText FirstLines(std::string_view start, FileEncoding encoding) {
  return DecodeWhole(start.substr(0, AfterLastBreak(start, encoding.kind)), encoding);
}

}  // namespace zen::richedit

void CRichEditDoc::ReadInBackground(const CFile& file, std::uint64_t at, std::uint64_t rest, FileEncoding encoding,
                                    std::string_view start) {
  StopReading();
  // A descriptor of its own: the file is closed once the document has opened.
  const std::shared_ptr<CFile> source = file.Duplicate();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  const zen::edit::ByteSourceAt readAt = [source, at, stop](char* buffer, std::size_t capacity, std::uint64_t offset) {
    if (stop->load(std::memory_order_relaxed)) return std::size_t{0};
    return std::size_t{source->ReadAt(at + offset, buffer, static_cast<UINT>(std::min(capacity, zen::richedit::kLargestRead)))};
  };
  auto reading = std::make_unique<zen::edit::TextReading>(
      [readAt, rest, encoding] { return zen::richedit::ReadWhole(readAt, rest, encoding); });
  zen::edit::ReadText first = zen::richedit::FirstLines(start, encoding);
  m_pText->SetCodeState(std::move(first.codes));
  m_pText->Load(std::move(first.text));
  m_pReading = std::move(reading);
  m_pReadingStop = std::move(stop);
  m_strReading = source->GetFilePath();
  m_readingAs = encoding;
  m_pText->AwaitWhole([this] { FinishReading(false); });
  zen::window::RunWhenShown(this, [this] { StartReading(); });
  zen::window::SetInputGate(this, [this] { FinishReading(true); });
}

void CRichEditDoc::StartReading() {
  if (!m_pReading) return;
  m_pReading->Start();
  zen::startup::Note("reading started");
  m_bReadingWatched = true;
  zen::toolkit::Current()->Loop().WatchDescriptor(m_pReading->ReadyDescriptor(), [this] { FinishReading(true); });
}

void CRichEditDoc::StopReading() {
  zen::window::ForgetWhenShown(this);
  zen::window::RemoveInputGate(this);
  zen::window::RemoveBackgroundWork(this);
  m_bTellRaw = false;
  m_strUnread.reset();
  if (!m_pReading) return;
  if (std::exchange(m_bReadingWatched, false)) {
    zen::toolkit::Current()->Loop().WatchDescriptor(m_pReading->ReadyDescriptor(), nullptr);
  }
  m_pText->AwaitWhole(nullptr);
  m_pReadingStop->store(true, std::memory_order_relaxed);
  m_pReading.reset();  // waits for the threads, which stop at their next read
}

void CRichEditDoc::FinishReading(bool bSafe) {
  if (m_pReading) {
    std::unique_ptr<zen::edit::TextReading> reading = std::move(m_pReading);
    if (std::exchange(m_bReadingWatched, false)) {
      zen::toolkit::Current()->Loop().WatchDescriptor(reading->ReadyDescriptor(), nullptr);
    }
    zen::window::ForgetWhenShown(this);
    m_pText->AwaitWhole(nullptr);
    // What is read is the text's new base, not a change to record.
    const zen::edit::RecoveryRecorder::FileReading scope(m_pRecorder.get());
    try {
      zen::edit::ReadText whole = reading->Take();
      reading.reset();
      zen::startup::Note("rest read");
      m_pText->SetCodeState(std::move(whole.codes));
      m_pText->Load(std::move(whole.text));
      m_bTellRaw = whole.raw;
      zen::startup::Note("whole text read");
    } catch (CFileException& e) {
      if (e.m_strFileName.IsEmpty()) e.m_strFileName = m_strReading;
      m_strUnread = e.GetErrorMessage();
    } catch (const zen::edit::TextTooLarge&) {
      m_strUnread = CFileException(CFileException::fileTooLarge, EFBIG, m_strReading).GetErrorMessage();
    } catch (const std::bad_alloc&) {
      m_strUnread = zen::res::FormatString(AFX_IDP_OPEN_NO_MEMORY, {DisplayNameFromPath(m_strReading.view())});
    } catch (...) {
      // Whatever else stopped the reading (no thread to be had, say): the file is not read.
      m_strUnread = CFileException(CFileException::genericException, -1, m_strReading).GetErrorMessage();
    }
    if (m_strUnread) {
      // Nothing of the file stays that a save could write over it.
      m_pText->SetCodeState(nullptr);
      m_pText->Load(zen::edit::NormalizeFile(""));
    }
  }
  if (!m_bTellRaw && !m_strUnread) {
    zen::window::RemoveInputGate(this);
    return;
  }
  // Told, and the document closed, only where nothing holds on to it: not from inside another
  // operation, nor over a dialog (the gate tries again at the next input).
  if (!bSafe || zen::window::InModalLoop()) {
    if (!bSafe && !zen::window::InModalLoop()) {
      zen::window::SetBackgroundWork(this, [this] {
        FinishReading(true);
        return false;
      });
    }
    return;
  }
  zen::window::RemoveInputGate(this);
  zen::window::RemoveBackgroundWork(this);
  if (std::exchange(m_bTellRaw, false)) zen::richedit::TellRawBytes(m_strReading.view(), m_readingAs);
  if (m_strUnread) {
    const CString message = *std::exchange(m_strUnread, std::nullopt);
    ReportSaveLoadException(m_strReading, message, FALSE);
    OnCloseDocument();
  }
}
