/*
 * Compiles a pattern along with a literal its matches must hold, if there is one, and runs it over
 * a text paragraph by paragraph, passing over those without the literal. FindNext and FindAll both
 * go through Search, which walks the text in one go or, for a long FindAll, shares it out among
 * threads. Either way SearchRange picks the paragraphs and a regex::Scan gathers the matches. The
 * parts' results are joined in text order. ExpandReplacement stands apart and turns one match into
 * its new text.
 */
#include "RegexSearch.h"

#include <algorithm>

#include "LineScan.h"
#include "Parallel.h"
#include "RegexEngine.h"
#include "RegexPattern.h"
#include "framework/base/Cp932.h"

namespace zen::edit {

namespace {

// Every match of a text from this size on is looked for in parts at once, each part a run of
// whole paragraphs with a compile of the pattern of its own.
constexpr int kInPartsFrom = 8 << 20;

}  // namespace

RegexMatcher::RegexMatcher(std::string_view given, bool matchCase, std::span<const std::size_t> lacking) {
  const std::string pattern = regex::MatchingNothingAt(given, lacking);
  const std::string source = matchCase ? pattern : regex::FoldWideLetters(pattern);
  m_compiled = regex::Compiled::Make(source, !matchCase, &m_error);
  if (!m_compiled) return;
  // Taken from the pattern before its wide letters are folded, as folding makes them classes,
  // which can give no literal. It is not taken from `given` either, or a character the text lacks
  // could end up in the literal.
  const regex::RequiredText required = regex::RequiredLiteral(pattern, matchCase);
  if (!required.text.empty()) {
    m_required.emplace(required.text, !required.foldCase, false);
    m_startsWithRequired = required.prefix;
  }
}

// These are defined here because the header only declares regex::Compiled, and unique_ptr needs
// the whole type to destroy it.
RegexMatcher::~RegexMatcher() = default;
RegexMatcher::RegexMatcher(RegexMatcher&&) noexcept = default;
RegexMatcher& RegexMatcher::operator=(RegexMatcher&&) noexcept = default;

RegexResult RegexMatcher::FindNext(std::string_view text, int from, std::stop_token stop) const {
  return Search(text, from, 1, std::move(stop));
}

RegexResult RegexMatcher::FindAll(std::string_view text, int from, std::stop_token stop) const {
  return Search(text, from, static_cast<std::size_t>(-1), std::move(stop));
}

RegexResult RegexMatcher::Search(std::string_view text, int from, std::size_t most, std::stop_token stop) const {
  const auto n = static_cast<int>(text.size());
  // from == n is let through, so that an empty match at the very end can still be found.
  if (!IsValid() || from < 0 || from > n) return {};
  if (most > 1 && n - from >= kInPartsFrom && Workers() > 1) return SearchInParts(text, from, stop);
  regex::Scan scan(*m_compiled, text, most, std::move(stop));
  SearchRange(scan, text, from, n, true);
  return std::move(scan.result);
}

RegexResult RegexMatcher::SearchInParts(std::string_view text, int from, const std::stop_token& stop) const {
  const auto n = static_cast<int>(text.size());
  const int parts = Workers();
  std::vector<int> starts(static_cast<std::size_t>(parts) + 1, n);
  starts[0] = from;
  for (int k = 1; k < parts; ++k) {
    // The product is taken in 64 bits: a billion bytes times k = 3 would already overflow an int.
    const int cut = from + static_cast<int>(static_cast<long long>(n - from) * k / parts);
    const int end = FindBreak(text, cut);
    // Each cut moves on to the next paragraph start, so no paragraph is split. In a very long
    // paragraph several cuts can land on the same start, which leaves empty parts between them.
    starts[static_cast<std::size_t>(k)] = std::max(end >= n ? n : AfterBreak(text, end), starts[static_cast<std::size_t>(k) - 1]);
  }
  std::vector<std::unique_ptr<regex::Compiled>> copies(static_cast<std::size_t>(parts));
  for (int k = 1; k < parts; ++k) copies[static_cast<std::size_t>(k)] = m_compiled->Copy();
  std::vector<RegexResult> results(static_cast<std::size_t>(parts));
  InParallel(parts, [&](int k) {
    const auto i = static_cast<std::size_t>(k);
    const bool last = k + 1 == parts;
    if (starts[i] >= starts[i + 1] && !last) return;
    regex::Scan scan(k == 0 ? *m_compiled : *copies[i], text, static_cast<std::size_t>(-1), stop);
    SearchRange(scan, text, starts[i], starts[i + 1], last);
    results[i] = std::move(scan.result);
  });
  RegexResult all;
  std::size_t count = 0;
  for (const RegexResult& r : results) count += r.matches.size();
  all.matches.reserve(count);
  for (RegexResult& r : results) {
    all.matches.insert(all.matches.end(), r.matches.begin(), r.matches.end());
    if (!r.stopped.empty() || r.cancelled) {
      // The search in one stream would have ended here.
      all.stopped = std::move(r.stopped);
      all.cancelled = r.cancelled;
      break;
    }
  }
  return all;
}

void RegexMatcher::SearchRange(regex::Scan& scan, std::string_view text, int from, int to, bool toEnd) const {
  // The paragraphs from the one that holds `from` to the last that starts before `to` (or,
  // toEnd, to the text's end).
  const auto n = static_cast<int>(text.size());
  if (m_required) {
    // Only the paragraphs that hold the required text can hold a match; when every match
    // starts with it, only the places where it stands.
    const std::string_view scope = text.substr(0, static_cast<std::size_t>(toEnd ? n : to));
    for (int pos = from;;) {
      // The scope begins at the text's own start, so a hit in it is a position in the text as
      // well.
      const int hit = m_required->FindNext(scope, pos);
      if (hit < 0) return;
      const int start = LineStartOf(text, hit);
      const int end = FindBreak(text, hit);
      if (m_startsWithRequired) {
        if (!scan.At(start, end, hit, &pos)) return;
        continue;
      }
      // The paragraph is passed whole, with the place to search from beside it: for from = 25 in a
      // paragraph at 20 to 40, the call is Paragraph(20, 40, 25). One call deals with the whole
      // paragraph, so the next literal is looked for behind its break.
      if (!scan.Paragraph(start, end, std::max(start, pos)) || end >= n) return;
      pos = AfterBreak(text, end);
    }
  }
  // With toEnd the start is not tested, so the empty paragraph after a final break gets its turn
  // too. Otherwise a paragraph that starts at `to` belongs to the next part.
  for (int start = LineStartOf(text, from); toEnd || start < to;) {
    const int end = FindBreak(text, start);
    if (!scan.Paragraph(start, end, std::max(start, from)) || end >= n) return;
    start = AfterBreak(text, end);
  }
}

std::string ExpandReplacement(std::string_view replacement, std::string_view text, const RegexMatch& match) {
  std::string out;
  out.reserve(replacement.size());
  for (std::size_t i = 0; i < replacement.size();) {
    const std::size_t length = cp932::CharLength(replacement, i);
    const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
    // One digit is read, so "\12" is group 1 followed by a plain "2". A backslash at the very end
    // sees '\0' as next and is copied as it is.
    if (length == 1 && replacement[i] == '\\' && next >= '0' && next <= '9') {
      const auto g = static_cast<std::size_t>(next - '0');
      if (match.starts[g] >= 0) {
        out.append(text.substr(static_cast<std::size_t>(match.starts[g]),
                               static_cast<std::size_t>(match.ends[g] - match.starts[g])));
      }
      i += 2;
    } else if (length == 1 && replacement[i] == '\\' && next == '\\') {
      out += '\\';
      i += 2;
    } else {
      out.append(replacement.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace zen::edit
