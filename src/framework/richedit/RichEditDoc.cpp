// CRichEditDoc: the text of the document lives in its views' edit controls, kept one text.
#include "framework/richedit/RichEditDoc.h"

#include <algorithm>
#include <cstdint>

#include "framework/base/CFile.h"

#include "framework/richedit/EditModel.h"
#include "framework/richedit/EditWindow.h"
#include "framework/richedit/RichEditView.h"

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

// Marks a change of one view as being passed to the others for its lifetime, so that what
// the others report back while they take it is not passed on again.
class SharingScope {
 public:
  explicit SharingScope(bool& sharing) : m_sharing(sharing) { m_sharing = true; }
  ~SharingScope() { m_sharing = false; }
  SharingScope(const SharingScope&) = delete;
  SharingScope& operator=(const SharingScope&) = delete;

 private:
  bool& m_sharing;
};

zen::edit::EditModel& ModelOf(CRichEditView& view) { return view.GetRichEditCtrl().GetModel(); }

}  // namespace

CRichEditDoc::CRichEditDoc() = default;
CRichEditDoc::~CRichEditDoc() = default;

CRichEditView* CRichEditDoc::GetView() const {
  const std::vector<CRichEditView*> views = ViewsOf(*this);
  return views.empty() ? nullptr : views.front();
}

void CRichEditDoc::Serialize(CArchive& ar) {
  CRichEditView* view = GetView();
  if (!view) return;
  if (ar.IsLoading()) {
    // The other views take it as a load.
    if (CFile* file = ar.GetFile()) {
      // Straight from the file into the control's storage, without a copy in between.
      const std::uint64_t length = file->GetLength();
      const std::uint64_t at = file->GetPosition();
      ModelOf(*view).LoadFrom(
          [&ar](char* buffer, std::size_t capacity) {
            return std::size_t{ar.Read(buffer, static_cast<UINT>(std::min<std::size_t>(capacity, 1u << 30)))};
          },
          static_cast<std::size_t>(length > at ? length - at : 0));
    } else {
      view->GetRichEditCtrl().LoadBytes(ar.Remaining());
    }
  } else {
    ar.Write(view->GetRichEditCtrl().SaveBytes());
  }
}

BOOL CRichEditDoc::IsModified() {
  const std::vector<CRichEditView*> views = ViewsOf(*this);
  if (views.empty()) return COleDocument::IsModified();
  for (CRichEditView* view : views) {
    if (ModelOf(*view).GetModify()) return TRUE;
  }
  return FALSE;
}

void CRichEditDoc::SetModifiedFlag(BOOL bModified) {
  for (CRichEditView* view : ViewsOf(*this)) ModelOf(*view).SetModify(bModified != FALSE);
  COleDocument::SetModifiedFlag(bModified);
}

void CRichEditDoc::DeleteContents() {
  if (CRichEditView* view = GetView()) view->GetRichEditCtrl().LoadBytes(std::string_view(""));
  COleDocument::DeleteContents();
}

BOOL CRichEditDoc::OnNewDocument() { return COleDocument::OnNewDocument(); }

// ---- One text in every view ----

std::vector<CRichEditView*> CRichEditDoc::ViewsToUpdate(const CRichEditView& source) const {
  std::vector<CRichEditView*> views;
  if (m_bSharingText) return views;
  for (CRichEditView* view : ViewsOf(*this)) {
    if (view != &source) views.push_back(view);
  }
  return views;
}

void CRichEditDoc::OnViewTextEdited(CRichEditView& view, const zen::edit::TextChange& change) {
  const std::vector<CRichEditView*> others = ViewsToUpdate(view);
  if (others.empty()) return;
  SharingScope sharing(m_bSharingText);
  const zen::edit::EditModel& source = ModelOf(view);
  for (CRichEditView* other : others) {
    // The new bytes go straight from the edited view's text into the other's. A view whose
    // text no longer matches (which no edit should cause) takes the whole text.
    if (!other->m_pEdit->ApplyEdit(source, change)) {
      ModelOf(*other).LoadCopyOf(source);
      ModelOf(*other).SetModify(true);
    }
  }
}

void CRichEditDoc::OnViewTextLoaded(CRichEditView& view) {
  const std::vector<CRichEditView*> others = ViewsToUpdate(view);
  if (others.empty()) return;
  SharingScope sharing(m_bSharingText);
  for (CRichEditView* other : others) ModelOf(*other).LoadCopyOf(ModelOf(view));
}

void CRichEditDoc::OnViewModifySet(CRichEditView& view, BOOL bModified) {
  const std::vector<CRichEditView*> others = ViewsToUpdate(view);
  SharingScope sharing(m_bSharingText);
  for (CRichEditView* other : others) ModelOf(*other).SetModify(bModified != FALSE);
}

void CRichEditDoc::ShareTextWith(CRichEditView& view) {
  for (CRichEditView* other : ViewsToUpdate(view)) {
    if (!::IsWindow(other->m_hWnd)) continue;
    SharingScope sharing(m_bSharingText);
    zen::edit::EditModel& model = ModelOf(view);
    model.LoadCopyOf(ModelOf(*other));
    model.SetModify(ModelOf(*other).GetModify());
    return;
  }
}
