// CDocument: attributes, views, reading and writing the file, and the save-changes prompt.
#include "framework/docview/Document.h"

#include <algorithm>
#include <new>

#include "framework/base/AtomicFile.h"
#include "framework/base/CFile.h"
#include "framework/base/FileName.h"
#include "framework/base/FrameworkStrings.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/FrameWnd.h"
#include "framework/docview/InterruptedSaves.h"
#include "framework/docview/View.h"
#include "framework/docview/WinApp.h"
#include "framework/recovery/RecoveryStore.h"

// Keeps a document's state in step with its file on disk and with the views that show it. Loading
// and saving both run through the Serialize virtual, with the archive over an open file for
// loading and over an atomic writer for saving; success records the file's identity, which the
// next save compares with the disk. Views sit in a list and point back to the document, and a
// change to that list renumbers the frame titles or, once it is empty, closes the document.
// Closing goes from SaveModified through DoFileSave and DoSave to OnSaveDocument, and FALSE from
// there keeps the document open.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // A view can outlive its document, so its back pointer is cleared here rather than left
  // dangling.
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
}

// ---- Attributes ----

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle;
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
  // Stored in FullPath form because ConfirmOverwriteOfChangedFile compares it with the FullPath of
  // the save target; a null path is stored as the full path of "".
  m_strPathName = zen::docview::FullPath(lpszPathName ? lpszPathName : "");
  SetTitle(zen::docview::DisplayFileName(m_strPathName.view()));
  if (bAddToMRU) {
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
  }
}

BOOL CDocument::IsModified() { return m_bModified; }
void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

// ---- Views ----

POSITION CDocument::GetFirstViewPosition() const {
  // A position stands for an index into m_viewList and null for the end, so a walk over an empty
  // list stops before its first step.
  return m_viewList.empty() ? nullptr : zen::docview::PositionOf(0);
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  const std::size_t index = zen::docview::IndexOf(rPosition);
  if (!rPosition || index >= m_viewList.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  // Moves on before the view is returned. With two views, the first call returns view 0 and leaves
  // the position of index 1; the second returns view 1 and leaves null, which ends the caller's
  // loop.
  rPosition = index + 1 < m_viewList.size() ? zen::docview::PositionOf(index + 1) : nullptr;
  return m_viewList[index];
}

void CDocument::AddView(CView* pView) {
  // Keeps each view in the list once, which is why RemoveView can stop after a single erase.
  if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  pView->m_pDocument = nullptr;
  // Must stay the last statement: with m_bAutoDelete set, removing the last view can destroy this
  // document through OnCloseDocument.
  OnChangedViewList();
}

void CDocument::OnChangedViewList() {
  if (m_viewList.empty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Walks a copy, so an OnUpdate handler that adds or removes a view cannot invalidate the
  // iteration.
  const std::vector<CView*> views = m_viewList;
  for (CView* view : views) {
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::UpdateFrameCounts() {
  std::vector<CFrameWnd*> frames;
  for (CView* view : m_viewList) {
    CFrameWnd* frame = view->GetParentFrame();
    // A frame holding several views of the document is counted once, at the place of its first
    // view.
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  const bool numbered = frames.size() > 1;
  // Two frames get 1 and 2; a lone frame gets 0, which UpdateFrameTitleForDocument shows without a
  // number.
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i]->m_nWindow = numbered ? static_cast<int>(i) + 1 : 0;
  for (CFrameWnd* frame : frames) frame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// ---- Life cycle ----

void CDocument::DeleteContents() {}
BOOL CDocument::RestoreRecoveredText(std::string_view, int, std::unique_ptr<zen::recovery::JournalFile>, std::string_view) {
  return FALSE;
}
void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  // A save of this file cut short may have left it half-written: its old contents first.
  zen::docview::OfferInterruptedSaves(lpszPathName ? lpszPathName : "");
  CFile file;
  CFileException error;
  if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
    if (error.m_strFileName.IsEmpty()) error.m_strFileName = lpszPathName;
    ReportSaveLoadException(lpszPathName, error.GetErrorMessage(), FALSE);
    return FALSE;
  }
  if (!file.IsRegularFile()) {
    // A FIFO or a device would block or never end.
    ReportSaveLoadException(lpszPathName, CFileException(CFileException::notRegularFile, -1, lpszPathName).GetErrorMessage(),
                            FALSE);
    return FALSE;
  }
  // What is read is this version of the file; a save compares with it.
  const std::optional<FileIdentity> identity = file.GetIdentity();
  DeleteContents();
  SetModifiedFlag(TRUE);  // dirty while being read
  // Serialize reads the file as it needs it, so a large text goes straight to where it is kept.
  CArchive ar(&file, CArchive::load, this);
  ar.SetFilePath(lpszPathName);
  try {
    Serialize(ar);
    file.Close();
  } catch (CFileException& e) {
    if (e.m_strFileName.IsEmpty()) e.m_strFileName = lpszPathName;
    DeleteContents();
    ReportSaveLoadException(lpszPathName, e.GetErrorMessage(), FALSE);
    return FALSE;
  } catch (const std::bad_alloc&) {
    DeleteContents();
    const CString name = DisplayNameFromPath(lpszPathName);
    ReportSaveLoadException(lpszPathName, zen::res::FormatString(AFX_IDP_OPEN_NO_MEMORY, {name}), FALSE);
    return FALSE;
  }
  m_fileIdentity = identity;
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The bytes go to the disk as Serialize writes them, into a temporary file that replaces the
// old one only when all of them are there.
BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  if (lpszPathName && *lpszPathName) zen::docview::OfferInterruptedSaves(lpszPathName);
  if (!ConfirmOverwriteOfChangedFile(lpszPathName)) return FALSE;
  // The record of unsaved work is whole on the disk before the file changes, and stays until
  // the new contents are there too (the document is then unmodified).
  UpdateRecoveryRecord();
  AtomicFileWriter writer(AfxGetAppName());
  if (const AtomicWriteResult opened = writer.Open(lpszPathName ? lpszPathName : ""); !opened) {
    ReportSaveLoadException(lpszPathName, opened.message, TRUE);
    return FALSE;
  }
  CArchive ar([&writer](std::string_view bytes) { writer.Write(bytes); }, this);
  ar.SetFilePath(lpszPathName);
  try {
    Serialize(ar);
  } catch (CFileException& e) {
    ReportSaveLoadException(lpszPathName, e.GetErrorMessage(), TRUE);
    return FALSE;
  }
  const AtomicWriteResult result = writer.Commit();
  if (!result) {
    ReportSaveLoadException(lpszPathName, result.message, TRUE);
    return FALSE;
  }
  // Saved under another name, the document takes that name (DoSave); either way the file
  // written is the one to compare with from now on.
  m_fileIdentity = FileIdentityOf(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::ConfirmOverwriteOfChangedFile(LPCTSTR lpszPathName) {
  if (!m_fileIdentity || m_strPathName.IsEmpty()) return TRUE;
  if (zen::docview::FullPath(lpszPathName ? lpszPathName : "") != m_strPathName) return TRUE;
  const std::optional<FileIdentity> now = FileIdentityOf(m_strPathName.view());
  // A file removed meanwhile is simply written again.
  if (!now || *now == *m_fileIdentity) return TRUE;
  const CString prompt =
      zen::res::FormatString(AFX_IDP_CHANGED_SINCE_OPENED, {DisplayNameFromPath(m_strPathName.view())});
  // Enter keeps the other program's change.
  return AfxMessageBox(prompt, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES ? TRUE : FALSE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CString& message, BOOL bSaving) {
  CString text = message;
  if (text.IsEmpty()) {
    const CString name = DisplayNameFromPath(lpszPathName ? lpszPathName : "");
    text = zen::res::FormatString(bSaving ? AFX_IDP_FAILED_TO_SAVE : AFX_IDP_FAILED_TO_OPEN, {name});
  }
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
  // Destroying the windows below can lead back here, and the nested call must not start a second
  // teardown.
  if (m_bClosing) return;
  m_bClosing = true;
  // The frames go first; their views leave the list as they are destroyed.
  const BOOL bAutoDelete = m_bAutoDelete;
  // Switched off so that OnChangedViewList does not take its closing path when the loop removes
  // the last view.
  m_bAutoDelete = FALSE;
  while (!m_viewList.empty()) {
    CView* view = m_viewList.front();
    if (CFrameWnd* frame = view->GetParentFrame()) {
      frame->DestroyWindow();
    } else {
      view->DestroyWindow();
    }
    // Guarantees progress: a view still at the front after its window was destroyed is taken out
    // by hand, or the loop would not end.
    if (!m_viewList.empty() && m_viewList.front() == view) RemoveView(view);
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  m_bClosing = false;
  // Without a template or with m_bAutoDelete off, the object survives, emptied. The members are
  // restored above because this block may end the object.
  if (m_bAutoDelete && m_pDocTemplate) {
    std::unique_ptr<CDocument> self = m_pDocTemplate->RemoveDocument(this);
    // The document ends with `self`; nothing may touch it after this line.
  }
}

// ---- Closing and saving ----

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  for (CView* view : m_viewList) {
    CFrameWnd* frame = view->GetParentFrame();
    if (frame && frame != pFrame) return TRUE;  // another window still shows the document
  }
  // Set only while the prompt may be on screen, and cleared whatever the answer.
  m_pCloseFrame = pFrame;
  const BOOL ok = SaveModified();
  m_pCloseFrame = nullptr;
  return ok;
}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  const CString name = m_strPathName.IsEmpty() ? m_strTitle : DisplayNameFromPath(m_strPathName.view());
  const CString prompt = zen::res::FormatString(AFX_IDP_ASK_TO_SAVE, {name});
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      return DoFileSave();
    case IDNO:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  CString newName = lpszPathName ? lpszPathName : "";
  if (newName.IsEmpty()) {
    newName = m_strPathName;
    if (bReplace && newName.IsEmpty()) {
      newName = CString(PathFromDisplayName(m_strTitle.view()));
      CString ext;
      if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty() &&
          newName.Find('.') < 0) {
        newName += ext;
      }
    }
    CWinApp* app = AfxGetApp();
    zen::dialogs::Choice choice = GetSaveAsChoice();
    if (!app || !app->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, FALSE,
                                       m_pDocTemplate, &choice)) {
      return FALSE;
    }
    if (!choice.items.empty() && !OnSaveAsChoice(choice.selected)) return FALSE;
  }
  if (!OnSaveDocument(newName)) return FALSE;
  if (bReplace) SetPathName(newName);
  return TRUE;
}

zen::dialogs::Choice CDocument::GetSaveAsChoice() const { return {}; }

BOOL CDocument::DoFileSave() {
  if (m_strPathName.IsEmpty() || zen::docview::IsUnwritable(m_strPathName.view())) return DoSave(nullptr);
  return DoSave(m_strPathName);
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  // May delete this document, so nothing may follow it.
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
