/*
 * Converts between CP932 and QString by way of UTF-8, and adds up a text's width from the pieces
 * forEachShownPiece cuts.
 */
#include "toolkit/qt/Text.h"

namespace zen::qt {

QString fromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QString fromCp932(std::string_view bytes) { return fromUtf8(cp932::ToUtf8(bytes)); }

qreal shownTextWidth(const QFontMetricsF& font, const QFontMetricsF& replacement, const QString& text) {
  qreal width = 0;
  forEachShownPiece(text, [&](const QString& piece, bool replaced) {
    // A replaced piece holds one U+FFFD per character, so three such characters measure as three
    // glyphs of the replacement face.
    width += replaced ? replacement.horizontalAdvance(piece) : font.horizontalAdvance(piece);
  });
  return width;
}

std::optional<std::string> toCp932(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  cp932::EncodeResult result = cp932::FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!result.ok) return std::nullopt;
  return std::move(result.bytes);
}

}  // namespace zen::qt
