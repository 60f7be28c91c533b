// Document templates: what kind of document, frame and view make up a document window, with
// the resources they share (menu, accelerators, icon and the description string).
//
// The description string (the string with the template's resource id) has seven parts
// separated by "\n": window title, document name (base of "Name1", "Name2"... for new
// documents), file-new name, filter name and filter extension for the file dialogs, and the
// registry type id and name.
#pragma once

#include <memory>
#include <vector>

#include "framework/base/CString.h"
#include "framework/docview/Position.h"
#include "framework/window/CmdTarget.h"
#include "framework/window/Menu.h"

class CDocument;
class CFrameWnd;
class CView;
class CDocTemplate;

// Passed through window creation (lpCreateParams) so that a frame can make its view and the
// view can join its document.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };
  enum Confidence {
    noAttempt,
    maybeAttemptForeign,
    maybeAttemptNative,
    yesAttemptForeign,
    yesAttemptNative,
    yesAlreadyOpen,
  };

  ~CDocTemplate() override;

  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
  // The in-place container's resource set (menu and accelerators used while an embedded
  // object is active in place; kept for completeness, no object is ever active).
  void SetContainerInfo(UINT nIDOleInPlaceContainer);
  UINT GetContainerInfo() const { return m_nIDOleInPlaceContainer; }
  UINT GetResourceID() const { return m_nIDResource; }

  // ---- Documents ----
  virtual POSITION GetFirstDocPosition() const;
  virtual CDocument* GetNextDoc(POSITION& rPos) const;
  // The template owns its documents from AddDocument until RemoveDocument hands them back.
  virtual CDocument* AddDocument(std::unique_ptr<CDocument> pDoc);
  virtual std::unique_ptr<CDocument> RemoveDocument(CDocument* pDoc);

  // yesAlreadyOpen (with the document) when a document of this template has the same file
  // open; yesAttemptNative when the extension is the template's; else yesAttemptForeign.
  virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

  virtual CDocument* CreateNewDocument();
  // A frame with a new view on pDoc; pOther is a frame to copy the look of (or null).
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // A new document window: on the file, or on a new document when lpszPathName is null.
  // Returns null (having reported why) when the file cannot be opened.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;

  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);

  UINT m_nIDResource = 0;
  const CRuntimeClass* m_pDocClass = nullptr;
  const CRuntimeClass* m_pFrameClass = nullptr;
  const CRuntimeClass* m_pViewClass = nullptr;
  CString m_strDocStrings;

 protected:
  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);

  std::vector<std::unique_ptr<CDocument>> m_docList;
  UINT m_nIDOleInPlaceContainer = 0;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  // Loads the shared menu and accelerator table of resource set nIDResource and its string.
  CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                    const CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // "Name1", "Name2"...: the document name and the number of untitled documents so far.
  void SetDefaultTitle(CDocument* pDocument) override;

  // The menu bar while a document window of this template is active, and its accelerators.
  HMENU m_hMenuShared = nullptr;
  HACCEL m_hAccelTable = nullptr;

 protected:
  UINT m_nUntitledCount = 0;

 private:
  CMenu m_menuShared;
};
