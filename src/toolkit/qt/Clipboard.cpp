#include "toolkit/qt/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// Other programs expect LF between lines: each CR LF, and each CR alone, becomes LF. (No
// trail byte of CP932 is a CR or an LF, so the bytes can be walked one by one.)
std::string withLfBreaks(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    if (cp932[i] == '\r') {
      out += '\n';
      if (i + 1 < cp932.size() && cp932[i + 1] == '\n') ++i;
    } else {
      out += cp932[i];
    }
  }
  return out;
}

// Whether the clipboard holds text, in Unicode or in Zendrile's own format.
bool holdsText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && (data->hasText() || data->hasFormat(QLatin1String(Clipboard::kCp932Format)));
}

}  // namespace

Clipboard::Clipboard(std::function<void()> changed) : m_changed(std::move(changed)) {
  if (!qGuiApp) return;
  // Asked once now and once per change, never while idle.
  m_hasText = holdsText();
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &Clipboard::takeChange);
}

void Clipboard::takeChange() {
  m_hasText = holdsText();
  if (m_changed) m_changed();
}

void Clipboard::SetText(std::string_view cp932) {
  auto data = std::make_unique<QMimeData>();
  data->setText(fromCp932(withLfBreaks(cp932)));
  data->setData(QLatin1String(kCp932Format), QByteArray(cp932.data(), static_cast<qsizetype>(cp932.size())));
  QGuiApplication::clipboard()->setMimeData(data.release());
  m_hasText = true;
}

std::optional<zen::toolkit::ClipboardText> Clipboard::GetText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return std::nullopt;
  if (data->hasFormat(QLatin1String(kCp932Format))) {
    const QByteArray bytes = data->data(QLatin1String(kCp932Format));
    return zen::toolkit::ClipboardText{std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), 0};
  }
  if (!data->hasText()) return std::nullopt;
  return toCp932Replacing(data->text());
}

}  // namespace zen::qt
