// CRichEditDoc: the document of a rich-edit view. Its text lives in the views' edit controls,
// which all show one and the same text; Serialize moves it between the controls and the file. With m_bRTF FALSE the file holds
// exactly the characters of the text (CP932, the file's own kind of line breaks kept); no
// formatting and no embedded objects are read or written. Rich text files are not supported:
// m_bRTF TRUE is read and written as plain text too.
//
// CRichEditCntrItem: an object embedded in the text. The document makes them through
// CreateClientItem, which every concrete document provides; the editor never embeds any.
#pragma once

#include <memory>
#include <vector>

#include "framework/docview/Archive.h"
#include "framework/docview/OleDocument.h"

class CRichEditView;
class CRichEditDoc;

namespace zen::edit {
struct TextChange;
}

// The description of an embedded object.
struct REOBJECT {
  DWORD cbStruct = sizeof(REOBJECT);
  LONG cp = 0;  // its position in the text
  DWORD dwFlags = 0;
};

class CRichEditCntrItem : public CCmdTarget {
  DECLARE_SERIAL(CRichEditCntrItem)
 public:
  // Either may be null when the framework makes an item by itself.
  explicit CRichEditCntrItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr);
  ~CRichEditCntrItem() override;

  CRichEditDoc* GetDocument() const { return m_pDocument; }
  virtual void Serialize(CArchive& ar);

 protected:
  CRichEditDoc* m_pDocument = nullptr;
  LONG m_cp = 0;
};

class CRichEditDoc : public COleDocument {
  DECLARE_DYNAMIC(CRichEditDoc)
 public:
  CRichEditDoc();
  ~CRichEditDoc() override;

  // FALSE: plain text in and out.
  BOOL m_bRTF = TRUE;

  // A new item for an embedded object described by preo.
  virtual std::unique_ptr<CRichEditCntrItem> CreateClientItem(REOBJECT* preo = nullptr) const = 0;

  // The first view; every view holds the document's text.
  CRichEditView* GetView() const;

  // Loading puts the file's bytes into the views' controls; storing takes them out.
  void Serialize(CArchive& ar) override;
  // The modified flag is the controls': set when any of them is, and set or cleared in all.
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  void DeleteContents() override;
  BOOL OnNewDocument() override;

  // ---- One text in every view ----
  // Each view shows the text in a control of its own, with its own selection, caret, scroll,
  // word wrap, character formats and undo. What one control does to the text reaches the
  // others at once, so that their texts stay the same byte for byte: an edit (typing, paste,
  // cut, replace, undo, EM_REPLACESEL) is applied to them without undo, a load replaces their
  // text, and EM_SETMODIFY sets their modified flag too.
  void OnViewTextEdited(CRichEditView& view, const zen::edit::TextChange& change);
  void OnViewTextLoaded(CRichEditView& view);
  void OnViewModifySet(CRichEditView& view, BOOL bModified);
  // A view that joins the document (a new window on it) takes the others' text and flag.
  void ShareTextWith(CRichEditView& view);

 private:
  // The other views of the document, while no change is being passed on (which would tell
  // the document again).
  std::vector<CRichEditView*> ViewsToUpdate(const CRichEditView& source) const;

  bool m_bSharingText = false;  // a change of one view is being passed to the others
};
