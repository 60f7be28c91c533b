// CRichEditDoc: the text of the document lives in its views' edit controls.
#include "framework/richedit/RichEditDoc.h"

#include "framework/docview/FrameWnd.h"
#include "framework/richedit/RichEditView.h"
#include "framework/window/App.h"

IMPLEMENT_SERIAL(CRichEditCntrItem, CCmdTarget, 0)
IMPLEMENT_DYNAMIC(CRichEditDoc, COleDocument)

CRichEditCntrItem::CRichEditCntrItem(REOBJECT* preo, CRichEditDoc* pContainer)
    : m_pDocument(pContainer), m_cp(preo ? preo->cp : 0) {}
CRichEditCntrItem::~CRichEditCntrItem() = default;
void CRichEditCntrItem::Serialize(CArchive&) {}

namespace {

std::vector<CRichEditView*> ViewsOf(const CDocument& document) {
  std::vector<CRichEditView*> views;
  for (POSITION pos = document.GetFirstViewPosition(); pos;) {
    if (auto* view = dynamic_cast<CRichEditView*>(document.GetNextView(pos))) views.push_back(view);
  }
  return views;
}

// The view whose text a save writes: the active one when it shows this document (a document
// in two windows is saved from the window the user works in), else the first.
CRichEditView* TextView(const CRichEditDoc& document) {
  if (auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) {
    CFrameWnd* frame = main->GetActiveFrame();
    auto* active = frame ? dynamic_cast<CRichEditView*>(frame->GetActiveView()) : nullptr;
    if (active && active->GetDocument() == &document) return active;
  }
  return document.GetView();
}

}  // namespace

CRichEditDoc::CRichEditDoc() = default;
CRichEditDoc::~CRichEditDoc() = default;

CRichEditView* CRichEditDoc::GetView() const {
  const std::vector<CRichEditView*> views = ViewsOf(*this);
  return views.empty() ? nullptr : views.front();
}

void CRichEditDoc::Serialize(CArchive& ar) {
  CRichEditView* view = ar.IsLoading() ? GetView() : TextView(*this);
  if (!view) return;
  if (ar.IsLoading()) {
    view->GetRichEditCtrl().LoadBytes(ar.Remaining());
  } else {
    ar.Write(view->GetRichEditCtrl().SaveBytes());
  }
}

BOOL CRichEditDoc::IsModified() {
  const std::vector<CRichEditView*> views = ViewsOf(*this);
  if (views.empty()) return COleDocument::IsModified();
  for (CRichEditView* view : views) {
    if (view->GetRichEditCtrl().GetModify()) return TRUE;
  }
  return FALSE;
}

void CRichEditDoc::SetModifiedFlag(BOOL bModified) {
  for (CRichEditView* view : ViewsOf(*this)) view->GetRichEditCtrl().SetModify(bModified);
  COleDocument::SetModifiedFlag(bModified);
}

void CRichEditDoc::DeleteContents() {
  for (CRichEditView* view : ViewsOf(*this)) view->GetRichEditCtrl().LoadBytes(std::string_view(""));
  COleDocument::DeleteContents();
}

BOOL CRichEditDoc::OnNewDocument() { return COleDocument::OnNewDocument(); }
