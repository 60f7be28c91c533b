// CResultsFrame: the frame of a folder search's results window, opened maximized as the
// document windows are. It is not a document window: g_nChildCount does not count it, and
// the replace-all chain and Save All pass it over, while the Window menu and the window
// navigation commands take it in.
#pragma once

#include "framework/docview/MDIFrameWnd.h"

class CResultsFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CResultsFrame)
 public:
  CResultsFrame();
  ~CResultsFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The document windows' icon.
  void PreCreatePeer(zen::toolkit::PeerInit& init) override;
};
