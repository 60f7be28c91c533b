/*
 * Turns desktop-entry text into data in separate stages. ReadKeyFile stores values raw, leaving
 * the caller to pick UnescapeValue for a single string or ListValue for a semicolon list. An Exec
 * value needs UnescapeValue before ExecArguments, which splits it into words first and expands
 * field codes afterwards, so a file name with blanks or quotes stays one argument. No state is
 * kept between calls.
 */
#include "framework/shell/DesktopEntry.h"

#include <fstream>

namespace zen::shell {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Words of an Exec line, with the quoting rules applied and field codes still in them.
std::optional<std::vector<std::string>> SplitExec(std::string_view exec) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < exec.size()) {
    while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t')) ++i;
    if (i >= exec.size()) break;
    std::string word;
    if (exec[i] == '"') {
      ++i;
      bool closed = false;
      while (i < exec.size()) {
        const char c = exec[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < exec.size()) {
          word += exec[i++];
        } else {
          word += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < exec.size() && exec[i] != ' ' && exec[i] != '\t') word += exec[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::optional<KeyFile> ReadKeyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  KeyFile file;
  std::map<std::string, std::string>* group = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    if (text.front() == '[') {
      const auto close = text.find(']');
      // std::map nodes stay put, so this pointer survives later insertions. A repeated header
      // returns to the same group; one without a closing bracket drops its keys until the next
      // header.
      group = close == std::string_view::npos ? nullptr : &file[std::string(text.substr(1, close - 1))];
      continue;
    }
    const auto equals = text.find('=');
    if (!group || equals == std::string_view::npos) continue;
    const std::string key(Trim(text.substr(0, equals)));
    if (key.empty() || key.find('[') != std::string::npos) continue;
    group->try_emplace(key, Trim(text.substr(equals + 1)));
  }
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
      // An unknown escape keeps its backslash, so \" reaches SplitExec intact and is resolved
      // there.
      default: value += '\\'; value += raw[i]; break;
    }
  }
  return value;
}

std::vector<std::string> ListValue(std::string_view raw) {
  std::vector<std::string> items;
  std::string item;
  // One step past the end flushes a last item that has no semicolon after it.
  for (std::size_t i = 0; i <= raw.size(); ++i) {
    if (i == raw.size() || raw[i] == ';') {
      if (!item.empty()) items.push_back(UnescapeValue(item));
      item.clear();
    } else if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == ';') {
      // Only the escaped separator is resolved here; other escapes wait for UnescapeValue, so
      // a\;b;c gives the items a;b and c.
      item += raw[++i];
    } else {
      item += raw[i];
    }
  }
  return items;
}

std::optional<std::vector<std::string>> ExecArguments(std::string_view exec, const std::string& file) {
  std::optional<std::vector<std::string>> words = SplitExec(exec);
  if (!words || words->empty()) return std::nullopt;
  std::vector<std::string> args;
  bool fileGiven = false;
  for (const std::string& word : *words) {
    if (word == "%f" || word == "%F" || word == "%u" || word == "%U") {
      if (!fileGiven) args.push_back(file);
      fileGiven = true;
      continue;
    }
    std::string arg;
    // Stays true only for a word made up of dropped codes such as %i, which then yields no
    // argument; --x=%i still gives --x=, and a quoted empty word stays an empty argument.
    bool onlyCode = !word.empty();
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '%' || i + 1 == word.size()) {
        arg += word[i];
        onlyCode = false;
        continue;
      }
      const char code = word[++i];
      if (code == '%') {
        arg += '%';
        onlyCode = false;
      } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
        arg += file;
        fileGiven = true;
        onlyCode = false;
      }
    }
    if (!onlyCode) args.push_back(std::move(arg));
  }
  // Checked before the file is appended: otherwise a line holding only dropped codes would make
  // the file itself the program.
  if (args.empty()) return std::nullopt;
  if (!fileGiven) args.push_back(file);
  return args;
}

}  // namespace zen::shell
