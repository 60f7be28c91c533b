// The MDI client (a QMdiArea) and its document windows (QMdiSubWindows). Which child is
// active, and its stacking, are the framework's: a click only reports the activation.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "toolkit/qt/EventWatcher.h"
#include "toolkit/qt/Menus.h"
#include "toolkit/qt/Peers.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// Holds the document windows. Activation runs both ways: a change made by the user is reported to
// the framework, while one the framework makes is wrapped in activationScope so that it is not
// reported back.
class MdiClientPeer final : public PeerBase {
 public:
  MdiClientPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    m_area = new QMdiArea;
    m_area->setActivationOrder(QMdiArea::StackingOrder);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area itself takes no focus from clicks or Tab; focus belongs to the document windows'
    // contents.
    m_area->setFocusPolicy(Qt::NoFocus);
    setWidget(m_area);
    setLayoutManaged(true);
    watch(m_area, EventWatcher::Geometry);
    QObject::connect(m_area, &QMdiArea::subWindowActivated, m_area, [this](QMdiSubWindow* sub) {
      // Qt passes null when no subwindow is active any more, which is not reported. Neither is a
      // change made under activationScope, since echoing it would call the framework back about
      // its own request.
      if (!sub || this->toolkit().applyingActivation()) return;
      // The window handle travels as an integer in this property; a subwindow without it is
      // skipped.
      const QVariant value = sub->property("zenHwnd");
      if (!value.isValid()) return;
      auto* child = reinterpret_cast<HWND>(value.value<quintptr>());
      zen::toolkit::sink::Activate(child);
    });
  }

  QMdiArea* area() const { return m_area; }

  void adoptChild(PeerBase& child) override {
    if (auto* sub = dynamic_cast<QMdiSubWindow*>(child.widget())) {
      // Adding a subwindow can make Qt activate it, so the guard has to be in place before the
      // call.
      auto guard = toolkit().activationScope();
      m_area->addSubWindow(sub);
      return;
    }
    PeerBase::adoptChild(child);
  }

  // A QMdiArea keeps its subwindows inside the viewport, so client coordinates refer to that and
  // not to the area.
  QWidget* clientWidget() const override { return m_area->viewport(); }

 private:
  QMdiArea* m_area;
};

// A document window. Its minimized or maximized state follows the style bits in m_style, which
// applyState turns into the matching Qt call, and its first adopted child fills the frame.
class MdiChildPeer final : public PeerBase {
 public:
  MdiChildPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    m_sub = new QMdiSubWindow;
    m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
    m_sub->setWindowTitle(fromCp932(init.text));
    if (init.icon) m_sub->setWindowIcon(toolkit.icon(*init.icon));
    // Qt's own system menu gives way to the framework's (SetSystemMenu); its move and size
    // actions are kept, unseen, to start Qt's interactive move and size.
    if (QMenu* menu = m_sub->systemMenu()) {
      const QList<QAction*> actions = menu->actions();
      // Qt's menu begins with Restore, Move and Size, so positions 1 and 2 are the wanted ones.
      // With fewer than three actions both pointers stay null and BeginMoveOrSize does nothing.
      if (actions.size() > 2) {
        m_move = actions[1];
        m_size = actions[2];
        for (QAction* kept : {m_move, m_size}) {
          menu->removeAction(kept);
          // Owned by the subwindow, the two actions outlive Qt's menu, which setSystemMenu deletes
          // when it puts another in its place.
          kept->setParent(m_sub);
          kept->setShortcut(QKeySequence());
        }
      }
      // Without shortcuts, Qt's leftover actions cannot take keys such as the one for closing the
      // window.
      for (QAction* action : menu->actions()) action->setShortcut(QKeySequence());
    }
    m_sub->setGeometry(toQRect(init.rect));
    setWidget(m_sub);
    watch(m_sub, EventWatcher::Geometry | EventWatcher::CloseBox);
  }

  ~MdiChildPeer() override {
    // Qt may have destroyed the subwindow already, hence the null test. Removing it can activate a
    // neighbour, which the guard keeps from being reported.
    if (QMdiArea* area = m_sub ? m_sub->mdiArea() : nullptr) {
      auto guard = toolkit().activationScope();
      area->removeSubWindow(m_sub);
    }
  }

  void adoptChild(PeerBase& child) override {
    if (!m_sub->widget()) {
      m_sub->setWidget(child.widget());
      // A widget given to a parent that is already visible stays hidden until it is shown
      // explicitly.
      child.widget()->show();
      return;
    }
    PeerBase::adoptChild(child);
  }

  void SetSystemMenu(const zen::toolkit::MenuEntry& entry) override {
    auto* menu = new QMenu(m_sub);
    fillMenu(menu, entry.items, hwnd(), MenuUse::System);
    // With a popup handle the items are fetched anew at each opening; otherwise those filled in
    // above remain.
    if (entry.popup) refreshOnOpen(menu, hwnd(), entry.popup, MenuUse::System);
    m_sub->setSystemMenu(menu);
  }

  void BeginMoveOrSize(bool size) override {
    if (QAction* action = size ? m_size : m_move) action->trigger();
  }

  // The client area is the inner widget's place inside the frame.
  QWidget* clientWidget() const override { return m_sub; }
  QPoint clientOrigin() const override { return m_sub->widget() ? m_sub->widget()->pos() : m_sub->contentsRect().topLeft(); }

  void Show(bool visible) override {
    if (!visible) {
      m_sub->hide();
      return;
    }
    applyState();
  }

  void SetStyle(DWORD style, DWORD exStyle) override {
    // The exclusive or leaves just the bits that differ: going from WS_MAXIMIZE to neither bit
    // yields WS_MAXIMIZE, so the state is applied again. This is compared before the base class
    // receives the new style. A hidden child waits for Show.
    const bool changed = (style ^ m_style) & (WS_MAXIMIZE | WS_MINIMIZE);
    PeerBase::SetStyle(style, exStyle);
    if (changed && m_sub->isVisible()) applyState();
  }

  void SetText(std::string_view text) override { m_sub->setWindowTitle(fromCp932(text)); }

  void SetGeometry(const RECT& rect) override {
    // A maximized child fills the area as Qt lays it out; the framework learns where it is.
    setLayoutManaged((m_style & WS_MAXIMIZE) != 0 && m_sub->isMaximized());
    PeerBase::SetGeometry(rect);
  }

  void Activate() override {
    QMdiArea* area = m_sub->mdiArea();
    if (!area) return;
    auto guard = toolkit().activationScope();
    // Skipped when already active, so repeated requests cost nothing.
    if (area->activeSubWindow() != m_sub) area->setActiveSubWindow(m_sub);
  }

  void SetFocus() override {
    auto guard = toolkit().focusScope();
    // The content gets the focus, so that typing reaches the document; the frame takes it only
    // while it is empty.
    if (QWidget* inner = m_sub->widget()) {
      inner->setFocus(Qt::OtherFocusReason);
    } else {
      m_sub->setFocus(Qt::OtherFocusReason);
    }
  }

 private:
  void applyState() {
    auto guard = toolkit().activationScope();
    toolkit().keepInputFilterFirst();
    // Minimized wins if both bits are set. With neither, showNormal is needed to leave an earlier
    // minimized or maximized state, and plain show is enough otherwise.
    if (m_style & WS_MINIMIZE) {
      m_sub->showMinimized();
    } else if (m_style & WS_MAXIMIZE) {
      m_sub->showMaximized();
    } else if (m_sub->isMaximized() || m_sub->isMinimized()) {
      m_sub->showNormal();
    } else {
      m_sub->show();
    }
    toolkit().keepInputFilterFirst();
  }

  // These become null by themselves when Qt deletes the object, which the destructor and
  // BeginMoveOrSize test for.
  QPointer<QMdiSubWindow> m_sub;
  QPointer<QAction> m_move;
  QPointer<QAction> m_size;
};

}  // namespace

std::unique_ptr<PeerBase> createMdiClientPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<MdiClientPeer>(toolkit, init);
}

std::unique_ptr<PeerBase> createMdiChildPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<MdiChildPeer>(toolkit, init);
}

}  // namespace zen::qt
