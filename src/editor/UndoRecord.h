// What ties the special undo's pending record (g_nUndoKind with its positions and texts) to
// the text it was made on, so that the record is applied only where and while it fits.
//
// A record of kinds 1, 2, 3 and 5 remembers the view it was made in and that view's text
// revision right after the operation; an indent or unindent also keeps the block as it was
// and where that block stands now, so that the undo gives it back byte for byte whatever
// the clipboard holds by then; a replace next keeps the text it replaced. A record of
// kind 4 remembers, for each document a replace-all changed, what it replaced where and
// the revision after it, so that the undo gives each such document back exactly its text
// and leaves every other one alone, and the next undo makes the same replacements again.
//
// The record fits while g_nUndoKind is the kind noted here, its positions are the noted
// ones, and the text has not changed since (for kinds 1, 2, 3 and 5 also: the view asking
// is the one the record was made in). A record that does not fit is never applied.
#pragma once

#include <memory>
#include <vector>

#include "framework/base/CString.h"
#include "framework/base/Types.h"
#include "framework/editmodel/UndoHistory.h"

class CZendrileView;
class CDocument;

class CUndoRecord {
 public:
  // After an auto-indent (kind 3) or a replace next that replaced (kind 5, with the text it
  // replaced) recorded itself in g_nUndoKind and its positions.
  void Note(CZendrileView& view, const CString& strReplaced = CString());
  // After an indent or unindent: the block as it was and the end of that block now.
  void NoteBlock(CZendrileView& view, const CString& strBlock, int nBlockEnd);
  // Whether the pending record may be applied with this view active.
  bool Fits(const CZendrileView& view) const;
  void Drop();

  const CString& Block() const { return m_strText; }
  int BlockEnd() const { return m_nBlockEnd; }
  const CString& Replaced() const { return m_strText; }

  // ---- Replace-all ----
  // One window's pass of a replace-all chain; the first pass of a chain starts a new record.
  void NoteReplaceAllPass(CZendrileView& view, zen::edit::BulkReplacement&& done, bool bFirstPass);
  // While a special undo of a replace-all walks the windows: each pass takes back (or, after
  // an undo, makes again) what the record holds for its document, once per document.
  class CReplay {
   public:
    explicit CReplay(CUndoRecord& record);
    ~CReplay();
    CReplay(const CReplay&) = delete;
    CReplay& operator=(const CReplay&) = delete;

   private:
    CUndoRecord& m_record;
  };
  bool IsReplaying() const { return m_bReplaying; }
  // A view is going: a document whose replace-all it stood for is stood for by another
  // view on it, if there is one.
  void ViewClosing(const CZendrileView& view);
  // The pass over a document is made in the view that stands for it, while that view lives:
  // so every replay of one replace-all is one more step of the same window's undo.
  void ReplayIn(CZendrileView& view);

  // The document's text came back, under a new revision, to what it was at revision nFrom
  // (a redo): a record made on that text fits it again.
  void Renumber(const CDocument* pDocument, long long nFrom, long long nTo);

 private:
  struct CDocumentPass {
    const CDocument* pDocument;  // compared, never followed: the view says whether it lives
    HWND hView;                  // a view on it whose revision stands for the document's
    long long nRevision;
    std::shared_ptr<const zen::edit::BulkReplacement> done;  // shared by copies of the record
    bool bReplayed;
  };

  void NoteView(CZendrileView& view, int nKind);
  bool DocumentFits(const CDocumentPass& pass) const;

  int m_nKind = 0;
  HWND m_hView = nullptr;
  long long m_nRevision = 0;
  int m_nStart = 0;  // the positions g_nUndoStart/g_nUndoEnd or g_nReplStart/g_nReplEnd held
  int m_nEnd = 0;
  CString m_strText;  // the block as it was (kinds 1, 2) or the text replaced (kind 5)
  int m_nBlockEnd = 0;
  std::vector<CDocumentPass> m_documents;  // kind 4
  bool m_bUndone = false;                  // kind 4 was taken back: the next undo redoes
  bool m_bReplaying = false;
};

// The one record of the program.
extern CUndoRecord g_undoRecord;
