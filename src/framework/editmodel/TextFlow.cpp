/*
 * Finds one display line at a time: LineAt takes the paragraph's end from the model and wraps from
 * the given position only until the first new start, and Place turns the line into x positions.
 */
#include "TextFlow.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace zen::edit {

TextFlow::TextFlow(const EditModel& model, const TextMeasurer& measurer, int width)
    : m_model(model), m_measurer(measurer), m_width(std::max(1, width)) {}

TextFlow::Line TextFlow::LineAt(int pos) const {
  pos = std::clamp(pos, 0, Length());
  Line line{pos, pos, pos};
  m_model.GetParagraph(pos, line.textEnd, line.next);
  const Metrics metrics = m_model.MetricsWith(m_measurer, m_widths);
  const TextStore& store = m_model.Document().Store();
  // The wrap is skipped when NextAfter finds nothing past pos and the rest of the paragraph fits.
  // A wrapped line has no break characters to step over, so there textEnd and next become the same
  // position.
  if (Sections::Of(store, pos).NextAfter(pos) < 0 && metrics.Fits(pos, line.textEnd, m_width)) return line;
  // The line ends where the next one starts, the first start the wrap finds.
  m_starts.clear();
  const std::function<bool(int)> first = [](int) { return true; };
  if (WrapFrom(store, metrics, m_width, pos, line.textEnd, m_starts, &first, m_scratch)) {
    line.textEnd = line.next = m_starts.back();
  }
  return line;
}

void TextFlow::Place(const Line& line, std::vector<PlacedChar>& out) const {
  m_model.MetricsWith(m_measurer, m_widths).Place(line.start, line.textEnd, -1, INT_MAX, out);
}

}  // namespace zen::edit
