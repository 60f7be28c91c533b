#include "toolkit/qt/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "toolkit/qt/Text.h"

namespace zen::qt {

void Clipboard::SetText(std::string_view cp932) {
  QGuiApplication::clipboard()->setText(fromCp932(cp932));
}

std::optional<std::string> Clipboard::GetText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  std::optional<std::string> bytes = toCp932(data->text());
  if (!bytes && m_refuse) m_refuse();
  return bytes;
}

}  // namespace zen::qt
