// Document templates: the documents they own, and making the frame, view and document of a
// new document window.
#include "framework/docview/DocTemplate.h"

#include <algorithm>
#include <strings.h>

#include "framework/base/FrameworkStrings.h"
#include "framework/base/StartupSteps.h"
#include "framework/base/StringTable.h"
#include "framework/dialogs/MessageBox.h"
#include "framework/docview/DocPaths.h"
#include "framework/docview/Document.h"
#include "framework/docview/FrameWnd.h"
#include "framework/docview/View.h"
#include "framework/resource/Resources.h"
#include "framework/window/App.h"
#include "framework/window/Keys.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  zen::res::LoadString(nIDResource, m_strDocStrings);
}

// The list is destroyed after this body, so the documents are still alive here. With the pointer
// cleared, none of them can reach back into a template that is half gone.
CDocTemplate::~CDocTemplate() {
  // Documents still open at the end go without closing their windows.
  for (auto& doc : m_docList) doc->m_pDocTemplate = nullptr;
}

// Drops one part with its newline per step: for index 1, "App\nNote\nNew" loses "App\n" and yields
// "Note". FALSE means the string has too few parts; a part that is there but empty gives TRUE, so
// callers test IsEmpty as well.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  rString.Empty();
  std::string_view rest = m_strDocStrings.view();
  for (int i = 0; i < index; ++i) {
    const std::size_t newline = rest.find('\n');
    if (newline == std::string_view::npos) return FALSE;
    rest.remove_prefix(newline + 1);
  }
  rString = rest.substr(0, rest.find('\n'));
  return TRUE;
}

void CDocTemplate::SetContainerInfo(UINT nIDOleInPlaceContainer) { m_nIDOleInPlaceContainer = nIDOleInPlaceContainer; }

// ---- Documents ----

POSITION CDocTemplate::GetFirstDocPosition() const {
  return m_docList.empty() ? nullptr : zen::docview::PositionOf(0);
}

// A position stands for an index in the list, not for a document. If the document just returned is
// removed during the walk, the others move down and the next one is skipped.
CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const {
  const std::size_t index = zen::docview::IndexOf(rPos);
  if (!rPos || index >= m_docList.size()) {
    rPos = nullptr;
    return nullptr;
  }
  rPos = index + 1 < m_docList.size() ? zen::docview::PositionOf(index + 1) : nullptr;
  return m_docList[index].get();
}

// Null is passed through, so CreateNewDocument needs no check of its own. The pointer returned is
// borrowed and ends with the document.
CDocument* CDocTemplate::AddDocument(std::unique_ptr<CDocument> pDoc) {
  if (!pDoc) return nullptr;
  pDoc->m_pDocTemplate = this;
  m_docList.push_back(std::move(pDoc));
  return m_docList.back().get();
}

// The caller becomes the owner: dropping the result destroys the document, which is how
// OnCloseDocument ends one.
std::unique_ptr<CDocument> CDocTemplate::RemoveDocument(CDocument* pDoc) {
  auto it = std::find_if(m_docList.begin(), m_docList.end(), [pDoc](const auto& d) { return d.get() == pDoc; });
  if (it == m_docList.end()) return nullptr;
  std::unique_ptr<CDocument> doc = std::move(*it);
  m_docList.erase(it);
  doc->m_pDocTemplate = nullptr;
  return doc;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) {
  rpDocMatch = nullptr;
  for (const auto& doc : m_docList) {
    // Untitled documents have an empty path and are passed over.
    if (!doc->GetPathName().IsEmpty() && zen::docview::SamePath(doc->GetPathName().view(), lpszPathName)) {
      rpDocMatch = doc.get();
      return yesAlreadyOpen;
    }
  }
  CString ext;
  // Case is ignored, so "A.TXT" matches ".txt". A template without a filter extension never
  // answers yesAttemptNative.
  if (GetDocString(ext, filterExt) && !ext.IsEmpty() &&
      strcasecmp(zen::docview::ExtensionOf(lpszPathName).c_str(), ext.c_str()) == 0) {
    return yesAttemptNative;
  }
  return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  return AddDocument(m_pDocClass->CreateObjectAs<CDocument>());
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass) return nullptr;
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  std::unique_ptr<CFrameWnd> frame = m_pFrameClass->CreateObjectAs<CFrameWnd>();
  if (!frame) return nullptr;
  CFrameWnd* raw = frame.get();
  // On failure the unique_ptr still owns the frame and frees it on return.
  if (!raw->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  // From here the frame lives as long as its window.
  zen::window::OwnUntilDestroyed(std::move(frame));
  return raw;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document whose question is cancelled or whose save fails; those saved before
// it stay saved. The loop runs over a copy, so a document added during a prompt cannot invalidate
// it.
BOOL CDocTemplate::SaveAllModified() {
  std::vector<CDocument*> docs;
  for (const auto& doc : m_docList) docs.push_back(doc.get());
  for (CDocument* doc : docs) {
    if (!doc->SaveModified()) return FALSE;
  }
  return TRUE;
}

// Asks nothing about unsaved changes; SaveAllModified is the step that does.
void CDocTemplate::CloseAllDocuments(BOOL) {
  while (!m_docList.empty()) {
    const std::size_t before = m_docList.size();
    m_docList.front()->OnCloseDocument();
    // OnCloseDocument leaves the document in the list when its m_bAutoDelete is off. Taking it out
    // here makes every round shorten the list, so the loop ends.
    if (m_docList.size() == before) {
      std::unique_ptr<CDocument> doc = std::move(m_docList.front());  // one that would not go
      m_docList.erase(m_docList.begin());
    }
  }
}

// ---- CMultiDocTemplate ----

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                                     const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  // The public handle only borrows the menu that m_menuShared holds; it stays null when the menu
  // cannot be loaded.
  if (m_menuShared.LoadMenu(nIDResource)) m_hMenuShared = m_menuShared.m_hMenu;
  m_hAccelTable = LoadAccelerators(nIDResource);
}

CMultiDocTemplate::~CMultiDocTemplate() = default;

// The count is only read here: with 0 counted so far, "Note" gives "Note1". OpenDocumentFile
// raises it afterwards.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString name;
  if (!GetDocString(name, docName) || name.IsEmpty()) name = zen::res::FormatString(AFX_IDS_UNTITLED);
  CString title;
  title.Format("%s%u", name.c_str(), m_nUntitledCount + 1);
  pDocument->SetTitle(title);
}

// The order matters: document, frame with its view, contents, and only then the first update, so
// that the views start on a filled document.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* pDocument = CreateNewDocument();
  if (!pDocument) {
    AfxMessageBox(zen::res::FormatString(AFX_IDP_FAILED_TO_CREATE_DOC), MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  // Until its window exists the document must not close itself.
  const BOOL bAutoDelete = pDocument->m_bAutoDelete;
  // Were a view to join and leave again while the frame fails, the emptied view list would make
  // the document close and delete itself, and pDocument would dangle in the lines below.
  pDocument->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
  pDocument->m_bAutoDelete = bAutoDelete;
  zen::startup::Note("document window made");
  if (!pFrame) {
    AfxMessageBox(zen::res::FormatString(AFX_IDP_FAILED_TO_CREATE_WINDOW), MB_OK | MB_ICONEXCLAMATION);
    // The document is destroyed when this local owner goes out of scope.
    std::unique_ptr<CDocument> gone = RemoveDocument(pDocument);
    return nullptr;
  }
  if (!lpszPathName) {
    SetDefaultTitle(pDocument);
    if (!pDocument->OnNewDocument()) {
      pFrame->DestroyWindow();  // its view goes, and the document with it
      return nullptr;
    }
    // Counted only on success, so a new document that fails does not use up a number.
    ++m_nUntitledCount;
  } else {
    const CString path = zen::docview::FullPath(lpszPathName);
    if (!pDocument->OnOpenDocument(path)) {
      // OnOpenDocument has already told the user why. With m_bAutoDelete restored, the last view
      // to go can take the document along, so pDocument must not be used after this.
      pFrame->DestroyWindow();
      return nullptr;
    }
    // The name is taken only once the file has been read; SetPathName also replaces the title.
    pDocument->SetPathName(path);
  }
  InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
  return pDocument;
}
