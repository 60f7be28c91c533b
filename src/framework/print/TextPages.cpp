#include "framework/print/TextPages.h"

#include <algorithm>
#include <cstring>

#include "framework/base/Cp932.h"
#include "framework/editmodel/LineBreaking.h"

namespace zen::print {
namespace {

constexpr int kTabStopSpaces = 8;
// Bytes of a paragraph read at a time while one display line is laid out, so that a very
// long paragraph is never copied whole for each of its lines.
constexpr int kReadChunk = 4096;

std::string FontKey(const CHARFORMAT& format) {
  std::string key(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE));
  key += '/';
  key += std::to_string(format.yHeight);
  key += (format.dwEffects & CFE_BOLD) ? 'b' : '-';
  key += (format.dwEffects & CFE_ITALIC) ? 'i' : '-';
  return key;
}

bool SameFont(const CHARFORMAT& a, const CHARFORMAT& b) {
  return a.yHeight == b.yHeight && ((a.dwEffects ^ b.dwEffects) & (CFE_BOLD | CFE_ITALIC)) == 0 &&
         std::strncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0;
}

}  // namespace

TextPages::TextPages(const FormattedText& text, zen::toolkit::PageSurface& measure, const RECT& area)
    : m_text(text), m_measure(measure), m_area(area) {
  m_tab = std::max(1, kTabStopSpaces * CharWidth(" ", m_text.DefaultFormat()));
}

const TextPages::FontMetrics& TextPages::MetricsOf(const CHARFORMAT& format) {
  const std::string key = FontKey(format);
  auto it = m_metrics.find(key);
  if (it == m_metrics.end()) {
    it = m_metrics.emplace(key, FontMetrics{std::max(1, m_measure.LineHeight(format)), m_measure.Ascent(format)}).first;
  }
  return it->second;
}

TextPages::Widths& TextPages::WidthsOf(const CHARFORMAT& format) {
  if (m_lastWidths && SameFont(format, m_lastFormat)) return *m_lastWidths;
  auto [it, added] = m_widths.try_emplace(FontKey(format));
  if (added) it->second.single.fill(-1);
  m_lastFormat = format;
  m_lastWidths = &it->second;
  return it->second;
}

int TextPages::CharWidth(std::string_view character, const CHARFORMAT& format) {
  Widths& widths = WidthsOf(format);
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) {
    int& width = widths.single[lead];
    if (width < 0) width = std::max(0, m_measure.TextWidth(format, character));
    return width;
  }
  const unsigned code = (static_cast<unsigned>(lead) << 8) | static_cast<unsigned char>(character[1]);
  auto it = widths.doubleByte.find(code);
  if (it == widths.doubleByte.end()) it = widths.doubleByte.emplace(code, std::max(0, m_measure.TextWidth(format, character))).first;
  return it->second;
}

TextPages::Line TextPages::LayOutLine(int pos) {
  Line line{pos, pos, pos, 0, 0};
  int paragraphEnd = 0;
  int paragraphNext = 0;
  m_text.Paragraph(pos, paragraphEnd, paragraphNext);
  const int width = m_area.right - m_area.left;
  int x = 0;
  // Where the line may end as on the screen: its last place that allows a break, and its
  // last that at least keeps the rules of where lines start and end (-1: none yet).
  int lastBreak = -1;
  int lastFit = -1;
  edit::BreakTraits before;
  bool any = false;
  int at = pos;
  auto takeMetrics = [&line, this](const CHARFORMAT& format) {
    const FontMetrics& metrics = MetricsOf(format);
    line.height = std::max(line.height, metrics.height);
    line.ascent = std::max(line.ascent, metrics.ascent);
  };
  while (at < paragraphEnd) {
    // Characters that start before `limit` are taken; one byte more is read so that a
    // double-byte character at the limit is whole.
    const int limit = std::min(paragraphEnd, at + kReadChunk);
    const int readEnd = std::min(paragraphEnd, limit + 1);
    m_scratch = m_text.Bytes(at, readEnd);
    const int chunkStart = at;
    for (const FormattedText::Run& run : m_text.Runs(at, readEnd)) {
      bool measured = false;  // the run's font counted in the line's height
      for (int p = std::max(run.start, at); p < run.start + run.length && p < limit;) {
        const std::size_t offset = static_cast<std::size_t>(p - chunkStart);
        const int length = static_cast<int>(cp932::CharLength(m_scratch, offset));
        const std::string_view ch(m_scratch.data() + offset, static_cast<std::size_t>(length));
        const bool tab = ch == "\t";
        const edit::BreakTraits traits = edit::BreakTraitsOf(
            length == 2 ? (static_cast<unsigned char>(ch[0]) << 8) | static_cast<unsigned char>(ch[1])
                        : static_cast<unsigned char>(ch[0]));
        if (any && edit::KeepsTheRules(before, traits)) {
          lastFit = p;
          if (edit::MayBreakBetween(before, traits)) lastBreak = p;
        }
        const int next = tab ? TabStop(x) : x + CharWidth(ch, run.format);
        // A space never overflows the line: it hangs past the width, as on the screen.
        if (next > width && any && ch != " ") {
          // The line is full: it ends at its last break, else (a word longer than the line)
          // at the last place that keeps the rules, else before this character.
          const int end = lastBreak > pos ? lastBreak : lastFit > pos ? lastFit : p;
          line.textEnd = end;
          line.next = end;
          return line;
        }
        if (!measured) {
          takeMetrics(run.format);
          measured = true;
        }
        any = true;
        x = next;
        p += length;
        at = p;
        before = traits;
      }
    }
    at = std::max(at, limit);  // the runs cover the chunk; this only guards progress
  }
  if (line.height == 0) {
    const std::vector<FormattedText::Run> runs = m_text.Runs(pos, pos);
    takeMetrics(runs.empty() ? m_text.DefaultFormat() : runs.front().format);
  }
  line.textEnd = paragraphEnd;
  line.next = paragraphNext;
  return line;
}

int TextPages::LayOutPage(int pos, std::vector<Line>* lines) {
  const int height = m_area.bottom - m_area.top;
  const int length = m_text.Length();
  int y = 0;
  bool any = false;
  while (pos < length || !any) {
    const Line line = LayOutLine(pos);
    if (any && y + line.height > height) break;
    if (lines) lines->push_back(line);
    any = true;
    y += line.height;
    if (line.next <= pos) break;  // nothing left to lay out (the empty text)
    pos = line.next;
  }
  return pos;
}

bool TextPages::HasPage(int page) {
  if (page < 0) return false;
  if (page == 0) return true;
  return PageStart(page) < m_text.Length();
}

int TextPages::PageStart(int page) {
  const int length = m_text.Length();
  while (static_cast<int>(m_pageStarts.size()) <= page) {
    const int last = m_pageStarts.back();
    if (last >= length) return length;
    m_pageStarts.push_back(LayOutPage(last, nullptr));
  }
  return m_pageStarts[static_cast<std::size_t>(page)];
}

std::vector<TextPages::Line> TextPages::PageLines(int page) {
  std::vector<Line> lines;
  if (!HasPage(page)) return lines;
  const int next = LayOutPage(PageStart(page), &lines);
  if (static_cast<int>(m_pageStarts.size()) == page + 1) m_pageStarts.push_back(next);
  return lines;
}

void TextPages::DrawPage(int page, zen::toolkit::PageSurface& surface) {
  int top = m_area.top;
  for (const Line& line : PageLines(page)) {
    const int baseline = top + line.ascent;
    top += line.height;
    if (line.textEnd <= line.start) continue;
    m_scratch = m_text.Bytes(line.start, line.textEnd);
    int x = 0;
    for (const FormattedText::Run& run : m_text.Runs(line.start, line.textEnd)) {
      // One drawing call per stretch of the run between tabs.
      int segmentStart = run.start;
      int segmentX = x;
      auto flush = [&](int end) {
        if (end > segmentStart) {
          const std::string_view bytes(m_scratch.data() + (segmentStart - line.start),
                                       static_cast<std::size_t>(end - segmentStart));
          surface.DrawText(m_area.left + segmentX, baseline, run.format, bytes);
        }
      };
      for (int p = run.start; p < run.start + run.length;) {
        const std::size_t offset = static_cast<std::size_t>(p - line.start);
        const int length = static_cast<int>(cp932::CharLength(m_scratch, offset));
        const std::string_view ch(m_scratch.data() + offset, static_cast<std::size_t>(length));
        p += length;
        if (ch == "\t") {
          flush(p - length);
          x = TabStop(x);
          segmentStart = p;
          segmentX = x;
          continue;
        }
        x += CharWidth(ch, run.format);
      }
      flush(run.start + run.length);
    }
  }
}

}  // namespace zen::print
