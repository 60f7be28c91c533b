// The editing view's message map, in the order of its handlers' precedence. Handlers that
// other parts of the program add are listed here in their place.
#include "editor/ZendrileView.h"
#include "res/Resource.h"

BEGIN_MESSAGE_MAP(CZendrileView, CRichEditView)
  ON_WM_CREATE()
  // The Grep commands and the special undo go here, before word wrap.
  ON_COMMAND(ID_VIEW_WORDWRAP, OnViewWordWrap)
  ON_UPDATE_COMMAND_UI(ID_VIEW_WORDWRAP, OnUpdateViewWordWrap)
  // The appearance, save-all, date, auto-indent, help, context-menu, find-next and reset
  // commands go here, before printing.
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()
