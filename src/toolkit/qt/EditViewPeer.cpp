// The peer of an editing view: an EditView painting the control's surface. Inside a
// document window Qt sizes it; the framework learns the size of its text area (without the
// scroll bars) and wraps the text to it.
#include "toolkit/qt/EditView.h"
#include "toolkit/qt/EventWatcher.h"
#include "toolkit/qt/Peers.h"
#include "toolkit/qt/QtToolkit.h"

namespace zen::qt {
namespace {

class EditViewPeer final : public PeerBase {
 public:
  EditViewPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) : PeerBase(toolkit, init) {
    m_view = new EditView(toolkit, init.hwnd, init.surface);
    m_view->setGeometry(toQRect(init.rect));
    setWidget(m_view);
    watch(m_view, EventWatcher::Geometry);
    if (init.parent) {
      const auto kind = static_cast<PeerBase*>(init.parent)->kind();
      setLayoutManaged(kind == zen::toolkit::PeerKind::MdiChild || kind == zen::toolkit::PeerKind::MainFrame);
    }
  }

  ~EditViewPeer() override {
    if (m_view) m_view->detach();
  }

  QWidget* clientWidget() const override { return m_view->viewport(); }

  RECT currentRect() const override {
    // The text area: the view without its scroll bars.
    RECT rect = PeerBase::currentRect();
    const QRect inner = m_view->viewport()->geometry();
    rect.left += inner.left();
    rect.top += inner.top();
    rect.right = rect.left + inner.width();
    rect.bottom = rect.top + inner.height();
    return rect;
  }

  void Invalidate(const RECT* rect, bool) override {
    if (!m_view) return;
    if (rect) {
      const QRect area = toQRect(*rect);
      m_view->refresh(&area);
    } else {
      m_view->refresh(nullptr);
    }
  }

  void SetRedraw(bool redraw) override {
    if (!m_view) return;
    m_view->viewport()->setUpdatesEnabled(redraw);
    if (redraw) m_view->refresh(nullptr);
  }

 private:
  QPointer<EditView> m_view;
};

}  // namespace

std::unique_ptr<PeerBase> createEditViewPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init) {
  return std::make_unique<EditViewPeer>(toolkit, init);
}

}  // namespace zen::qt
