// The toolbar (a dockable, floatable QToolBar with flat buttons) and the status bar (a
// QStatusBar with the message pane and the indicator panes). What they show is set by the
// framework's idle updating; the peers only change what differs.
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "toolkit/qt/EventWatcher.h"
#include "toolkit/qt/Images.h"
#include "toolkit/qt/Peers.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/Text.h"

namespace zen::qt {
namespace {

// Ends the status-bar prompt when the pointer leaves a button.
class LeaveWatcher final : public QObject {
 public:
  LeaveWatcher(HWND hwnd, QObject* parent) : QObject(parent), m_hwnd(hwnd) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Leave) zen::toolkit::sink::MenuSelect(m_hwnd, 0);
    return false;
  }

 private:
  HWND m_hwnd;
};

// The message pane's text keeps this many pixels from the status bar's edge.
constexpr int kMessageIndent = 6;

class ToolBarPeer final : public PeerBase {
 public:
  ToolBarPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    m_bar = new QToolBar;
    m_bar->setObjectName(QStringLiteral("toolbar%1").arg(init.id));
    m_bar->setWindowTitle(fromCp932(init.text));
    // The program's bar has a gripper and docks anywhere or floats; the framework keeps those
    // bar styles to itself, so the Qt bar always offers them.
    m_bar->setMovable(true);
    m_bar->setFloatable(true);
    m_bar->setAllowedAreas(Qt::AllToolBarAreas);
    m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // Docked or floating, the bar never takes the keyboard focus from the document: floating,
    // it is a window of its own that the window manager is told not to focus.
    m_bar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_bar, &QToolBar::topLevelChanged, m_bar, [bar = m_bar](bool floating) {
      bar->setAttribute(Qt::WA_ShowWithoutActivating, floating);
      bar->setWindowFlag(Qt::WindowDoesNotAcceptFocus, floating);
      if (floating) bar->show();  // a new window flag hides the window
    });
    m_leave = new LeaveWatcher(init.hwnd, m_bar);
    setWidget(m_bar);
    setLayoutManaged(true);
    watch(m_bar, EventWatcher::Geometry);
  }

  void SetText(std::string_view text) override { m_bar->setWindowTitle(fromCp932(text)); }

  void SetToolBarImages(const zen::res::Bitmap* bitmap, int imageWidth, int imageHeight) override {
    m_icons = bitmap ? toolbarIcons(*bitmap, imageWidth, imageHeight) : QList<QIcon>{};
    m_bar->setIconSize(QSize(imageWidth, imageHeight));
    for (QAction* action : m_bar->actions()) {
      const int image = action->property("zenImage").toInt();
      action->setIcon(image >= 0 && image < m_icons.size() ? m_icons[image] : QIcon());
    }
  }

  void SetToolBarButtons(std::span<const zen::toolkit::ToolButton> buttons) override {
    if (!sameLayout(buttons)) rebuild(buttons);
    const QList<QAction*> actions = m_bar->actions();
    for (std::size_t i = 0; i < buttons.size() && i < static_cast<std::size_t>(actions.size()); ++i) {
      QAction* action = actions[static_cast<qsizetype>(i)];
      const auto& button = buttons[i];
      if (button.id == 0) continue;
      if (!button.text.empty() && button.text != m_layout[i].text) {
        action->setText(fromCp932(button.text));
        m_layout[i].text = button.text;
      }
      if (action->isEnabled() != button.enabled) action->setEnabled(button.enabled);
      if (action->isCheckable() != button.checked) action->setCheckable(button.checked);
      if (action->isChecked() != button.checked) action->setChecked(button.checked);
    }
  }

 private:
  bool sameLayout(std::span<const zen::toolkit::ToolButton> buttons) const {
    if (buttons.size() != m_layout.size()) return false;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i].id != m_layout[i].id || buttons[i].image != m_layout[i].image ||
          buttons[i].tooltip != m_layout[i].tooltip || buttons[i].text.empty() != m_layout[i].text.empty()) {
        return false;
      }
    }
    return true;
  }

  void rebuild(std::span<const zen::toolkit::ToolButton> buttons) {
    m_bar->clear();
    m_layout.assign(buttons.begin(), buttons.end());
    const HWND owner = hwnd();
    for (const auto& button : buttons) {
      if (button.id == 0) {
        m_bar->addSeparator();
        continue;
      }
      const QString tooltip = fromCp932(button.tooltip);
      // A button with a text shows the text, one without it its image.
      QAction* action = m_bar->addAction(button.text.empty() ? tooltip : fromCp932(button.text));
      action->setToolTip(tooltip);
      action->setProperty("zenCommand", button.id);
      action->setProperty("zenImage", button.image);
      if (button.image >= 0 && button.image < m_icons.size()) action->setIcon(m_icons[button.image]);
      const UINT id = button.id;
      QObject::connect(action, &QAction::triggered, m_bar, [owner, id] {
        QTimer::singleShot(0, [owner, id] { zen::toolkit::sink::Command(owner, id); });
      });
      QObject::connect(action, &QAction::hovered, m_bar, [owner, id] { zen::toolkit::sink::MenuSelect(owner, id); });
      if (QWidget* w = m_bar->widgetForAction(action)) {
        w->setFocusPolicy(Qt::NoFocus);
        w->installEventFilter(m_leave);
      }
    }
  }

  QToolBar* m_bar;
  LeaveWatcher* m_leave;
  QList<QIcon> m_icons;
  std::vector<zen::toolkit::ToolButton> m_layout;
};

class StatusBarPeer final : public PeerBase {
 public:
  StatusBarPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    m_bar = new QStatusBar;
    m_bar->setSizeGripEnabled(true);
    setWidget(m_bar);
    setLayoutManaged(true);
    watch(m_bar, EventWatcher::Geometry);
  }

  void SetStatusPanes(std::span<const zen::toolkit::StatusPane> panes) override {
    if (panes.size() != m_labels.size()) rebuild(panes);
    for (std::size_t i = 0; i < panes.size(); ++i) {
      const QString text = fromCp932(panes[i].text);
      if (m_labels[i]->text() != text) m_labels[i]->setText(text);
    }
  }

 private:
  void rebuild(std::span<const zen::toolkit::StatusPane> panes) {
    for (QLabel* label : m_labels) {
      m_bar->removeWidget(label);
      label->deleteLater();
    }
    m_labels.clear();
    for (const auto& pane : panes) {
      auto* label = new QLabel(m_bar);
      label->setTextFormat(Qt::PlainText);
      label->setProperty("zenPane", pane.id);
      if (pane.stretch) {
        label->setIndent(kMessageIndent);
        m_bar->addWidget(label, 1);
      } else {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // An indicator keeps its width while its text is blank.
        const int textWidth = label->fontMetrics().horizontalAdvance(fromCp932(pane.text)) + 10;
        const int least = label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10;
        label->setMinimumWidth(std::max({pane.width, textWidth, least}));
        m_bar->addPermanentWidget(label);
      }
      m_labels.push_back(label);
    }
  }

  QStatusBar* m_bar;
  std::vector<QLabel*> m_labels;
};

}  // namespace

std::unique_ptr<PeerBase> createToolBarPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<ToolBarPeer>(toolkit, init);
}

std::unique_ptr<PeerBase> createStatusBarPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<StatusBarPeer>(toolkit, init);
}

}  // namespace zen::qt
