// Redo: what the last Undo took back, made again, whichever kind of undo it was.
//
// Each Undo that changes a text leaves an entry: the window it was made in (none for the
// undo of a replace-all, which spans the windows as its record does), and for each document
// it changed the text's revision before and after, and the one window whose edit control
// holds what makes it again: the step the control's own undo took back (made again by the
// control's redo), or the step the special undo recorded (taken back by the control's undo).
// With the text come back the special undo's record as it stood before the Undo, and the
// selection of every window on those documents.
//
// Redo in a window takes the newest entry of that window or of a replace-all's undo, so a run
// of Redos walks back through a run of Undos. An entry holds while each of its documents has
// the revision the entry left and each control still has the step it needs next. Any other
// change to a document forgets the entries on it: an edit, and an Undo in another window on
// it. A special undo puts its text back as an edit in the window's control, which forgets
// what that control's own undo had taken back there, and with it every older entry on the
// document. Like the control's undo, redo is per window, and windows on one document share
// its text.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/UndoRecord.h"
#include "framework/base/CString.h"
#include "framework/base/Types.h"

class CDocument;
class CZendrileView;

class CRedoList {
  // The special undo's record with the shared values it reads (g_nUndoKind and the rest).
  struct CRecordState {
    CUndoRecord record;
    int nKind = 0;
    int nUndoStart = 0;
    int nUndoEnd = 0;
    int nReplStart = 0;
    int nReplEnd = 0;
    CString strFind;
    CString strReplace;

    static CRecordState Now();
    void Put() const;
  };

 public:
  // Around one Undo in a view: what it changed becomes the newest entry.
  class CUndoWatch {
   public:
    explicit CUndoWatch(CZendrileView& view);
    ~CUndoWatch();
    CUndoWatch(const CUndoWatch&) = delete;
    CUndoWatch& operator=(const CUndoWatch&) = delete;

   private:
    struct CViewBefore {
      HWND hView;
      const CDocument* pDocument;
      long long nRevision;
      std::uint64_t nUndoStep;
      std::uint64_t nRedoStep;
      long nSelStart;
      long nSelEnd;
    };
    HWND m_hView;
    bool m_bSpans;  // the undo of a replace-all
    std::vector<CViewBefore> m_views;
    CRecordState m_record;
  };

  bool CanRedo(const CZendrileView& view);
  // Gives back the texts, selections and record as they were before the Undo; nothing when
  // there is nothing to redo in this view.
  void Redo(const CZendrileView& view);

 private:
  // What makes one document's text again, in the one window whose control holds it.
  struct CDocumentStep {
    const CDocument* pDocument;  // compared, never followed: the view says whether it lives
    HWND hView;
    long long nBefore;  // the text's revision before the Undo
    long long nAfter;   // and the revision it must have for the redo
    bool bControlRedo;  // the control's redo makes it again, else the control's undo
    std::uint64_t nStep;  // the step that must be next for it
  };
  struct CSelection {
    HWND hView;
    long nStart;
    long nEnd;
  };
  struct CEntry {
    HWND hOwner;  // null: the undo of a replace-all, any window's
    std::vector<CDocumentStep> documents;
    std::vector<CSelection> selections;
    CRecordState record;
  };

  // Drops the entries that can never be made again; a bounded number of the newest stay.
  void Prune();
  CEntry* Next(const CZendrileView& view);
  void Add(CEntry entry);

  std::vector<CEntry> m_entries;  // the newest last
};

// The one redo list of the program, beside its one special-undo record.
extern CRedoList g_redoList;
