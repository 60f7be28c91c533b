// The system clipboard: CP932 inside, Unicode outside.
#pragma once

#include <functional>

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

class Clipboard final : public zen::toolkit::Clipboard {
 public:
  // refuse is called when the clipboard holds text that CP932 cannot hold (a beep).
  explicit Clipboard(std::function<void()> refuse) : m_refuse(std::move(refuse)) {}

  void SetText(std::string_view cp932) override;
  // Nothing when the clipboard holds no text, or text with a character CP932 cannot hold:
  // such text is refused as a whole rather than pasted with holes in it.
  std::optional<std::string> GetText() override;

 private:
  std::function<void()> m_refuse;
};

}  // namespace zen::qt
