// What a screen reader is told about one widget, caught as Qt hands it to the platform's
// accessibility bridge: each event's kind, with the change and the caret of the text events.
// Meanwhile the platform's accessibility is on, as when a screen reader runs (the offscreen
// platform has no bridge to turn it on; Qt's own tests turn it on the same way).
#pragma once

#include <QAccessible>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace zen::gui_test {

class AccessibleEvents {
 public:
  struct Told {
    QAccessible::Event type;
    int position = -1;  // of a text change, or the caret's
    QString removed;
    QString inserted;
    bool operator==(const Told&) const = default;
  };

  // Catches what is told about `object` from now until the recorder goes.
  explicit AccessibleEvents(QObject* object) : m_object(object) {
    Platform()->setActive(true);
    s_current = this;
    m_previous = QAccessible::installUpdateHandler(&AccessibleEvents::Catch);
  }
  ~AccessibleEvents() {
    QAccessible::installUpdateHandler(m_previous);
    s_current = nullptr;
    Platform()->setActive(false);
  }
  AccessibleEvents(const AccessibleEvents&) = delete;
  AccessibleEvents& operator=(const AccessibleEvents&) = delete;

  // What was told since the last call.
  std::vector<Told> Take() { return std::exchange(m_told, {}); }

 private:
  static QPlatformAccessibility* Platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
  static void Catch(QAccessibleEvent* event) {
    if (!s_current || event->object() != s_current->m_object) return;
    Told told{event->type(), -1, {}, {}};
    switch (event->type()) {
      case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        told.position = e->changePosition();
        told.inserted = e->textInserted();
        break;
      }
      case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        told.position = e->changePosition();
        told.removed = e->textRemoved();
        break;
      }
      case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        told.position = e->changePosition();
        told.removed = e->textRemoved();
        told.inserted = e->textInserted();
        break;
      }
      case QAccessible::TextCaretMoved:
        told.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        break;
      default:
        break;
    }
    s_current->m_told.push_back(told);
  }

  static inline AccessibleEvents* s_current = nullptr;
  QObject* m_object;
  QAccessible::UpdateHandler m_previous = nullptr;
  std::vector<Told> m_told;
};

inline void PrintTo(const AccessibleEvents::Told& t, std::ostream* out) {
  *out << "event 0x" << std::hex << static_cast<int>(t.type) << std::dec << " at " << t.position << " -\""
       << t.removed.toStdString() << "\" +\"" << t.inserted.toStdString() << "\"";
}

// For a test's messages: the events told, one a line.
inline std::string Describe(const std::vector<AccessibleEvents::Told>& told) {
  std::ostringstream out;
  for (const AccessibleEvents::Told& t : told) {
    PrintTo(t, &out);
    out << "\n";
  }
  return out.str();
}

}  // namespace zen::gui_test
