/*
 * Converts between the one-line settings text and a SettingsRecord without ever reporting an
 * error: missing fields give 0 or an empty face name. ParseSettings splits at commas, then sends
 * the numbers through SettingsNumber and the face name through FaceLength, which limits it by
 * whole characters. FormatSettings joins the fields again in the same order.
 */
#include "SettingsFormat.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>

#include "framework/base/Cp932.h"

namespace {

constexpr std::size_t kFieldCount = 9;
constexpr std::size_t kFieldText = kSettingsFieldSize - 1;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The face name's bytes that fit the field buffer without splitting a character. A lead byte
// left at the very end of a cut content was half of a character and goes too.
std::size_t FaceLength(std::string_view face, bool endsAtCut) {
  std::size_t end = 0;
  std::size_t last = 0;
  while (end < face.size()) {
    const std::size_t n = cp932::CharLength(face, end);
    if (end + n > kFieldText) return end;
    last = end;
    end += n;
  }
  // A last character of length 1 whose byte is a lead byte has lost its second byte to the cut.
  if (endsAtCut && end > 0 && end - last == 1 && cp932::IsLeadByte(static_cast<unsigned char>(face[last]))) return last;
  return end;
}

}  // namespace

int SettingsNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && IsBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  std::int64_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    // Clamping after each digit keeps the 64-bit value from overflowing however long the field is.
    // The limit is 2147483648, one above INT_MAX, so that "-2147483648" still gives the lowest int
    // exactly.
    if (value > std::int64_t{INT_MAX} + 1) value = std::int64_t{INT_MAX} + 1;
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

SettingsRecord ParseSettings(std::string_view content, bool contentWasCut) {
  if (content.size() > kSettingsContentSize) {
    content = content.substr(0, kSettingsContentSize);
    contentWasCut = true;
  }
  std::array<std::string_view, kFieldCount> fields;
  std::string field9;  // field 9 with the text after further commas joined to it
  std::size_t commas = 0;
  std::size_t start = 0;
  // Runs one step past the last byte so that the final piece, which no comma ends, is stored too.
  for (std::size_t i = 0; i <= content.size(); ++i) {
    if (i < content.size() && content[i] != ',') continue;
    const std::string_view piece = content.substr(start, i - start);
    if (commas < kFieldCount - 1) {
      fields[commas] = piece;
    } else {
      // With "12" as the ninth piece and "3" after another comma, field 9 becomes "123". The inner
      // min keeps the subtraction from wrapping below zero.
      field9.append(piece.substr(0, kFieldText - std::min(kFieldText, field9.size())));
    }
    if (i < content.size()) ++commas;
    start = i + 1;
  }
  // Set only after the last append, which may move the string's storage and leave an earlier view
  // dangling.
  fields[kFieldCount - 1] = field9;
  // The face name is cut on a character boundary below; the numbers are cut here.
  for (std::size_t f = 0; f < kFieldCount; ++f) {
    if (f != 1) fields[f] = fields[f].substr(0, std::min(fields[f].size(), kFieldText));
  }

  SettingsRecord r;
  r.fontSize = SettingsNumber(fields[0]);
  // Exactly one comma means that the content ended inside the face name, the only case in which
  // the cut can have split its last character.
  const std::size_t faceLength = FaceLength(fields[1], contentWasCut && commas == 1);
  if (faceLength > 0) std::memcpy(r.faceName, fields[1].data(), faceLength);
  r.faceName[faceLength] = '\0';
  r.backBlue = SettingsNumber(fields[2]);
  r.backGreen = SettingsNumber(fields[3]);
  r.backRed = SettingsNumber(fields[4]);
  r.allFiles = SettingsNumber(fields[5]);
  r.textBlue = SettingsNumber(fields[6]);
  r.textGreen = SettingsNumber(fields[7]);
  r.textRed = SettingsNumber(fields[8]);
  return r;
}

std::string FormatSettings(const SettingsRecord& record) {
  const std::size_t faceLength = strnlen(record.faceName, kFieldText);
  std::string line = std::to_string(record.fontSize);
  line += ',';
  line.append(record.faceName, faceLength);
  for (const int value : {record.backBlue, record.backGreen, record.backRed, record.allFiles, record.textBlue,
                          record.textGreen, record.textRed}) {
    line += ',';
    line += std::to_string(value);
  }
  return line;
}
