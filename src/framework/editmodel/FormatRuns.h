// Character formats over the text: spans of explicitly formatted text, each holding an
// override (the attributes it sets and their values); all other text follows the control's
// default format, so changing the default re-formats it while explicit spans keep their own.
#pragma once

#include <functional>
#include <vector>

#include "framework/base/CharFormat.h"

namespace zen::edit {

struct FormatOverride {
  DWORD mask = 0;  // the attributes this override sets
  CHARFORMAT values;
};

class FormatRuns {
 public:
  static constexpr int kDefault = -1;  // the id of text that follows the default format

  struct Span {
    int start;
    int end;
    int id;  // kDefault or an override id
  };

  // The id of an override with these attributes (the same override always gets the same id).
  int Intern(const FormatOverride& override);
  const FormatOverride& Override(int id) const { return m_overrides[static_cast<std::size_t>(id)]; }
  // The format that text with this id shows.
  CHARFORMAT Effective(int id, const CHARFORMAT& defaultFormat) const;
  // The override that results from applying `format`'s masked attributes to text with this id.
  int Combine(int id, const CHARFORMAT& format);

  bool Empty() const { return m_spans.empty(); }
  void Clear() { m_spans.clear(); }
  int IdAt(int pos) const;
  // The pieces of [start, end) with their ids, default pieces included, in order.
  std::vector<Span> Pieces(int start, int end) const;
  const std::vector<Span>& ExplicitSpans() const { return m_spans; }

  // Text of `length` bytes inserted at pos, taking the format id.
  void Insert(int pos, int length, int id);
  void Erase(int pos, int length);
  void Assign(int start, int end, int id);
  // Every position moves through map (a non-decreasing function), e.g. after a replace-all.
  void Remap(const std::function<int(int)>& map);
  // Removes the masked attributes from every override; text left with none follows the default.
  void StripAttributes(DWORD mask);

 private:
  void Normalize();
  void MergeNeighbours(std::size_t from, std::size_t to);

  std::vector<FormatOverride> m_overrides;
  std::vector<Span> m_spans;  // sorted, disjoint, non-empty, never kDefault
};

}  // namespace zen::edit
