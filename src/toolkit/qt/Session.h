// The desktop session on Qt. The session bus (Qt D-Bus) decides which start is the running
// program: it owns the name org.zendrile.Zendrile and takes later starts' files through its
// methods Open(aay) and Start(aay, aay, ay), the latter with their command lines. The program
// coming to the front or going behind is the application's state; the session manager's save
// request (QSessionManager) and its end of the session are the framework's QueryEndSession
// and EndSession.
#pragma once

#include <memory>

#include <QObject>

#include "framework/toolkit/Session.h"

namespace zen::qt {

class Session final : public QObject, public zen::toolkit::SessionInstance {
 public:
  // Watches the application's state and the session manager; the bus is asked only by
  // ClaimSession.
  Session();
  ~Session() override;

  Claim ClaimSession() override;
  bool HandOver(const zen::toolkit::OpenRequest& request) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Receiver;
  std::unique_ptr<Receiver> m_receiver;
};

}  // namespace zen::qt
