// The editing view as a screen reader sees it: an editable, multi-line text named after its
// document, whose text, caret, selection, lines and geometry come from the view's EditSurface in
// UTF-16 offsets, and whose edits and selection changes go back to the framework as its
// messages (through the surface), never straight into the text. The view tells a screen reader
// after each operation what changed: the text, the caret, the selection, the name.
#pragma once

#include <QString>

class QWidget;

namespace zen::toolkit {
class EditSurface;
}

namespace zen::qt {

// Makes QAccessible give every EditView the interface above; once is enough.
void installEditViewAccessible();

// What the view last told a screen reader, so as to tell what changed since.
class EditViewAnnouncer {
 public:
  // After the framework changed what the view shows (call only while QAccessible is active):
  // the text's change, then the caret and the selection where they moved, and a new name.
  void announce(QWidget* view, zen::toolkit::EditSurface& surface);

 private:
  int m_caret = -1;
  int m_selectionStart = 0;
  int m_selectionEnd = 0;
  QString m_name;
};

}  // namespace zen::qt
