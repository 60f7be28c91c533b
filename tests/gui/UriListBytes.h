// A URI list (text/uri-list) handed over as its bytes exactly, as the platform's drop data
// holds what another program sent: QMimeData::setData would parse it into URLs first.
#pragma once

#include <QMimeData>

namespace zen::gui_test {

class UriListBytes : public QMimeData {
 public:
  explicit UriListBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
  QStringList formats() const override { return {u"text/uri-list"_qs}; }
  bool hasFormat(const QString& format) const override { return format == u"text/uri-list"_qs; }

 protected:
  QVariant retrieveData(const QString& format, QMetaType) const override {
    return hasFormat(format) ? QVariant(m_bytes) : QVariant();
  }

 private:
  QByteArray m_bytes;
};

}  // namespace zen::gui_test
