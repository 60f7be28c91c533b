// Oniguruma behind the regular-expression matcher (RegexSearch.h): a compiled pattern, and one
// search's walk over paragraphs with Oniguruma's limits, the editor's character boundaries
// and the stop token. Internal to the edit model.
#pragma once

#include <oniguruma.h>

#include <cstddef>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "RegexSearch.h"

namespace zen::edit::regex {

// A pattern as Oniguruma compiled it (Shift_JIS, its own syntax), and the same pattern behind
// a callout at every place a match is tried from, which lets a search of a long paragraph
// hear the stop token (null when that form does not compile).
class Compiled {
 public:
  // Null, with the reason in *error (Oniguruma's message), when the pattern is bad.
  static std::unique_ptr<Compiled> Make(std::string_view source, bool ignoreCase, std::string* error);
  // Another compile of the same pattern, for a search on another thread.
  std::unique_ptr<Compiled> Copy() const;
  ~Compiled();
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;

  regex_t* Plain() const { return m_plain; }
  regex_t* Guarded() const { return m_guarded ? m_guarded : m_plain; }

 private:
  Compiled(std::string source, OnigOptionType options) : m_source(std::move(source)), m_options(options) {}

  std::string m_source;
  OnigOptionType m_options;
  regex_t* m_plain = nullptr;
  regex_t* m_guarded = nullptr;
};

// One search over a text, paragraph by paragraph (a paragraph is given without its break).
// Each method returns false when the search is over: enough matches, a limit, a stop.
class Scan {
 public:
  Scan(const Compiled& compiled, std::string_view text, std::size_t most, std::stop_token stop);
  ~Scan();
  Scan(const Scan&) = delete;
  Scan& operator=(const Scan&) = delete;

  // Every match in the paragraph [start, end) from `from` on.
  bool Paragraph(int start, int end, int from);
  // The match that starts at `at` (a character boundary) in the paragraph, if there is one;
  // *next gets where to look for the next one.
  bool At(int start, int end, int at, int* next);
  // True once the stop token asked the search to end.
  bool Stopped();

  RegexResult result;

 private:
  // The bytes Oniguruma reads for the paragraph: itself, or a copy in which each lone lead
  // byte is a byte that Oniguruma too takes as a character of its own.
  const UChar* Subject(int start, int end);
  void Record(int start);
  bool Fail(int code);
  static int OnStart(OnigCalloutArgs* args, void* scan);

  const Compiled& m_compiled;
  std::string_view m_text;
  std::size_t m_most;
  std::stop_token m_stop;
  OnigRegion* m_region = nullptr;
  OnigMatchParam* m_param = nullptr;
  int m_subjectStart = -1;  // the paragraph whose subject is at hand
  const UChar* m_subject = nullptr;
  std::string m_copy;
};

}  // namespace zen::edit::regex
