// The toolkit port on Qt 6. Create it after the QApplication and install it with
// zen::toolkit::Install; it creates one Qt peer per framework window and runs the
// framework's loop on Qt's.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "framework/base/Constants.h"
#include "framework/toolkit/PrintSupport.h"
#include "framework/toolkit/Toolkit.h"
#include "toolkit/qt/Clipboard.h"
#include "toolkit/qt/CommonDialogs.h"
#include "toolkit/qt/LaunchFeedback.h"
#include "toolkit/qt/LockKeys.h"
#include "toolkit/qt/Metrics.h"
#include "toolkit/qt/RunLoop.h"
#include "toolkit/qt/Session.h"
#include "toolkit/qt/SharedIcons.h"

class QTranslator;

namespace zen::qt {

class PeerBase;

class QtToolkit final : public zen::toolkit::Toolkit {
 public:
  // Sets the application's look: the Japanese Gothic face for menus and dialogs, Qt's own
  // Japanese texts for its dialogs.
  QtToolkit();
  ~QtToolkit() override;

  // ---- zen::toolkit::Toolkit ----
  std::unique_ptr<zen::toolkit::Peer> CreatePeer(const zen::toolkit::PeerInit& init) override;
  UINT TrackPopupMenu(const zen::toolkit::PopupRequest& request) override;
  zen::toolkit::CommonDialogs& Dialogs() override { return m_dialogs; }
  zen::toolkit::Clipboard& GetClipboard() override { return m_clipboard; }
  zen::toolkit::TextMetrics& Metrics() override { return m_metrics; }
  zen::toolkit::RunLoop& Loop() override { return m_loop; }
  zen::toolkit::PrintSupport* Printing() override;
  zen::toolkit::SessionInstance* Instance() override { return &m_session; }
  void Beep(UINT type) override;
  zen::toolkit::LockState GetLockState() override;
  int ScreenDpi() override;
  RECT ScreenWorkArea() override;
  std::string BeginLaunchFeedback(std::string_view name) override { return m_launchFeedback.begin(name); }
  void EndLaunchFeedback(const std::string& id) override { m_launchFeedback.end(id); }

  // ---- For peers ----
  PeerBase* peerOf(HWND hwnd) const;
  QWidget* widgetOf(HWND hwnd) const;
  void remember(HWND hwnd, PeerBase* peer);
  void forget(HWND hwnd);
  // A resource's icon, the same QIcon for every window that shows it.
  const QIcon& icon(const zen::res::Icon& icon) { return m_icons.of(icon); }
  // Where queued sink calls wait: a plain object that lives as long as the toolkit.
  QObject& eventContext() { return m_context; }
  // Input to a disabled top-level window (and the widgets in it) is dropped.
  void setInputBlocked(QWidget* window, bool blocked);
  // Puts the toolkit's application-wide input filter before any installed since (QMdiArea
  // installs one that would switch windows on Ctrl+Tab by itself).
  void keepInputFilterFirst();
  // While the framework moves focus or activation itself, the widgets' reports of it are
  // not sent back.
  class Scope {
   public:
    explicit Scope(int& depth) : m_depth(depth) { ++m_depth; }
    ~Scope() { --m_depth; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    int& m_depth;
  };
  Scope focusScope() { return Scope(m_focusDepth); }
  Scope activationScope() { return Scope(m_activationDepth); }
  bool applyingFocus() const { return m_focusDepth > 0; }
  bool applyingActivation() const { return m_activationDepth > 0; }

  // What an editing view drew in one paint: `lines` of its display lines from `firstLine`
  // (counted from 0), of the `lineCount` it has.
  struct Painted {
    int firstLine = 0;
    int lines = 0;
    int lineCount = 0;
  };
  // Called after an editing view painted.
  void setPaintObserver(std::function<void(const Painted&)> observer) { m_paintObserver = std::move(observer); }
  void notePainted(const Painted& painted) {
    if (m_paintObserver) m_paintObserver(painted);
  }

  // ---- For tests ----
  int beepCount() const { return m_beeps; }
  RunLoop& runLoop() { return m_loop; }

 private:
  class InputFilter;
  class CaptionKeeper;

  QObject m_context;
  RunLoop m_loop;
  LockKeys m_lockKeys;
  LaunchFeedback m_launchFeedback;
  Clipboard m_clipboard;
  CommonDialogs m_dialogs;
  TextMetrics m_metrics;
  SharedIcons m_icons;
  std::unique_ptr<zen::toolkit::PrintSupport> m_printing;
  Session m_session;
  std::unordered_map<HWND, PeerBase*> m_peers;
  QSet<QWidget*> m_blocked;
  std::unique_ptr<InputFilter> m_inputFilter;
  std::unique_ptr<QObject> m_messageBoxFitter;
  std::unique_ptr<QTranslator> m_translator;
  std::unique_ptr<QTranslator> m_captionKeeper;
  std::function<void(const Painted&)> m_paintObserver;
  int m_focusDepth = 0;
  int m_activationDepth = 0;
  int m_beeps = 0;
};

}  // namespace zen::qt
