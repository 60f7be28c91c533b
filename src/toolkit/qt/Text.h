// CP932 <-> Unicode at the toolkit boundary. The framework's texts are CP932 bytes (the user's
// own text aside: the port carries it as UTF-8); Qt wants QString. Bytes that form no CP932 character show as U+FFFD; a Unicode character
// that CP932 cannot hold is reported, never dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QFontMetricsF>
#include <QString>

#include "framework/base/Cp932.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::qt {

QString fromCp932(std::string_view bytes);

// Whether a decoded character shows as the replacement glyph U+FFFD (drawn in a face that has
// it, replacementGlyphFont) rather than as the font draws it: every byte that is no CP932
// character looks the same. Such bytes decode to U+FFFD itself, byte 0x80 to the C1 control
// U+0080, bytes 0xA0 and 0xFD to 0xFF alone to the private-use area, where the user-defined
// characters lie too, which no face draws.
constexpr bool showsReplacementGlyph(char32_t code) {
  return code == 0xFFFD || (code >= 0x80 && code <= 0x9F) || (code >= 0xE000 && code <= 0xF8FF);
}

// CP932 text cut into runs drawn in their font and runs shown as replacement glyphs, in text
// order: piece(bytes, replaced).
template <typename Piece>
void forEachShownPiece(std::string_view cp932, Piece piece) {
  std::size_t start = 0;
  bool replacing = false;
  for (std::size_t pos = 0; pos < cp932.size();) {
    const cp932::Decoded decoded = cp932::DecodeAt(cp932, pos);
    const bool replace = showsReplacementGlyph(decoded.code);
    if (replace != replacing && pos > start) {
      piece(cp932.substr(start, pos - start), replacing);
      start = pos;
    }
    replacing = replace;
    pos += decoded.length;
  }
  if (start < cp932.size()) piece(cp932.substr(start), replacing);
}

// One replacement glyph for each character of the text.
QString replacementGlyphs(std::string_view cp932);

// The width of CP932 text as it is drawn: in the font, with its replacement glyphs in the
// replacement face (whose metrics are given too).
qreal shownTextWidth(const QFontMetricsF& font, const QFontMetricsF& replacement, std::string_view cp932);

// The CP932 bytes of text, or nothing when a character of it has no CP932 form.
std::optional<std::string> toCp932(const QString& text);

}  // namespace zen::qt
