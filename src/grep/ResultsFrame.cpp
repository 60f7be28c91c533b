/*
 * Fixes the style and the icon of a results window's frame before the window and its peer are
 * made.
 */
#include "grep/ResultsFrame.h"

#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "res/Resource.h"

IMPLEMENT_DYNCREATE(CResultsFrame, CMDIChildWnd)

CResultsFrame::CResultsFrame() = default;

CResultsFrame::~CResultsFrame() = default;

BOOL CResultsFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
  // Set after the base has run, and assigned whole: no style bit the base chose remains.
  cs.style = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
  return TRUE;
}

void CResultsFrame::PreCreatePeer(zen::toolkit::PeerInit& init) {
  if (!init.icon) init.icon = zen::res::FindIcon(IDR_ZENDRITYPE);
  CMDIChildWnd::PreCreatePeer(init);
}
