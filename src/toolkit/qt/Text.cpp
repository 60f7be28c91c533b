#include "toolkit/qt/Text.h"

namespace zen::qt {

QString fromCp932(std::string_view bytes) {
  const std::string utf8 = cp932::ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString replacementGlyphs(std::string_view cp932) {
  QString text;
  for (std::size_t pos = 0; pos < cp932.size(); pos += cp932::DecodeAt(cp932, pos).length) text += QChar(0xFFFD);
  return text;
}

qreal shownTextWidth(const QFontMetricsF& font, const QFontMetricsF& replacement, std::string_view cp932) {
  qreal width = 0;
  forEachShownPiece(cp932, [&](std::string_view piece, bool replaced) {
    width += replaced ? replacement.horizontalAdvance(replacementGlyphs(piece)) : font.horizontalAdvance(fromCp932(piece));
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
