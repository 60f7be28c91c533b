// An editing view filling a frame window, as a document window holds one, shown on the
// offscreen screen, with the Qt widget that paints it; destroyed with its owner.
#pragma once

#include <QMainWindow>

#include "GuiFixture.h"
#include "framework/docview/FrameWnd.h"
#include "framework/richedit/RichEditView.h"
#include "toolkit/qt/EditView.h"

namespace zen::gui_test {

struct EditingWindow {
  // The frame width x height pixels, the view as wide and 40 pixels less high. False when a
  // window could not be made.
  bool Open(int width, int height) {
    if (!frame.Create(nullptr, "Zendrile", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, height))) return false;
    if (!view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height - 40), &frame, AFX_IDW_PANE_FIRST)) {
      return false;
    }
    view.OnInitialUpdate();
    auto* window = dynamic_cast<QMainWindow*>(Toolkit().widgetOf(frame.m_hWnd));
    if (window) window->show();
    editor = dynamic_cast<zen::qt::EditView*>(Toolkit().widgetOf(view.m_hWnd));
    return window && editor;
  }
  // Destroys the windows (the fixture's TearDown then lets Qt delete their widgets).
  void Close() {
    if (view.GetSafeHwnd()) view.DestroyWindow();
    if (frame.GetSafeHwnd()) frame.DestroyWindow();
  }
  ~EditingWindow() { Close(); }

  CFrameWnd frame;
  CRichEditView view;
  zen::qt::EditView* editor = nullptr;
};

}  // namespace zen::gui_test
