/*
 * Turns text between CP932 bytes and QString by way of UTF-8, the form that both Qt and the cp932
 * functions take. Each call passes a length with its pointer, so a zero byte within the text does
 * not end it there.
 */
#include "toolkit/qt/Text.h"

#include "framework/base/Cp932.h"

namespace zen::qt {

QString fromCp932(std::string_view bytes) {
  const std::string utf8 = cp932::ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> toCp932(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  cp932::EncodeResult result = cp932::FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  if (!result.ok) return std::nullopt;
  return std::move(result.bytes);
}

zen::toolkit::ClipboardText toCp932Replacing(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  cp932::ReplacingResult result =
      cp932::FromUtf8Replacing(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), "?");
  return {std::move(result.bytes), result.replaced};
}

}  // namespace zen::qt
