// The peer of the print preview: a scroll area showing one or two pages side by side on a
// grey ground, each drawn by the framework onto a page surface scaled to the screen. At zoom
// 0 whole pages fit the window; each zoom step doubles the size.
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "toolkit/qt/EventWatcher.h"
#include "toolkit/qt/PageSurface.h"
#include "toolkit/qt/Peers.h"
#include "toolkit/qt/QtToolkit.h"

namespace zen::qt {
namespace {

constexpr int kGap = 16;  // around and between the pages, in screen pixels

// The widget inside the scroll area. It takes page count, zoom and pages from the source each time
// it lays out or paints and stores none of them, so a change shows after the next relayout.
class PagesWidget final : public QWidget {
 public:
  PagesWidget(zen::toolkit::PreviewSource* source, QScrollArea* area) : m_source(source), m_area(area) {
    // paintEvent covers the whole widget, so Qt need not clear the background first, which would
    // flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // The widget is deleted later than its peer, and a paint or resize may still arrive in between;
  // with a null source both do without pages.
  void detach() { m_source = nullptr; }

  // The page size on the screen for the window's size and the zoom step.
  QSizeF pageSize() const {
    if (!m_source) return {};
    const zen::toolkit::PageGeometry page = m_source->Geometry();
    const QSize room = m_area->viewport()->size();
    const int shown = std::max(1, m_source->PagesShown());
    // In a viewport of 1000 by 800 with two pages of 5000 by 7000 units, the width allows (1000 -
    // 48) / 10000 = 0.0952 and the height (800 - 32) / 7000 = 0.1097. The smaller wins, giving
    // pages of 476 by 666.4 pixels.
    const double fitWidth = (room.width() - kGap * (shown + 1)) / static_cast<double>(shown * page.paper.cx);
    const double fitHeight = (room.height() - 2.0 * kGap) / page.paper.cy;
    // The lower bound keeps the scale positive when the window is smaller than the gaps. Zoom
    // steps are held to 0 to 4, so the factor runs from 1 to 16.
    const double scale = std::max(0.01, std::min(fitWidth, fitHeight)) * (1 << std::clamp(m_source->Zoom(), 0, 4));
    return {page.paper.cx * scale, page.paper.cy * scale};
  }

  void relayout() {
    const QSizeF page = pageSize();
    const int shown = m_source ? std::max(1, m_source->PagesShown()) : 1;
    const QSize content(static_cast<int>(page.width() * shown) + kGap * (shown + 1), static_cast<int>(page.height()) + 2 * kGap);
    // Never smaller than the viewport, so the grey ground fills the window and paintEvent can
    // centre the pages. The update() repaints even when the size stays the same.
    resize(content.expandedTo(m_area->viewport()->size()));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (!m_source) return;
    const zen::toolkit::PageGeometry geometry = m_source->Geometry();
    const QSizeF page = pageSize();
    const int shown = std::max(1, m_source->PagesShown());
    const double total = page.width() * shown + kGap * (shown - 1);
    // Pages are centred when there is room; otherwise they start one gap in, and the scroll bars
    // reach the rest.
    double left = std::max<double>(kGap, (width() - total) / 2);
    const double top = std::max<double>(kGap, (height() - page.height()) / 2);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < shown; ++i) {
      const int number = m_source->FirstPage() + i;
      if (!m_source->HasPage(number)) break;
      const QRectF sheet(left, top, page.width(), page.height());
      painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
      painter.fillRect(sheet, Qt::white);
      painter.save();
      painter.setClipRect(sheet);
      painter.translate(sheet.topLeft());
      // From here on one unit is one device dot of the printer, so the framework draws with the
      // same coordinates as on paper. The restore below undoes scale and clip before the next
      // sheet.
      painter.scale(page.width() / geometry.paper.cx, page.height() / geometry.paper.cy);
      PageSurface surface(geometry);
      surface.setPainter(&painter);
      m_source->DrawPage(number, surface);
      painter.restore();
      left += page.width() + kGap;
    }
  }

 private:
  zen::toolkit::PreviewSource* m_source;
  QScrollArea* m_area;
};

class PreviewArea final : public QScrollArea {
 public:
  std::function<void()> onResize;
  std::function<std::string()> accessKeys;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    if (onResize) onResize();
  }
  // Alt and an access key of the preview's bar comes as a key press, which the framework
  // takes, rather than as the menu bar's shortcut for a menu with the same access key.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && accessKeys) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool letterOrDigit = (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) ||
                                 (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9);
      if (key->modifiers() == Qt::AltModifier && letterOrDigit &&
          accessKeys().find(static_cast<char>(key->key())) != std::string::npos) {
        event->accept();
        return true;
      }
    }
    return QScrollArea::event(event);
  }
};

class PreviewPeer final : public PeerBase {
 public:
  PreviewPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    m_area = new PreviewArea;
    m_area->setObjectName(QStringLiteral("printPreview"));
    m_area->setFocusPolicy(Qt::StrongFocus);
    m_area->setAlignment(Qt::AlignCenter);
    m_pages = new PagesWidget(init.preview, m_area);
    m_area->setWidget(m_pages);
    m_area->setWidgetResizable(false);
    m_area->onResize = [pages = m_pages] { pages->relayout(); };
    m_area->accessKeys = [source = init.preview] { return source ? source->AccessKeys() : std::string(); };
    setWidget(m_area);
    setLayoutManaged(true);
    watch(m_area, EventWatcher::Geometry | EventWatcher::Keys | EventWatcher::Focus);
  }

  ~PreviewPeer() override {
    if (m_pages) m_pages->detach();
    if (m_area) m_area->accessKeys = nullptr;
    if (PeerBase* parent = parentPeer()) parent->releaseChild(*this);
  }

  // Zoom or page count may have changed, so the size is worked out anew instead of only
  // repainting.
  void Invalidate(const RECT*, bool) override {
    if (m_pages) m_pages->relayout();
  }

 private:
  QPointer<PreviewArea> m_area;
  QPointer<PagesWidget> m_pages;
};

}  // namespace

std::unique_ptr<PeerBase> createPreviewPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<PreviewPeer>(toolkit, init);
}

}  // namespace zen::qt
