// Loads arbitrary bytes into the edit model and saves them back. The control's text must
// hold only CR LF paragraph ends, its lines must match them, every file must come back byte
// for byte, and loading what was saved must give the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/editmodel/EditModel.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The bytes with every lone CR or LF made CR LF.
std::string Normalise(std::string_view in) {
  std::string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
      out += "\r\n";
      ++i;
    } else if (in[i] == '\n' || in[i] == '\r') {
      out += "\r\n";
    } else {
      out += in[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  zen::edit::EditModel model;
  model.Load(file);
  const std::string text = model.GetText();
  Check(text == Normalise(file));

  int breaks = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++breaks;
    Check((text[i] == '\r') == (i + 1 < text.size() && text[i + 1] == '\n'));
  }
  Check(model.GetLineCount() == breaks + 1);
  for (int line = 0; line < model.GetLineCount() && line < 4096; ++line) {
    const int start = model.LineIndex(line);
    Check(start >= 0 && model.LineFromChar(start) == line);
    Check(start == 0 || text[static_cast<std::size_t>(start) - 1] == '\n');
  }

  const std::string saved = model.SaveBytes();
  Check(saved == file);
  zen::edit::EditModel again;
  again.Load(saved);
  Check(again.GetText() == text);
  Check(again.SaveBytes() == saved);
  return 0;
}
