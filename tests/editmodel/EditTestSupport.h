// Small helpers shared by the edit model's tests: CP932 characters by name, an in-memory
// clipboard and a client that records what the model reported.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/base/Cp932.h"
#include "framework/editmodel/Clipboard.h"
#include "framework/editmodel/EditClient.h"
#include "framework/editmodel/EditModel.h"

namespace edittest {

// Double-byte characters. "ソ" and "表" have a backslash (0x5C) as their trail byte.
inline const std::string kSo = "\x83\x5C";      // ソ
inline const std::string kHyo = "\x95\x5C";     // 表
inline const std::string kA = "\x82\xA0";       // あ
inline const std::string kWideA = "\x82\x60";   // Ａ
inline const std::string kWideLa = "\x82\x81";  // ａ
inline const std::string kWideSpace = "\x81\x40";

// A clipboard of one CP932 text: what a copy from a CP932 document puts there (its bytes) and
// what a paste into one takes.
class MemoryClipboard : public zen::edit::Clipboard {
 public:
  void SetText(const zen::edit::ClipboardText& text) override { m_text = text.cp932; }
  std::optional<zen::edit::ClipboardText> GetText() override {
    if (!m_text) return std::nullopt;
    return zen::edit::ClipboardText{cp932::ToUtf8(*m_text), m_text};
  }
  std::optional<std::string> m_text;
};

// Counts each kind of news in the reports; `reports` counts the reports themselves.
struct RecordingClient : zen::edit::EditClient {
  void OnEdited(const zen::edit::EditReport& report) override {
    ++reports;
    if (report.text) changes.push_back(*report.text);
    if (report.formats) formats.push_back(*report.formats);
    if (report.selection) ++selections;
    if (report.layout) ++layouts;
    if (report.background) ++backgrounds;
    if (report.redraw) redraws.push_back(*report.redraw);
    if (report.loaded) ++loads;
  }

  int reports = 0;
  int loads = 0;
  std::vector<zen::edit::TextChange> changes;
  int selections = 0;
  std::vector<std::pair<int, int>> formats;
  int layouts = 0;
  int backgrounds = 0;
  std::vector<bool> redraws;
};

struct Sel {
  int start;
  int end;
  friend bool operator==(const Sel&, const Sel&) = default;
};

inline Sel GetSel(const zen::edit::EditModel& m) {
  Sel s{};
  m.GetSel(s.start, s.end);
  return s;
}

inline std::string Line(const zen::edit::EditModel& m, int line, int limit = 4096) {
  std::string buffer(static_cast<std::size_t>(limit), '\0');
  buffer.resize(static_cast<std::size_t>(m.GetLine(line, buffer.data(), limit)));
  return buffer;
}

}  // namespace edittest

namespace zen::edit {
inline bool operator==(const TextChange& a, const TextChange& b) {
  return a.position == b.position && a.removed == b.removed && a.inserted == b.inserted;
}
}  // namespace zen::edit
