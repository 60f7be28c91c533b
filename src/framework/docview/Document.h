// CDocument: the data of one open file, shown by one or more views. It knows its title, its
// path and whether it has unsaved changes; it reads and writes its file through Serialize,
// saving atomically; it asks to save changes before its last window closes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/AtomicFile.h"
#include "framework/base/CString.h"
#include "framework/docview/Archive.h"
#include "framework/docview/Position.h"
#include "framework/window/CmdTarget.h"

class CDocTemplate;

namespace zen::recovery {
class JournalFile;
}
namespace zen::dialogs {
struct Choice;
}
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;

  // ---- Attributes ----
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  // The file's path, as the file system's bytes; empty for a document never saved.
  const CString& GetPathName() const { return m_strPathName; }
  // Sets the path, takes the title from the file name and, with bAddToMRU, puts the file at
  // the top of the application's recent-file list.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  // ---- Views ----
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  void AddView(CView* pView);
  // The last view removed closes the document (when m_bAutoDelete).
  void RemoveView(CView* pView);
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  // Its own message map, then its template's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Renumbers the frames' titles ("Name:1", "Name:2") when more than one shows the document.
  virtual void UpdateFrameCounts();

  // ---- Life cycle ----
  virtual void DeleteContents();
  virtual BOOL OnNewDocument();
  // Reads the file through Serialize. A file that cannot be read is reported and FALSE
  // returned.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  // Writes the file through Serialize and replaces the old file's contents safely
  // (AtomicFile.h); a failure leaves the old file whole, is reported and returns FALSE. When
  // the document's own file has changed on disk since it was read or saved (another program
  // wrote or replaced it), the user is asked first whether to overwrite it.
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Destroys every frame showing the document and then the document itself.
  virtual void OnCloseDocument();
  virtual void Serialize(CArchive& ar);
  // Shows the error of a failed open or save in a message box.
  virtual void ReportSaveLoadException(LPCTSTR lpszPathName, const CString& message, BOOL bSaving);

  // ---- Closing and saving ----
  // TRUE when pFrame may close: another frame still shows the document, or SaveModified
  // agrees.
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // The save-changes prompt for a modified document: Yes saves (and fails when the save
  // fails or is cancelled), No discards, Cancel returns FALSE.
  virtual BOOL SaveModified();
  // Saves under lpszPathName, or asks for a name first when it is null or empty. With
  // bReplace the document takes the new name.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  // Save: to the document's file, or through Save As when it has none or cannot write it.
  virtual BOOL DoFileSave();
  // What the save dialog offers to choose besides the name (the encoding to write, say), with
  // the entry selected at start; no entries (the default) for none.
  virtual zen::dialogs::Choice GetSaveAsChoice() const;
  // The entry the user chose there, before the file is written under the name chosen; FALSE
  // gives the save up.
  virtual BOOL OnSaveAsChoice(int nChoice) {
    (void)nChoice;
    return TRUE;
  }

  // ---- Its file changed on disk ----
  // Asks about the document's file when another program changed, replaced, deleted or moved
  // it since the document last read or wrote it. Changed: whether to read it again (Yes) or
  // keep the text (No: asked again only after a further change; saving then asks before it
  // overwrites, as ever); with unsaved changes, saying that they would be lost. Gone: said
  // once, and the document counts as modified, so that closing it asks to save it again.
  virtual void CheckFileOnDisk();
  // Reads the document's file again in place of its text, in every window. FALSE when it
  // cannot be read (reported; the text stays when the file cannot be opened at all).
  virtual BOOL ReloadFromDisk();

  // ---- Recovery of unsaved work ----
  // The file as it was when last read or written by this document.
  const std::optional<FileIdentity>& GetFileIdentity() const { return m_fileIdentity; }
  // Idle: brings the recovery record of unsaved changes up to date (none by default). FALSE
  // when the unsaved changes are not being kept (the record cannot be written).
  virtual BOOL UpdateRecoveryRecord() { return TRUE; }
  // The text as the document holds it, the base that a recovery record's edits apply to.
  virtual std::string GetRecoveryText() { return {}; }
  // How the text stands for its file's bytes, as a recovery record keeps it (the encoding and
  // the codes of JournalFormat.h): empty for text that is its file's bytes.
  virtual std::string GetRecoveryCodes() { return {}; }
  // Reads the file again, if need be, the way a record's codes say it was read (in their
  // encoding), so that GetRecoveryText gives the base the record's edits apply to; FALSE
  // when it cannot.
  virtual BOOL ReadAsRecorded(std::string_view codes) { return codes.empty() ? TRUE : FALSE; }
  // Puts back recovered text (in the document's own line-break style, 0 CR LF, 1 LF, 2 CR),
  // which stands for its file's bytes as `codes` say (GetRecoveryCodes): the document is then
  // modified. The journal the text came from (null for none) stays until the document's own
  // record of the text is written. FALSE when the document cannot hold text.
  virtual BOOL RestoreRecoveredText(std::string_view text, int lineBreakStyle,
                                    std::unique_ptr<zen::recovery::JournalFile> from = nullptr,
                                    std::string_view codes = {});

  // Documents close themselves once their last view goes.
  BOOL m_bAutoDelete = TRUE;
  // The frame whose closing is being asked about (CanCloseFrame), for the prompt's owner.
  CFrameWnd* m_pCloseFrame = nullptr;

  // Standard command handlers, public so that maps of derived classes can name them.
  void OnFileClose();
  void OnFileSave();
  void OnFileSaveAs();

 protected:
  virtual void OnChangedViewList();

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  std::vector<CView*> m_viewList;
  BOOL m_bModified = FALSE;
  BOOL m_bEmbedded = FALSE;

  DECLARE_MESSAGE_MAP()

 private:
  friend class CDocTemplate;
  // FALSE when lpszPathName is this document's file, another program changed it and the user
  // does not want to overwrite it.
  BOOL ConfirmOverwriteOfChangedFile(LPCTSTR lpszPathName);

  bool m_bClosing = false;
  // The file as it was when last read or written by this document.
  std::optional<FileIdentity> m_fileIdentity;
  // The version on disk that the user chose not to read (CheckFileOnDisk), and whether the
  // file's absence was said.
  std::optional<FileIdentity> m_declinedIdentity;
  bool m_bToldGone = false;
};
