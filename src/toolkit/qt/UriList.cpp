#include "toolkit/qt/UriList.h"

#include <QSysInfo>
#include <QUrl>

namespace zen::qt {
namespace {

// A URI should carry no byte above 0x7F, yet some programs send a name's bytes unencoded:
// they are encoded here, so that QUrl never reads them as UTF-8.
QByteArray withHighBytesEncoded(const QByteArray& uri) {
  QByteArray encoded;
  encoded.reserve(uri.size());
  for (const char c : uri) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += QByteArray::number(byte, 16).toUpper();
    }
  }
  return encoded;
}

bool isThisMachine(const QString& host) {
  return host.isEmpty() || host.compare(u"localhost"_qs, Qt::CaseInsensitive) == 0 ||
         host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<std::vector<std::string>> localPathsOfUriList(const QByteArray& uriList) {
  std::vector<std::string> paths;
  for (const QByteArray& rawLine : uriList.split('\n')) {
    const QByteArray line = rawLine.trimmed();  // lines end in CR LF; some senders use LF
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QUrl url = QUrl::fromEncoded(withHighBytesEncoded(line));
    if (!url.isValid() || !url.isLocalFile() || !isThisMachine(url.host())) return std::nullopt;
    // The path stays percent-encoded until here, and is then decoded to its bytes.
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // Only an absolute path, and no NUL, which no file name holds and which would cut it short.
    if (!path.startsWith('/') || path.contains('\0')) return std::nullopt;
    paths.push_back(path.toStdString());
  }
  if (paths.empty()) return std::nullopt;
  return paths;
}

}  // namespace zen::qt
