// A stand-in file manager for the end-to-end tests: a small window named "drag source" that,
// when the left button is pressed on it, drags its one argument as the bytes of a URI list
// (text/uri-list, sent as they are) until the button is released, and prints "dropped" or
// "refused". On the way it prints "dragging" as the drag begins and "taken" or "not taken" as
// the window under the pointer says whether it would take the drop, so that a script knows
// when to move and when to let go. It stays a minute longer, since the target asks for the
// data after the drop.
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
    connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) { say(action == Qt::IgnoreAction ? "not taken" : "taken"); });
    // Said once the drag runs (its first pass through the event loop), not before it starts.
    QTimer::singleShot(0, this, [] { say("dragging"); });
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    say(action == Qt::IgnoreAction ? "refused" : "dropped");
    QTimer::singleShot(60000, qApp, &QApplication::quit);
  }

 private:
  static void say(const char* what) {
    std::puts(what);
    std::fflush(stdout);
  }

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
