#include "toolkit/qt/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// Other programs expect LF between lines: each CR LF, and each CR alone, becomes LF. (No byte
// of a UTF-8 character but the first is below 0x80, so the bytes can be walked one by one.)
std::string withLfBreaks(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r') {
      out += '\n';
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else {
      out += utf8[i];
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

void Clipboard::SetText(const zen::toolkit::ClipboardText& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromStdString(withLfBreaks(text.utf8)));
  if (text.cp932) {
    data->setData(QLatin1String(kCp932Format), QByteArray(text.cp932->data(), static_cast<qsizetype>(text.cp932->size())));
  }
  QGuiApplication::clipboard()->setMimeData(data.release());
  m_hasText = true;
}

std::optional<zen::toolkit::ClipboardText> Clipboard::GetText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return std::nullopt;
  zen::toolkit::ClipboardText text;
  if (data->hasFormat(QLatin1String(kCp932Format))) {
    const QByteArray bytes = data->data(QLatin1String(kCp932Format));
    text.cp932 = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  if (data->hasText()) {
    text.utf8 = data->text().toStdString();
  } else if (text.cp932) {
    text.utf8 = fromCp932(*text.cp932).toStdString();
  } else {
    return std::nullopt;
  }
  return text;
}

}  // namespace zen::qt
