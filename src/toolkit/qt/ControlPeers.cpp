// Dialog boxes and their controls, laid out by the framework in pixels from the template's
// dialog units: statics, icons, frames, single-line edits, push buttons and check boxes.
// Keys reach the framework first (Enter, Esc and Tab are the dialog manager's); what it
// leaves to the control (typing, Space on a button) reaches the Qt widget.
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/qt/EventWatcher.h"
#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Peers.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

using zen::toolkit::PeerKind;

constexpr DWORD kStaticTypeMask = 0x1F;
constexpr DWORD kSsCenter = 0x01;
constexpr DWORD kSsRight = 0x02;

class DialogWidget final : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  // Enter and Esc are the framework's (default button, IDCANCEL); QDialog must not act on them.
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

class DialogPeer final : public PeerBase {
 public:
  DialogPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    QWidget* owner = init.owner ? static_cast<PeerBase*>(init.owner)->widget() : nullptr;
    m_dialog = new DialogWidget(owner ? owner->window() : nullptr);
    // The title bar's buttons are the style's: a close box with the system menu, no others
    // unless asked for (the size is fixed).
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (init.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (init.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (init.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    m_dialog->setWindowFlags(flags);
    m_dialog->setWindowTitle(fromCp932(init.text));
    m_dialog->setModal(false);
    m_dialog->setSizeGripEnabled(false);
    m_dialog->setFont(userInterfaceFont());
    m_dialog->setFixedSize(init.rect.right - init.rect.left, init.rect.bottom - init.rect.top);
    m_dialog->move(init.rect.left, init.rect.top);
    setWidget(m_dialog);
    watch(m_dialog,
                     EventWatcher::Geometry | EventWatcher::CloseBox | EventWatcher::Activation | EventWatcher::Keys);
  }

  void SetGeometry(const RECT& rect) override {
    // The framework gives the whole window; without decorations known yet it is the client.
    m_dialog->setFixedSize(rect.right - rect.left, rect.bottom - rect.top);
    PeerBase::SetGeometry(rect);
  }

 private:
  DialogWidget* m_dialog;
};

class ControlPeer final : public PeerBase {
 public:
  ControlPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    QWidget* w = nullptr;
    int features = EventWatcher::Geometry;
    const QString text = fromCp932(init.text);
    switch (init.kind) {
      case PeerKind::Static: {
        auto* label = new QLabel;
        // "&" marks an access key unless SS_NOPREFIX; a lone label shows it underlined.
        label->setTextFormat(Qt::PlainText);
        m_prefix = !(init.style & SS_NOPREFIX);
        label->setText(labelText(text));
        const DWORD type = init.style & kStaticTypeMask;
        label->setAlignment(type == kSsCenter ? Qt::AlignHCenter | Qt::AlignTop
                                              : type == kSsRight ? Qt::AlignRight | Qt::AlignTop
                                                                 : Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        w = label;
        break;
      }
      case PeerKind::Icon: {
        auto* label = new QLabel;
        if (init.icon) label->setPixmap(toolkit.icon(*init.icon).pixmap(32, 32));
        w = label;
        break;
      }
      case PeerKind::Frame: {
        auto* frame = new QFrame;
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow((init.style & SS_SUNKEN) ? QFrame::Sunken : QFrame::Plain);
        w = frame;
        break;
      }
      case PeerKind::Edit: {
        // Its text comes with SetEditText.
        auto* edit = new QLineEdit;
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& now) { edited(now); });
        w = edit;
        features |= EventWatcher::Focus | EventWatcher::Keys;
        break;
      }
      case PeerKind::PushButton: {
        auto* button = new QPushButton(text);
        button->setAutoDefault(false);
        button->setDefault((init.style & 0x0F) == BS_DEFPUSHBUTTON);
        const HWND self = init.hwnd;
        QObject::connect(button, &QPushButton::clicked, button, [self] { zen::toolkit::sink::ButtonClicked(self); });
        w = button;
        features |= EventWatcher::Focus | EventWatcher::Keys;
        break;
      }
      case PeerKind::CheckBox: {
        auto* box = new QCheckBox(text);
        const HWND self = init.hwnd;
        QObject::connect(box, &QCheckBox::clicked, box, [self] { zen::toolkit::sink::ButtonClicked(self); });
        w = box;
        features |= EventWatcher::Focus | EventWatcher::Keys;
        break;
      }
      default:
        w = new QWidget;
        break;
    }
    if (init.style & WS_DISABLED) w->setEnabled(false);
    w->setGeometry(toQRect(init.rect));
    setWidget(w);
    watch(w, features);
  }

  void SetText(std::string_view bytes) override {
    const QString text = fromCp932(bytes);
    if (auto* label = dynamic_cast<QLabel*>(widget())) {
      label->setText(labelText(text));
    } else if (auto* button = dynamic_cast<QAbstractButton*>(widget())) {
      button->setText(text);
    } else if (widget()) {
      widget()->setWindowTitle(text);
    }
  }

  void SetEditText(std::string_view utf8) override {
    auto* edit = dynamic_cast<QLineEdit*>(widget());
    const QString text = fromUtf8(utf8);
    if (edit && edit->text() != text) edit->setText(text);
  }

  void SetEditSelection(int start, int end) override {
    auto* edit = dynamic_cast<QLineEdit*>(widget());
    if (!edit) return;
    // Byte offsets of the UTF-8 text become offsets of the widget's UTF-16 text.
    const QByteArray utf8 = edit->text().toUtf8();
    const auto charsBefore = [&](int offset) {
      if (offset < 0 || offset >= utf8.size()) return static_cast<int>(edit->text().size());
      return static_cast<int>(QString::fromUtf8(utf8.left(offset)).size());
    };
    const int from = charsBefore(start);
    edit->setSelection(from, charsBefore(end) - from);
  }

  void SetLabel(zen::toolkit::Peer& label, std::string_view name) override {
    // The buddy is the label's relation to this field for assistive technology; the label's
    // text carries no "&", so Qt makes no shortcut of it and the access key stays the
    // framework's.
    if (auto* labelWidget = qobject_cast<QLabel*>(static_cast<PeerBase&>(label).widget())) {
      labelWidget->setBuddy(widget());
    }
    widget()->setAccessibleName(fromCp932(name));
  }

  void SetCheck(int state) override {
    if (auto* box = dynamic_cast<QCheckBox*>(widget())) {
      const QSignalBlocker blocker(box);
      box->setChecked(state != 0);
    }
  }

  void SetStyle(DWORD style, DWORD exStyle) override {
    PeerBase::SetStyle(style, exStyle);
    if (auto* button = dynamic_cast<QPushButton*>(widget())) button->setDefault((style & 0x0F) == BS_DEFPUSHBUTTON);
  }

 private:
  QString labelText(const QString& text) const {
    if (!m_prefix) return text;
    // Without a buddy a QLabel shows "&" as it is: show the text without the marker.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
        ++i;
        out += text[i];
        continue;
      }
      out += text[i];
    }
    return out;
  }

  // Every character is taken: a document in another encoding may hold any of them.
  void edited(const QString& now) { zen::toolkit::sink::EditChanged(hwnd(), now.toStdString()); }

  bool m_prefix = false;
};

}  // namespace

std::unique_ptr<PeerBase> createDialogPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<DialogPeer>(toolkit, init);
}

std::unique_ptr<PeerBase> createControlPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<ControlPeer>(toolkit, init);
}

}  // namespace zen::qt
