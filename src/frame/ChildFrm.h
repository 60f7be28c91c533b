// CChildFrame: the frame of every document window, opened maximized and counted in
// g_nChildCount while it exists.
#pragma once

#include "framework/docview/MDIFrameWnd.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  CChildFrame();
  ~CChildFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()
};
