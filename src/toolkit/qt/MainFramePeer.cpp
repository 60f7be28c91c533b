// The main frame: a QMainWindow with the menu bar built from the framework's menu, the
// toolbars and the status bar docked by Qt, and the MDI client as its central widget.
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "toolkit/qt/EventWatcher.h"
#include "toolkit/qt/Menus.h"
#include "toolkit/qt/Peers.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// The first matching bit wins, in the order top, bottom, left, right: a style with both the top
// and left bits docks at the top, as does one with none of the four.
Qt::ToolBarArea areaFor(DWORD style) {
  if (style & CBRS_ALIGN_TOP) return Qt::TopToolBarArea;
  if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
  if (style & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
  if (style & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
  return Qt::TopToolBarArea;
}

class MainWindow final : public QMainWindow {
 public:
  void setCaption(const QString& caption) { setWindowTitle(caption); }

 protected:
  // Returning null keeps QMainWindow from opening its own context menu of toolbars on a right
  // click.
  QMenu* createPopupMenu() override { return nullptr; }  // the bars are shown by the View menu
};

// Children arrive through adoptChild, which places them by kind, and m_saved holds the usual
// central widget while a print preview has its place. The menu bar is rebuilt as a whole by each
// SetMenuBar.
class MainFramePeer final : public PeerBase {
 public:
  MainFramePeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    m_window = new MainWindow;
    // Closing must not destroy the window: m_window is a plain pointer that the methods below go
    // on using.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setCaption(fromCp932(init.text));
    m_window->setDockOptions(QMainWindow::AnimatedDocks);
    if (init.icon) m_window->setWindowIcon(toolkit.icon(*init.icon));
    // The rectangle's right and bottom are exclusive, so left 100 and right 900 make a width of
    // 800.
    m_window->resize(init.rect.right - init.rect.left, init.rect.bottom - init.rect.top);
    m_window->move(init.rect.left, init.rect.top);
    setWidget(m_window);
    watch(m_window,
                     EventWatcher::Geometry | EventWatcher::CloseBox | EventWatcher::Activation | EventWatcher::Keys |
                         EventWatcher::Drops);
  }

  void adoptChild(PeerBase& child) override {
    QWidget* w = child.widget();
    if (!w) return;
    switch (child.kind()) {
      case zen::toolkit::PeerKind::ToolBar:
        if (auto* bar = dynamic_cast<QToolBar*>(w)) m_window->addToolBar(areaFor(child.currentStyle()), bar);
        break;
      case zen::toolkit::PeerKind::StatusBar:
        if (auto* bar = dynamic_cast<QStatusBar*>(w)) m_window->setStatusBar(bar);
        break;
      case zen::toolkit::PeerKind::PrintPreview:
        // The preview stands in the central widget's place until it goes.
        m_saved = m_window->takeCentralWidget();
        if (m_saved) {
          m_saved->setParent(m_window);  // kept, hidden, as a plain child meanwhile
          m_saved->hide();
        }
        // Qt deletes a central widget that is replaced, which is why the old one was taken out
        // first.
        m_window->setCentralWidget(w);
        break;
      default:
        // The first child of another kind becomes the central widget; later ones are handled by
        // the base class.
        if (!m_window->centralWidget()) {
          m_window->setCentralWidget(w);
        } else {
          PeerBase::adoptChild(child);
        }
        break;
    }
  }

  void releaseChild(PeerBase& child) override {
    // Only the preview's departure matters here: without a saved widget, or for a child that is
    // not the central widget, nothing changes. The preview is then taken out rather than replaced,
    // so that Qt does not delete it.
    if (!m_saved || child.widget() != m_window->centralWidget()) return;
    m_window->takeCentralWidget();
    restoreCentral();
  }

  // The client area starts below the menu bar, and at 0,0 while the bar is hidden. Toolbars are
  // not counted.
  QPoint clientOrigin() const override {
    QMenuBar* bar = m_window->menuBar();
    return QPoint(0, bar && bar->isVisible() ? bar->height() : 0);
  }

  void SetText(std::string_view text) override { m_window->setCaption(fromCp932(text)); }

  void ActivateMenuBar() override {
    // Once the key that asked for it is done: its first enabled menu opens from the bar.
    QTimer::singleShot(0, m_window, [bar = QPointer<QMenuBar>(m_window->menuBar())] {
      // The bar is held by a QPointer because the timer fires later, when it may be gone.
      if (!bar || !bar->isVisible()) return;
      for (QAction* action : bar->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
          bar->setActiveAction(action);
          return;
        }
      }
    });
  }

  void SetMenuBar(const std::vector<zen::toolkit::MenuEntry>* bar) override {
    QMenuBar* menuBar = m_window->menuBar();
    // Clearing the bar removes its actions but not the menus, which are its children, so they are
    // deleted here. deleteLater leaves a menu that is still delivering a signal intact until
    // control is back in the event loop.
    for (QMenu* old : menuBar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
      menuBar->removeAction(old->menuAction());
      old->deleteLater();
    }
    menuBar->clear();
    if (!bar) {
      menuBar->hide();
      return;
    }
    // The callbacks below copy the handle instead of capturing the peer, so they do not depend on
    // its lifetime.
    const HWND owner = hwnd();
    for (const zen::toolkit::MenuEntry& entry : *bar) {
      if (entry.flags & MF_SEPARATOR) {
        menuBar->addSeparator();
        continue;
      }
      if (!(entry.flags & MF_POPUP)) {
        QAction* action = menuBar->addAction(fromCp932(entry.text));
        const UINT id = entry.id;
        action->setEnabled(!(entry.flags & (MF_GRAYED | MF_DISABLED)));
        // The zero timer runs the command after the triggered signal has returned, so a command
        // that rebuilds the bar does not do so from within its own action's signal.
        QObject::connect(action, &QAction::triggered, menuBar,
                         [owner, id] { QTimer::singleShot(0, [owner, id] { zen::toolkit::sink::Command(owner, id); }); });
        continue;
      }
      auto* menu = new QMenu(fromCp932(entry.text), menuBar);
      fillMenu(menu, entry.items, owner, MenuUse::Bar);
      // Either flag, MF_GRAYED or MF_DISABLED, is enough to disable the entry.
      menu->menuAction()->setEnabled(!(entry.flags & (MF_GRAYED | MF_DISABLED)));
      const HMENU popup = entry.popup;
      // Each opening fetches fresh items from the framework. A menu without a popup handle keeps
      // the items it was filled with above.
      QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, owner, popup] {
        if (popup) fillMenu(menu, zen::toolkit::sink::UpdateMenuPopup(owner, popup), owner, MenuUse::Bar);
      });
      QObject::connect(menu, &QMenu::aboutToHide, menu, [owner] { zen::toolkit::sink::MenuSelect(owner, 0); });
      menuBar->addMenu(menu);
    }
    menuBar->show();
  }

 private:
  void restoreCentral() {
    if (!m_saved) return;
    QWidget* saved = m_saved;
    // Cleared before the widget goes back, so releaseChild does nothing further until another
    // preview is adopted.
    m_saved = nullptr;
    const bool visible = !saved->isHidden();
    m_window->setCentralWidget(saved);
    saved->setVisible(visible);
  }

  MainWindow* m_window;
  QPointer<QWidget> m_saved;  // the central widget while a preview stands in its place
};

}  // namespace

std::unique_ptr<PeerBase> createMainFramePeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<MainFramePeer>(toolkit, init);
}

}  // namespace zen::qt
