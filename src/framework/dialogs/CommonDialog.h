// What the common dialogs share: the window that owns them while they run.
#pragma once

#include "framework/base/Types.h"

class CWnd;

class CCommonDialog {
 public:
  explicit CCommonDialog(CWnd* pParentWnd) : m_pParentWnd(pParentWnd) {}
  CCommonDialog(const CCommonDialog&) = delete;
  CCommonDialog& operator=(const CCommonDialog&) = delete;
  virtual ~CCommonDialog() = default;

  virtual int DoModal() = 0;  // IDOK or IDCANCEL

 protected:
  // The parent's top-level window; without a parent, the active window (a modal dialog
  // that is running) or else the main window.
  HWND OwnerHandle() const;

  CWnd* m_pParentWnd;
};
