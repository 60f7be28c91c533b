// The clipboard as the edit model sees it: plain CP932 text. The toolkit provides the real
// one (converting to and from Unicode at its boundary); tests use an in-memory one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zen::edit {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(std::string_view cp932) = 0;
  // The text on the clipboard, or nothing when it holds no text.
  virtual std::optional<std::string> GetText() = 0;
};

}  // namespace zen::edit
