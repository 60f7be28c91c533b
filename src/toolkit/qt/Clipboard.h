// The system clipboard: CP932 inside, Unicode outside. Zendrile's windows, in this process or
// another, find the exact bytes in a format of their own beside the Unicode text.
#pragma once

#include <functional>

#include <QObject>

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

class Clipboard final : public QObject, public zen::toolkit::Clipboard {
 public:
  // The clipboard's own format for the exact CP932 bytes.
  static constexpr const char* kCp932Format = "application/x-zendrile-cp932";

  // changed runs whenever the clipboard's content changes (in any program).
  explicit Clipboard(std::function<void()> changed);

  void SetText(std::string_view cp932) override;
  std::optional<zen::toolkit::ClipboardText> GetText() override;
  bool HasText() override { return m_hasText; }

 private:
  void takeChange();

  std::function<void()> m_changed;
  bool m_hasText = false;
};

}  // namespace zen::qt
