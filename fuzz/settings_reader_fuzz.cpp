// The settings reader on arbitrary file content: it stays inside its buffers, never keeps
// half a double-byte character of the face name, converts numbers as strtoll does (within the
// int range), and what the writer makes of its result reads back the same.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/base/Cp932.h"
#include "state/SettingsFormat.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "settings reader: %s\n", what);
  std::abort();
}

int Reference(std::string_view field) {
  const std::string text(field.substr(0, kSettingsFieldSize - 1));
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

bool SameRecord(const SettingsRecord& a, const SettingsRecord& b) {
  return a.fontSize == b.fontSize && std::strcmp(a.faceName, b.faceName) == 0 && a.backBlue == b.backBlue &&
         a.backGreen == b.backGreen && a.backRed == b.backRed && a.allFiles == b.allFiles &&
         a.textBlue == b.textBlue && a.textGreen == b.textGreen && a.textRed == b.textRed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const bool cut = file.size() > kSettingsContentSize;
  const std::string_view content = file.substr(0, kSettingsContentSize);
  const SettingsRecord r = ParseSettings(content, cut);

  const std::size_t faceLength = strnlen(r.faceName, sizeof r.faceName);
  Require(faceLength < sizeof r.faceName, "face name without its NUL");
  const std::size_t firstComma = content.find(',');
  const std::string_view field1 = content.substr(0, firstComma);
  Require(r.fontSize == Reference(field1), "field 1 differs from strtoll");
  if (firstComma != std::string_view::npos) {
    const std::string_view rest = content.substr(firstComma + 1);
    const std::string_view field2 = rest.substr(0, rest.find(','));
    Require(field2.substr(0, faceLength) == std::string_view(r.faceName, faceLength), "face is not field 2");
    // Whole characters only: walking the kept bytes ends exactly at their end, and a cut
    // inside a character never leaves its lead byte behind.
    std::size_t at = 0;
    std::size_t lastStart = 0;
    while (at < faceLength) {
      lastStart = at;
      at += cp932::CharLength(field2, at);
    }
    Require(at == faceLength, "face name ends inside a character");
    const bool endsAtCut = cut && rest.find(',') == std::string_view::npos && faceLength == field2.size();
    const bool loneLeadAtEnd =
        faceLength > 0 && faceLength - lastStart == 1 && cp932::IsLeadByte(static_cast<unsigned char>(field2[lastStart]));
    Require(!(endsAtCut && loneLeadAtEnd), "half a character kept at the cut");
  } else {
    Require(faceLength == 0, "face name without a comma");
  }

  const std::string line = FormatSettings(r);
  Require(line.size() < kSettingsContentSize, "writer output too long");
  Require(SameRecord(ParseSettings(line, false), r), "written settings read back differently");
  return 0;
}
