/*
 * Reads files of grouped key=value lines and turns an Exec line into an argument vector.
 * ReadKeyFile keeps values raw, so the caller picks the decoding: UnescapeValue for one string,
 * ListValue for a list. ExecArguments expects a line already unescaped; it takes the quotes off
 * through SplitExec and has MisplacedFieldCode check each word before expanding it. Because
 * splitting comes before expansion, blanks or quotes in the file's name cannot change the argument
 * boundaries.
 */
#include "framework/shell/DesktopEntry.h"

#include "framework/shell/SmallFile.h"

namespace zen::shell {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A word of an Exec line with the quoting rules applied, field codes still in it.
struct ExecWord {
  std::string text;
  bool quoted = false;
};

// The words of an Exec line; nothing when a quote is left open.
std::optional<std::vector<ExecWord>> SplitExec(std::string_view exec) {
  std::vector<ExecWord> words;
  std::size_t i = 0;
  while (i < exec.size()) {
    while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) ++i;
    if (i >= exec.size()) break;
    ExecWord word;
    // A quote counts only at the start of a word: a"b c" splits at the blank into a"b and c",
    // quotes kept. Text right after a closing quote starts a new word.
    if (exec[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < exec.size()) {
        const char c = exec[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < exec.size()) {
          word.text += exec[i++];
        } else {
          word.text += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') word.text += exec[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

bool IsFileCode(char code) { return code == 'f' || code == 'F' || code == 'u' || code == 'U'; }

// Whether the word holds a field code where the rules forbid one: any code (but "%%") inside
// a quoted argument, where its expansion would become part of a text that the program may
// hand to a shell ("sh -c \"echo %f\""); %F or %U anywhere but as an argument of its own.
bool MisplacedFieldCode(const ExecWord& word) {
  // Stepping over the code together with its percent sign makes "%%f" read as "%%" and a plain f,
  // not as %f.
  for (std::size_t i = 0; i + 1 < word.text.size(); ++i) {
    if (word.text[i] != '%') continue;
    const char code = word.text[++i];
    if (code == '%') continue;
    if (word.quoted) return true;
    if ((code == 'F' || code == 'U') && word.text.size() != 2) return true;
  }
  return false;
}

}  // namespace

std::optional<KeyFile> ReadKeyFile(const std::string& path) {
  const std::optional<std::string> bytes = ReadSmallFile(path);
  if (!bytes) return std::nullopt;
  KeyFile file;
  std::map<std::string, std::string>* group = nullptr;
  ForEachLine(*bytes, [&](std::string_view line) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') return;
    if (text.front() == '[') {
      const auto close = text.find(']');
      // The pointer stays good while further groups are added, since std::map does not move its
      // elements. A header without "]" clears it, so the lines below are dropped until the next
      // proper header.
      group = close == std::string_view::npos ? nullptr : &file[std::string(text.substr(1, close - 1))];
      return;
    }
    // Only the first equals sign splits, so "Exec=env A=b prog" has the value "env A=b prog".
    const auto equals = text.find('=');
    if (!group || equals == std::string_view::npos) return;
    const std::string key(Trim(text.substr(0, equals)));
    if (key.empty() || key.find('[') != std::string::npos) return;
    group->try_emplace(key, Trim(text.substr(equals + 1)));
  });
  return file;
}

std::string UnescapeValue(std::string_view raw) {
  std::string value;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      value += raw[i];
      continue;
    }
    switch (raw[++i]) {
      case 's': value += ' '; break;
      case 'n': value += '\n'; break;
      case 't': value += '\t'; break;
      case 'r': value += '\r'; break;
      case '\\': value += '\\'; break;
      // An unknown escape keeps its backslash, as does one at the very end of the value.
      default: value += '\\'; value += raw[i]; break;
    }
  }
  return value;
}

std::vector<std::string> ListValue(std::string_view raw) {
  std::vector<std::string> items;
  std::string item;
  // The extra step at raw.size() ends the last item when no semicolon follows it.
  for (std::size_t i = 0; i <= raw.size(); ++i) {
    if (i == raw.size() || raw[i] == ';') {
      if (!item.empty()) items.push_back(UnescapeValue(item));
      item.clear();
    } else if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == ';') {
      // Only "\;" is undone here, so a\;b;c gives "a;b" and "c"; other escapes are left for
      // UnescapeValue.
      item += raw[++i];
    } else {
      item += raw[i];
    }
  }
  return items;
}

std::optional<std::vector<std::string>> ExecArguments(std::string_view exec, const std::string& file) {
  std::optional<std::vector<ExecWord>> words = SplitExec(exec);
  if (!words || words->empty()) return std::nullopt;
  std::vector<std::string> args;
  bool fileGiven = false;
  for (const ExecWord& word : *words) {
    if (MisplacedFieldCode(word)) return std::nullopt;
    if (!word.quoted && word.text.size() == 2 && word.text[0] == '%' && IsFileCode(word.text[1])) {
      // A second standalone file code adds nothing: "prog %f %u" passes the file once.
      if (!fileGiven) args.push_back(file);
      fileGiven = true;
      continue;
    }
    std::string arg;
    // Stays true only for a word made up of dropped codes, such as %i, which then yields no
    // argument; a quoted empty word is still passed as an empty one.
    bool onlyCode = !word.text.empty();
    for (std::size_t i = 0; i < word.text.size(); ++i) {
      if (word.text[i] != '%' || i + 1 == word.text.size()) {
        arg += word.text[i];
        onlyCode = false;
        continue;
      }
      const char code = word.text[++i];
      if (code == '%') {
        arg += '%';
        onlyCode = false;
      } else if (IsFileCode(code)) {
        arg += file;
        fileGiven = true;
        onlyCode = false;
      }
    }
    if (!onlyCode) args.push_back(std::move(arg));
  }
  // Must come before the file is appended: for a line of just "%i" the file itself would otherwise
  // become the program to run.
  if (args.empty()) return std::nullopt;
  if (!fileGiven) args.push_back(file);
  return args;
}

}  // namespace zen::shell
