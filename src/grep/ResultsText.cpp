/*
 * Builds the three texts a results window shows around its result lines, from the query or the
 * summary alone and with no state kept. The encodings differ: the title is CP932, the header and
 * the summary UTF-8. Text typed by the user is therefore converted first, and the folder goes
 * through PathInUtf8 because it is a path and not program text.
 */
#include "grep/ResultsText.h"

#include <cstdio>
#include <vector>

#include "framework/base/Cp932.h"
#include "framework/encoding/ProgramText.h"

namespace {

using zen::filesearch::QueryProblem;
using zen::filesearch::SkipReason;
using zen::filesearch::Summary;

// A title shows this many bytes of the search text at most.
constexpr std::size_t kTitleTextBytes = 40;

std::string Sj(const char* utf8) { return CString::FromUtf8(utf8).str(); }

std::string Count(long long n) { return std::to_string(n); }

// The text cut at a character boundary, with "…" when something was cut.
std::string Shortened(std::string_view text) {
  if (text.size() <= kTitleTextBytes) return std::string(text);
  std::size_t end = 0;
  // Takes whole characters while they fit: with 39 bytes taken and a two-byte character next, next
  // is 41, so the cut stays at 39.
  while (end < text.size()) {
    const std::size_t next = end + cp932::CharLength(text, end);
    if (next > kTitleTextBytes) break;
    end = next;
  }
  // The "…" comes on top of the 40 bytes.
  return std::string(text.substr(0, end)) + Sj("…");
}

}  // namespace

CString ResultsTitle(const CFileSearchQuery& query, bool running) {
  // A title is CP932 text: what CP932 lacks shows as the replacement glyph, as in file names.
  const std::string text =
      cp932::FromUtf8Replacing(zen::encoding::ProgramTextToUtf8(query.strText.view()), cp932::kUnmappedPair).bytes;
  // Shortened gets the text already in CP932, since it measures characters by CP932 lengths.
  std::string title = Sj("「") + Shortened(text) + Sj("」の検索結果");
  if (running) title += Sj(" (検索中)");
  return CString(std::move(title));
}

std::string ResultsHeader(const CFileSearchQuery& query) {
  using zen::encoding::ProgramTextToUtf8;
  std::string line = "検索する文字列「" + ProgramTextToUtf8(query.strText.view()) + "」 フォルダ " +
                     zen::filesearch::PathInUtf8(query.strFolder.view()) + " ファイルの種類 " +
                     ProgramTextToUtf8(query.strPatterns.view());
  std::vector<std::string> choices;
  if (query.bSubfolders) choices.push_back("サブフォルダも");
  if (query.bMatchCase) choices.push_back("大文字と小文字を区別");
  if (query.bRegex) choices.push_back("正規表現");
  // With subfolders and regex ticked the line ends in " (サブフォルダも、正規表現)"; with nothing ticked there
  // are no brackets.
  if (!choices.empty()) {
    line += " (";
    for (std::size_t i = 0; i < choices.size(); ++i) line += (i ? "、" : "") + choices[i];
    line += ")";
  }
  return line;
}

std::string ResultsSummary(const Summary& summary) {
  // A query problem is the whole answer: the counts are left out, as no search ran.
  switch (summary.problem) {
    case QueryProblem::EmptyText: return "検索する文字列がありません。";
    case QueryProblem::LineBreak: return "検索する文字列に改行は使えません。";
    case QueryProblem::BadPattern: return "正規表現が正しくありません: " + cp932::ToUtf8(summary.patternError);
    case QueryProblem::None: break;
  }
  // A stopped search still reports its counts.
  std::string line = summary.cancelled ? "中止しました。" : std::string();
  line += Count(summary.matches) + " 件 (" + Count(summary.filesWithMatches) + " ファイル) 見つかりました。" +
          Count(summary.files) + " ファイルを検索、";
  struct Reason {
    SkipReason reason;
    const char* name;
  };
  // The reasons are listed in this order. A reason without a row here would count in the total but
  // not be named.
  static constexpr Reason kReasons[] = {
      {SkipReason::Binary, "バイナリ"},         {SkipReason::Unreadable, "読み取れない"},
      {SkipReason::TooLarge, "大きすぎる"},     {SkipReason::NotAFile, "通常のファイルでない"},
      {SkipReason::PatternLimit, "正規表現の上限"},
  };
  std::string reasons;
  for (const Reason& r : kReasons) {
    long long n = 0;
    // Two binary files and one too large give "スキップ 3 (バイナリ 2、大きすぎる 1)"; reasons with no file are
    // left out.
    for (const auto& skipped : summary.skipped) n += skipped.reason == r.reason ? 1 : 0;
    if (n > 0) reasons += (reasons.empty() ? "" : "、") + std::string(r.name) + " " + Count(n);
  }
  line += "スキップ " + Count(static_cast<long long>(summary.skipped.size()));
  if (!reasons.empty()) line += " (" + reasons + ")";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", summary.seconds);
  line += "。" + std::string(seconds) + " 秒";
  if (!summary.limitMessage.empty()) line += "。正規表現: " + cp932::ToUtf8(summary.limitMessage);
  return line;
}
