#include "framework/print/TextPages.h"

#include <algorithm>
#include <cstring>

#include "framework/encoding/Utf8.h"

namespace zen::print {
namespace {

constexpr int kTabStopSpaces = 8;

std::string FontKey(const CHARFORMAT& format) {
  std::string key(format.szFaceName, strnlen(format.szFaceName, LF_FACESIZE));
  key += '/';
  key += std::to_string(format.yHeight);
  key += (format.dwEffects & CFE_BOLD) ? 'b' : '-';
  key += (format.dwEffects & CFE_ITALIC) ? 'i' : '-';
  return key;
}

}  // namespace

int TextPages::SurfaceMeasurer::CharWidth(const edit::MeasuredChar& character, const CHARFORMAT& format) const {
  std::string utf8;
  encoding::utf8::Append(utf8, character.shown);
  return std::max(0, m_surface.TextWidth(format, utf8));
}

int TextPages::SurfaceMeasurer::TabWidth(const CHARFORMAT& defaultFormat) const {
  return kTabStopSpaces * CharWidth(" ", defaultFormat);
}

TextPages::TextPages(const edit::EditModel& text, zen::toolkit::PageSurface& measure, const RECT& area)
    : m_measure(measure), m_measurer(measure), m_flow(text, m_measurer, area.right - area.left), m_area(area) {}

const TextPages::FontMetrics& TextPages::MetricsOf(const CHARFORMAT& format) {
  const std::string key = FontKey(format);
  auto it = m_metrics.find(key);
  if (it == m_metrics.end()) {
    it = m_metrics.emplace(key, FontMetrics{std::max(1, m_measure.LineHeight(format)), m_measure.Ascent(format)}).first;
  }
  return it->second;
}

// As high as the highest font among its characters (an empty line: the font at its start).
TextPages::Line TextPages::LayOutLine(int pos) {
  const edit::TextFlow::Line flowed = m_flow.LineAt(pos);
  Line line{flowed.start, flowed.textEnd, flowed.next, 0, 0};
  for (const edit::EditModel::FormatRun& run : m_flow.Runs(line.start, line.textEnd)) {
    const FontMetrics& metrics = MetricsOf(run.format);
    line.height = std::max(line.height, metrics.height);
    line.ascent = std::max(line.ascent, metrics.ascent);
  }
  return line;
}

int TextPages::LayOutPage(int pos, std::vector<Line>* lines) {
  const int height = m_area.bottom - m_area.top;
  const int length = m_flow.Length();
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
  return PageStart(page) < m_flow.Length();
}

int TextPages::PageStart(int page) {
  const int length = m_flow.Length();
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
    m_flow.Place({line.start, line.textEnd, line.next}, m_chars);
    // One drawing call per stretch of a run between tabs, where its first character stands.
    std::size_t at = 0;
    for (const edit::EditModel::FormatRun& run : m_flow.Runs(line.start, line.textEnd)) {
      const int runEnd = run.start + run.length;
      while (at < m_chars.size() && m_chars[at].pos < runEnd) {
        if (m_chars[at].tab) {
          ++at;
          continue;
        }
        // The characters as they show (a code of the text's own as its character).
        const std::size_t first = at;
        m_scratch.clear();
        for (; at < m_chars.size() && m_chars[at].pos < runEnd && !m_chars[at].tab; ++at) {
          encoding::utf8::Append(m_scratch, m_chars[at].code);
        }
        surface.DrawText(m_area.left + m_chars[first].x, baseline, run.format, m_scratch);
      }
    }
  }
}

}  // namespace zen::print
