#include "toolkit/qt/QtToolkit.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QTranslator>

#include <QKeyEvent>

#include "toolkit/qt/Fonts.h"
#include "toolkit/qt/Printing.h"
#include "toolkit/qt/KeyMap.h"
#include "toolkit/qt/MessageBoxLayout.h"
#include "toolkit/qt/LockKeys.h"
#include "toolkit/qt/Menus.h"
#include "toolkit/qt/Peers.h"

namespace zen::qt {

// Drops input meant for a disabled top-level window while it is disabled (a modal dialog of
// the framework runs over it).
class QtToolkit::InputFilter final : public QObject {
 public:
  explicit InputFilter(QtToolkit& toolkit) : m_toolkit(toolkit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    trackAltAlone(*event);
    if (userInput(event)) m_toolkit.m_launchFeedback.noteInput(*static_cast<QInputEvent*>(event));
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      m_toolkit.m_lockKeys.keyEvent(*static_cast<QKeyEvent*>(event));
    }
    if (mdiSwitchKey(watched, event)) return true;
    if (m_toolkit.m_blocked.isEmpty()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::Drop:
      case QEvent::Close: {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!m_toolkit.m_blocked.contains(window)) return false;
        if (event->type() == QEvent::Close) event->ignore();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  // A key or button pressed or released: what a launch at the user's request is timed by.
  static bool userInput(const QEvent* event) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        return true;
      default:
        return false;
    }
  }

  // Ctrl+Tab and Ctrl+Shift+Tab are the framework's keys (next and previous window): they go
  // to the window whose widget has them, before QMdiArea could act on them.
  bool mdiSwitchKey(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !key->modifiers().testFlag(Qt::ControlModifier)) {
      return false;
    }
    for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
      const QVariant value = w->property("zenHwnd");
      if (!value.isValid()) continue;
      auto* hwnd = reinterpret_cast<HWND>(value.value<quintptr>());
      if (!m_toolkit.peerOf(hwnd)) return false;
      zen::toolkit::sink::Key(hwnd, keyEventFrom(*key, event->type() == QEvent::KeyPress));
      return true;
    }
    return false;
  }

  QtToolkit& m_toolkit;
};

// The caption of the main window is the framework's: a maximized QMdiSubWindow would write
// "Caption - [Child]" into it, through a translatable text that this translator keeps as the
// caption alone.
class QtToolkit::CaptionKeeper final : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QMdiSubWindow") == 0 && qstrcmp(sourceText, "%1 - [%2]") == 0) return QStringLiteral("%1");
    return QTranslator::translate(context, sourceText, disambiguation, n);
  }
  bool isEmpty() const override { return false; }
};

namespace {

QtMessageHandler g_previousHandler = nullptr;

// QMdiSubWindow fills the caption text above with two arguments; Qt warns that the second
// has no place. That warning, and only that one, is expected.
void captionWarningFilter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message == QLatin1String("QString::arg: 1 argument(s) missing in %1")) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}

}  // namespace

QtToolkit::QtToolkit()
    : m_lockKeys([this] { m_loop.IdleDue(); }),
      m_clipboard([this] { m_loop.IdleDue(); }),
      m_dialogs([this](HWND hwnd) { return widgetOf(hwnd); }, [this] { Beep(MB_OK); }),
      m_inputFilter(std::make_unique<InputFilter>(*this)) {
  QApplication::setStyle(new SharedIconsStyle);  // the application owns it
  QApplication::setFont(userInterfaceFont());
  // Japanese wherever Qt formats for the user: sizes, dates, the dialogs' own texts.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  m_translator = std::make_unique<QTranslator>();
  if (m_translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(m_translator.get());
  }
  m_captionKeeper = std::make_unique<CaptionKeeper>();
  QCoreApplication::installTranslator(m_captionKeeper.get());
  g_previousHandler = qInstallMessageHandler(captionWarningFilter);
  qApp->installEventFilter(m_inputFilter.get());
  m_messageBoxFitter = std::make_unique<MessageBoxFitter>();
  qApp->installEventFilter(m_messageBoxFitter.get());
}

// Made at the first print job, so that starting the editor never waits for the print system.
zen::toolkit::PrintSupport* QtToolkit::Printing() {
  if (!m_printing) m_printing = std::make_unique<PrintSupport>(*this);
  return m_printing.get();
}

QtToolkit::~QtToolkit() {
  qInstallMessageHandler(g_previousHandler);
  if (qApp) {
    qApp->removeEventFilter(m_inputFilter.get());
    qApp->removeEventFilter(m_messageBoxFitter.get());
    QCoreApplication::removeTranslator(m_captionKeeper.get());
    QCoreApplication::removeTranslator(m_translator.get());
  }
}

std::unique_ptr<zen::toolkit::Peer> QtToolkit::CreatePeer(const zen::toolkit::PeerInit& init) {
  std::unique_ptr<PeerBase> peer;
  using zen::toolkit::PeerKind;
  switch (init.kind) {
    case PeerKind::MainFrame: peer = createMainFramePeer(*this, init); break;
    case PeerKind::MdiClient: peer = createMdiClientPeer(*this, init); break;
    case PeerKind::MdiChild: peer = createMdiChildPeer(*this, init); break;
    case PeerKind::EditView: peer = createEditViewPeer(*this, init); break;
    case PeerKind::PrintPreview: peer = createPreviewPeer(*this, init); break;
    case PeerKind::ToolBar: peer = createToolBarPeer(*this, init); break;
    case PeerKind::StatusBar: peer = createStatusBarPeer(*this, init); break;
    case PeerKind::Dialog: peer = createDialogPeer(*this, init); break;
    default: peer = createControlPeer(*this, init); break;
  }
  QWidget* w = peer->widget();
  if (auto* parent = static_cast<PeerBase*>(init.parent)) {
    parent->adoptChild(*peer);
  } else if (auto* owner = static_cast<PeerBase*>(init.owner); owner && owner->widget() && !w->parentWidget()) {
    // A top-level window with an owner stays above it.
    w->setParent(owner->widget()->window(), w->windowFlags() | Qt::Window);
  }
  w->hide();  // created hidden; the framework shows it
  return peer;
}

UINT QtToolkit::TrackPopupMenu(const zen::toolkit::PopupRequest& request) {
  if (!request.items) return 0;
  QMenu menu(widgetOf(request.owner));
  fillMenu(&menu, *request.items, request.owner, MenuUse::Popup);
  QAction* chosen = menu.exec(QPoint(request.screen.x, request.screen.y));
  zen::toolkit::sink::MenuSelect(request.owner, 0);
  return chosen && chosen->isEnabled() ? commandOf(chosen) : 0;
}

void QtToolkit::Beep(UINT) {
  ++m_beeps;
  QApplication::beep();
}

zen::toolkit::LockState QtToolkit::GetLockState() { return m_lockKeys.state(); }

int QtToolkit::ScreenDpi() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(screen->logicalDotsPerInch() + 0.5) : 96;
}

RECT QtToolkit::ScreenWorkArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? toRect(screen->availableGeometry()) : RECT{0, 0, 1024, 768};
}

PeerBase* QtToolkit::peerOf(HWND hwnd) const {
  auto it = m_peers.find(hwnd);
  return it == m_peers.end() ? nullptr : it->second;
}

QWidget* QtToolkit::widgetOf(HWND hwnd) const {
  PeerBase* peer = peerOf(hwnd);
  return peer ? peer->widget() : nullptr;
}

void QtToolkit::remember(HWND hwnd, PeerBase* peer) { m_peers[hwnd] = peer; }

void QtToolkit::forget(HWND hwnd) {
  if (PeerBase* peer = peerOf(hwnd); peer && peer->widget()) m_blocked.remove(peer->widget());
  m_peers.erase(hwnd);
}

void QtToolkit::keepInputFilterFirst() {
  qApp->removeEventFilter(m_inputFilter.get());
  qApp->installEventFilter(m_inputFilter.get());
}

void QtToolkit::setInputBlocked(QWidget* window, bool blocked) {
  if (blocked) {
    m_blocked.insert(window);
  } else {
    m_blocked.remove(window);
  }
}

}  // namespace zen::qt
