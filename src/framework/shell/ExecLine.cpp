#include "framework/shell/ExecLine.h"

namespace zen::shell {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// One word of the line while it is read.
struct Word {
  std::size_t length = 0;  // characters, field codes counted as one
  bool quoting = false;    // a quote or a backslash in it
  bool fieldCode = false;  // a field code other than %%
  bool listCode = false;   // %F or %U

  bool Sound() const {
    if (fieldCode && quoting) return false;
    return !listCode || length == 1;
  }
};

// Whether the backslash at exec[at] takes the next character as it is. Not a percent sign:
// the desktop expands a field code before it splits the line, so a backslash cannot hide one.
bool Escapes(std::string_view exec, std::size_t at) { return exec[at + 1] != '%'; }

}  // namespace

bool ExecLineKeepsFilesApart(std::string_view exec) {
  enum class Quote { kNone, kSingle, kDouble } quote = Quote::kNone;
  Word word;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quote == Quote::kNone && Blank(c)) {
      if (!word.Sound()) return false;
      word = Word();
      continue;
    }
    ++word.length;
    // The desktop expands every field code wherever it stands, quotes and backslashes
    // notwithstanding.
    if (c == '%' && i + 1 < exec.size()) {
      const char code = exec[++i];
      word.fieldCode |= code != '%';
      word.listCode |= code == 'F' || code == 'U';
      continue;
    }
    if (c == '\\' && quote != Quote::kSingle && i + 1 == exec.size()) return false;  // escapes nothing
    switch (quote) {
      case Quote::kNone:
        if (c == '\\' || c == '\'' || c == '"') word.quoting = true;
        if (c == '\\' && Escapes(exec, i)) ++i;  // the next character is taken as it is
        if (c == '\'') quote = Quote::kSingle;
        if (c == '"') quote = Quote::kDouble;
        break;
      case Quote::kSingle:
        if (c == '\'') quote = Quote::kNone;
        break;
      case Quote::kDouble:
        if (c == '\\' && Escapes(exec, i)) ++i;
        if (c == '"') quote = Quote::kNone;
        break;
    }
  }
  return quote == Quote::kNone && word.Sound();
}

}  // namespace zen::shell
