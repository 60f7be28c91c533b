// The editing view's message map, in the order of its handlers' precedence. Handlers that
// other parts of the program add are listed here in their place.
#include "editor/ZendrileView.h"
#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CZendrileView, CRichEditView)
  ON_WM_CREATE()
  ON_COMMAND(ID_EDIT_GREP, OnEditGrep)
  ON_UPDATE_COMMAND_UI(ID_EDIT_GREP, OnUpdateEditGrep)
  ON_COMMAND(ID_GREP_REPLACE_ALL, OnGrepReplaceAll)
  // The special undo goes here, before word wrap.
  ON_COMMAND(ID_VIEW_WORDWRAP, OnViewWordWrap)
  ON_UPDATE_COMMAND_UI(ID_VIEW_WORDWRAP, OnUpdateViewWordWrap)
  ON_COMMAND(ID_VIEW_BACKCOLOR, OnViewBackColor)
  ON_UPDATE_COMMAND_UI(ID_VIEW_BACKCOLOR, OnUpdateAlwaysEnabled)
  ON_COMMAND(ID_VIEW_FONT, OnViewFont)
  ON_UPDATE_COMMAND_UI(ID_VIEW_FONT, OnUpdateAlwaysEnabled)
  ON_COMMAND(ID_FILE_SAVE_ALL, OnFileSaveAll)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_ALL, OnUpdateAlwaysEnabled)
  ON_COMMAND(ID_EDIT_INSERT_DATETIME, OnEditInsertDateTime)
  ON_UPDATE_COMMAND_UI(ID_EDIT_INSERT_DATETIME, OnUpdateAlwaysEnabled)
  ON_COMMAND(ID_VIEW_AUTOINDENT, OnViewAutoIndent)
  ON_UPDATE_COMMAND_UI(ID_VIEW_AUTOINDENT, OnUpdateViewAutoIndent)
  ON_COMMAND(ID_HELP_OPEN, OnHelpOpen)
  ON_WM_RBUTTONDOWN()
  ON_COMMAND(ID_GREP_FIND_NEXT, OnGrepFindNext)
  ON_COMMAND(ID_GREP_REPLACE_NEXT, OnGrepReplaceNext)
  ON_COMMAND(ID_VIEW_RESET, OnViewReset)
  ON_COMMAND(ID_POPUP_TITLE, OnPopupTitle)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()
