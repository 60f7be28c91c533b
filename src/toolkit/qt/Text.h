// CP932 <-> Unicode at the toolkit boundary. The framework's texts are CP932 bytes (the user's
// own text aside: the port carries it as UTF-8); Qt wants QString. Bytes that form no CP932
// character show as U+FFFD; a Unicode character that CP932 cannot hold is reported, never
// dropped.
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
QString fromUtf8(std::string_view utf8);

// Whether a decoded character shows as the replacement glyph U+FFFD (drawn in a face that has
// it, replacementGlyphFont) rather than as the font draws it: every byte that is no CP932
// character looks the same. Such bytes decode to U+FFFD itself, byte 0x80 to the C1 control
// U+0080, bytes 0xA0 and 0xFD to 0xFF alone to the private-use area, where the user-defined
// characters lie too, which no face draws.
constexpr bool showsReplacementGlyph(char32_t code) {
  return code == 0xFFFD || (code >= 0x80 && code <= 0x9F) || (code >= 0xE000 && code <= 0xF8FF);
}

// Text cut into runs drawn in their font and runs shown as replacement glyphs (one U+FFFD
// for each of their characters), in text order: piece(text, replaced).
template <typename Piece>
void forEachShownPiece(const QString& text, Piece piece) {
  QString run;
  bool replacing = false;
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    const qsizetype length = pair ? 2 : 1;
    const bool replace = showsReplacementGlyph(code) || (text[i].isSurrogate() && !pair);
    if (replace != replacing && !run.isEmpty()) {
      piece(run, replacing);
      run.clear();
    }
    replacing = replace;
    if (replace) {
      run += QChar(0xFFFD);
    } else {
      run += text.mid(i, length);
    }
    i += length;
  }
  if (!run.isEmpty()) piece(run, replacing);
}

// The width of text as it is drawn: in the font, with its replacement glyphs in the
// replacement face (whose metrics are given too).
qreal shownTextWidth(const QFontMetricsF& font, const QFontMetricsF& replacement, const QString& text);

// The CP932 bytes of text, or nothing when a character of it has no CP932 form.
std::optional<std::string> toCp932(const QString& text);

}  // namespace zen::qt
