// The clipboard as the edit model sees it: text as Unicode for every program and, beside it
// when a CP932 document was copied, that document's exact bytes (so that bytes which are no
// CP932 character travel exactly between CP932 documents). A paste takes the text by the
// document's rule (encoding/Unicode.h): a CP932 document the exact bytes when there are any,
// any other document the Unicode text, a character it lacks taking a code of its table. The
// toolkit provides the real clipboard; tests use an in-memory one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zen::edit {

struct ClipboardText {
  std::string utf8;
  std::optional<std::string> cp932;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const ClipboardText& text) = 0;
  // The text on the clipboard, or nothing when it holds no text.
  virtual std::optional<ClipboardText> GetText() = 0;
  // A paste had to write `count` characters as "?": the document is CP932 (or its table is
  // full).
  virtual void Replaced(std::size_t count, bool cp932Document) {
    (void)count;
    (void)cp932Document;
  }
};

}  // namespace zen::edit
