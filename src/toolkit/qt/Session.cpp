#include "toolkit/qt/Session.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>

#include "framework/toolkit/Toolkit.h"

namespace zen::qt {
namespace {

const QString kName = QStringLiteral("org.zendrile.Zendrile");
const QString kPath = QStringLiteral("/org/zendrile/Zendrile");
const QString kInterface = QStringLiteral("org.zendrile.Zendrile");
const QString kOpen = QStringLiteral("Open");
const QString kStart = QStringLiteral("Start");
// How long a later start waits for the running program to take its files before it starts
// on its own.
constexpr int kHandOverTimeoutMs = 10000;

using FileList = QList<QByteArray>;

void RegisterTypes() {
  static const bool registered = [] {
    qDBusRegisterMetaType<FileList>();
    return true;
  }();
  (void)registered;
}

}  // namespace

// The running program's object on the bus: Open(aay files), each a file-system path as bytes
// (names need not be UTF-8), and Start(aay files, aay arguments, ay folder), which brings a
// later start's whole command line and working folder besides. What is asked is handed to the
// framework from the event loop, after the caller has its answer.
class Session::Receiver final : public QDBusVirtualObject {
 public:
  explicit Receiver(QObject* context) : m_context(context) {}

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.zendrile.Zendrile\">"
        "<method name=\"Open\"><arg name=\"files\" type=\"aay\" direction=\"in\"/></method>"
        "<method name=\"Start\"><arg name=\"files\" type=\"aay\" direction=\"in\"/>"
        "<arg name=\"arguments\" type=\"aay\" direction=\"in\"/><arg name=\"folder\" type=\"ay\" direction=\"in\"/>"
        "</method>"
        "</interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != kInterface) return false;
    const bool start = message.member() == kStart;
    if (!start && message.member() != kOpen) return false;
    const QLatin1String signature = start ? QLatin1String("aayaayay") : QLatin1String("aay");
    if (message.signature() != signature) {
      connection.send(message.createErrorReply(QDBusError::InvalidArgs, message.member() + QStringLiteral(" takes ") + signature));
      return true;
    }
    const auto bytes = [](const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); };
    const QList<QVariant> arguments = message.arguments();
    zen::toolkit::OpenRequest request;
    for (const QByteArray& file : qdbus_cast<FileList>(arguments.at(0))) request.files.push_back(bytes(file));
    if (start) {
      for (const QByteArray& arg : qdbus_cast<FileList>(arguments.at(1))) request.arguments.push_back(bytes(arg));
      request.folder = bytes(arguments.at(2).toByteArray());
    }
    connection.send(message.createReply());
    QMetaObject::invokeMethod(
        m_context, [request] { zen::toolkit::sink::OpenFromAnotherStart(request); }, Qt::QueuedConnection);
    return true;
  }

 private:
  QPointer<QObject> m_context;
};

Session::Session() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  connect(app, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) zen::toolkit::sink::AppActivate(true);
    if (state == Qt::ApplicationInactive) zen::toolkit::sink::AppActivate(false);
  });
  // The program restores nothing of a session: started again at the next login it would take
  // Qt's "-session" for a file.
  connect(app, &QGuiApplication::saveStateRequest, this,
          [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
  connect(app, &QGuiApplication::commitDataRequest, this, [](QSessionManager& manager) {
    manager.setRestartHint(QSessionManager::RestartNever);
    // Asking for interaction waits for the session manager's turn for this program.
    const bool interactive = manager.allowsInteraction();
    if (!zen::toolkit::sink::QueryEndSession(interactive)) manager.cancel();
  });
  // The session manager's end of the session reaches the application as a quit event.
  app->installEventFilter(this);
}

Session::~Session() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool Session::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
    zen::toolkit::sink::EndSession();
    return true;
  }
  return false;
}

zen::toolkit::SessionInstance::Claim Session::ClaimSession() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return Claim::NoSession;
  RegisterTypes();
  // The object is there before the name, so that a start that sees the name can call it.
  if (!m_receiver) {
    auto receiver = std::make_unique<Receiver>(this);
    if (!bus.registerVirtualObject(kPath, receiver.get())) return Claim::NoSession;
    m_receiver = std::move(receiver);
  }
  // The bus gives the name to one caller only, whichever of two starts comes first.
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
      kName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid()) return Claim::NoSession;
  if (reply.value() == QDBusConnectionInterface::ServiceRegistered) return Claim::Owner;
  bus.unregisterObject(kPath);
  m_receiver.reset();
  return Claim::Running;
}

bool Session::HandOver(const zen::toolkit::OpenRequest& request) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  RegisterTypes();
  const auto list = [](const std::vector<std::string>& items) {
    FileList out;
    for (const std::string& item : items) out.append(QByteArray(item.data(), static_cast<qsizetype>(item.size())));
    return out;
  };
  QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kInterface, kStart);
  call << QVariant::fromValue(list(request.files)) << QVariant::fromValue(list(request.arguments))
       << QByteArray(request.folder.data(), static_cast<qsizetype>(request.folder.size()));
  const QDBusMessage reply = bus.call(call, QDBus::Block, kHandOverTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace zen::qt
