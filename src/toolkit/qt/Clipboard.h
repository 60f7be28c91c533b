// The system clipboard: Unicode text for every program and, beside it when a CP932 document
// was copied, its exact bytes in a format of Zendrile's own, for Zendrile's CP932 documents in
// this process or another.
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

  void SetText(const zen::toolkit::ClipboardText& text) override;
  std::optional<zen::toolkit::ClipboardText> GetText() override;
  bool HasText() override { return m_hasText; }

 private:
  void takeChange();

  std::function<void()> m_changed;
  bool m_hasText = false;
};

}  // namespace zen::qt
