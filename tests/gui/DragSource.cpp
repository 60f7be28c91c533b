// A stand-in file manager for the end-to-end tests: a small window named "drag source" that,
// when the left button is pressed on it, drags its one argument as the bytes of a URI list
// (text/uri-list, sent as they are) until the button is released, and prints "dropped" or
// "refused". It stays a minute longer, since the target asks for the data after the drop.
// Usage: zen_drag_source URI-LIST
#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "UriListBytes.h"

namespace {

class Source : public QWidget {
 public:
  explicit Source(QByteArray uriList) : m_uriList(std::move(uriList)) {
    setWindowTitle(u"drag source"_qs);
    resize(160, 120);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(new zen::gui_test::UriListBytes(m_uriList));
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    std::puts(action == Qt::IgnoreAction ? "refused" : "dropped");
    std::fflush(stdout);
    QTimer::singleShot(60000, qApp, &QApplication::quit);
  }

 private:
  QByteArray m_uriList;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: zen_drag_source URI-LIST\n", stderr);
    return 2;
  }
  Source source{QByteArray(argv[1])};
  source.show();
  return app.exec();
}
