// The common dialogs on Qt: file open and save, colour, font (with the colour of the text, as
// the program's font command needs), and message boxes with Japanese button texts.
#pragma once

#include <functional>

#include <QWidget>

#include "framework/base/Constants.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

class CommonDialogs final : public zen::toolkit::CommonDialogs {
 public:
  // ownerWidget maps a framework window to the widget that shows it; refuse beeps.
  CommonDialogs(std::function<QWidget*(HWND)> ownerWidget, std::function<void()> refuse)
      : m_ownerWidget(std::move(ownerWidget)), m_refuse(std::move(refuse)) {}

  std::optional<zen::toolkit::FileDialogResult> FileDialog(const zen::toolkit::FileDialogRequest& request) override;
  std::optional<COLORREF> ColorDialog(const zen::toolkit::ColorDialogRequest& request) override;
  std::optional<zen::toolkit::FontDialogResult> FontDialog(const zen::toolkit::FontDialogRequest& request) override;
  int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override;
  std::optional<int> ListDialog(const zen::toolkit::ListDialogRequest& request) override;

 private:
  QWidget* owner(HWND hwnd) const { return m_ownerWidget ? m_ownerWidget(hwnd) : nullptr; }

  std::function<QWidget*(HWND)> m_ownerWidget;
  std::function<void()> m_refuse;
};

// A filter entry as QFileDialog shows it: the name as given when it already ends with its
// patterns in parentheses ("ﾃｷｽﾄﾌｧｲﾙ(*.TXT)"), else the name followed by them.
QString nameFilterFor(const zen::toolkit::FileDialogRequest::Filter& filter);

}  // namespace zen::qt
