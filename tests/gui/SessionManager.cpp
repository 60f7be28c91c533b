// zen_session_manager: an X session manager (XSMP) for one test and one client. It prints the
// address for SESSION_MANAGER as its first line, registers the client that connects (with the
// protocol's first save of a new client), and on a line "logout any" or "logout none" from
// standard input asks the client to save for a shutdown, allowing interaction with the user
// or not. It grants interaction when asked and, once the client has saved, ends the session
// (Die) or, when the client asked to cancel, tells it the shutdown was cancelled. Every step
// is printed as a line; it ends when the client closes the connection or stdin closes.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SmsConn g_client = nullptr;
IceConn g_ice = nullptr;
bool g_registered = false;   // the first save of the new client is done
bool g_shutdown = false;     // a shutdown save is under way
bool g_cancelled = false;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId) {
  if (previousId) std::free(previousId);
  char* id = SmsGenerateClientID(conn);
  SmsRegisterClientReply(conn, id);
  std::free(id);
  Say("registered");
  // A new client saves once at once, without shutting down and without the user.
  SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
  return 1;
}

void InteractRequest(SmsConn conn, SmPointer, int) {
  Say("interact-request");
  SmsInteract(conn);
}

void InteractDone(SmsConn, SmPointer, Bool cancelShutdown) {
  g_cancelled = g_cancelled || cancelShutdown;
  Say(std::string("interact-done cancel=") + (cancelShutdown ? "1" : "0"));
}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

void SaveYourselfDone(SmsConn conn, SmPointer, Bool success) {
  if (!g_registered) {
    g_registered = true;
    SmsSaveComplete(conn);
    Say("ready");
    return;
  }
  Say(std::string("save-done success=") + (success ? "1" : "0"));
  if (!g_shutdown) return;
  g_shutdown = false;
  if (g_cancelled || !success) {
    SmsShutdownCancelled(conn);
    Say("shutdown-cancelled");
  } else {
    SmsDie(conn);
    Say("die");
  }
  g_cancelled = false;
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  Say("closed");
  IceConn ice = SmsGetIceConnection(conn);
  SmsCleanUp(conn);
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  std::exit(0);
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props) {
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(props[i]->name, SmRestartStyleHint) == 0 && props[i]->num_vals == 1 && props[i]->vals[0].length >= 1) {
      Say("restart-hint=" + std::to_string(*static_cast<unsigned char*>(props[i]->vals[0].value)));
    }
    SmFreeProperty(props[i]);
  }
  std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}

void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
  g_client = conn;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
          SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
          SmsGetPropertiesProcMask;
  callbacks->register_client.callback = RegisterClient;
  callbacks->interact_request.callback = InteractRequest;
  callbacks->interact_done.callback = InteractDone;
  callbacks->save_yourself_request.callback = SaveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
  callbacks->save_yourself_done.callback = SaveYourselfDone;
  callbacks->close_connection.callback = CloseConnection;
  callbacks->set_properties.callback = SetProperties;
  callbacks->delete_properties.callback = DeleteProperties;
  callbacks->get_properties.callback = GetProperties;
  return 1;
}

// Only the test's own clients reach the socket; no authentication is asked.
Bool AnyHost(char*) { return True; }

}  // namespace

int main() {
  char error[256] = "";
  if (!SmsInitialize("zendrile-test", "1.0", NewClient, nullptr, AnyHost, sizeof error, error)) {
    std::fprintf(stderr, "SmsInitialize: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listeners = nullptr;
  if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
    std::fprintf(stderr, "IceListenForConnections: %s\n", error);
    return 1;
  }
  // Only the local socket: a listener on the network is closed at once.
  std::vector<IceListenObj> local;
  for (int i = 0; i < count; ++i) {
    char* id = IceGetListenConnectionString(listeners[i]);
    const bool isLocal = std::strncmp(id, "local/", 6) == 0 || std::strncmp(id, "unix/", 5) == 0;
    std::free(id);
    if (isLocal) {
      IceSetHostBasedAuthProc(listeners[i], AnyHost);
      local.push_back(listeners[i]);
    }
  }
  if (local.empty()) {
    std::fprintf(stderr, "no local transport\n");
    return 1;
  }
  char* address = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
  Say(address);
  std::free(address);

  std::string input;
  bool stdinOpen = true;
  for (;;) {
    std::vector<pollfd> fds;
    for (IceListenObj l : local) fds.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
    if (g_ice) fds.push_back({IceConnectionNumber(g_ice), POLLIN, 0});
    if (stdinOpen) fds.push_back({0, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    std::size_t at = 0;
    for (IceListenObj l : local) {
      if (fds[at++].revents & POLLIN) {
        IceAcceptStatus status;
        IceConn conn = IceAcceptConnection(l, &status);
        if (!conn) continue;
        // The connection's setup runs until the ICE handshake is through.
        IceConnectStatus state;
        while ((state = IceConnectionStatus(conn)) == IceConnectPending) {
          if (IceProcessMessages(conn, nullptr, nullptr) == IceProcessMessagesIOError) break;
        }
        if (state == IceConnectAccepted) g_ice = conn;
      }
    }
    if (g_ice && at < fds.size() && fds[at].fd == IceConnectionNumber(g_ice)) {
      if (fds[at].revents & (POLLIN | POLLHUP)) {
        if (IceProcessMessages(g_ice, nullptr, nullptr) == IceProcessMessagesIOError) {
          Say("closed");
          return 0;
        }
      }
      ++at;
    }
    if (stdinOpen && at < fds.size() && (fds[at].revents & (POLLIN | POLLHUP))) {
      char buffer[256];
      const ssize_t n = ::read(0, buffer, sizeof buffer);
      if (n <= 0) {
        stdinOpen = false;
        return 0;
      }
      input.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = input.find('\n')) != std::string::npos; input.erase(0, nl + 1)) {
        const std::string command = input.substr(0, nl);
        if (!g_client || !g_registered) {
          Say("no client");
          continue;
        }
        if (command == "logout any" || command == "logout none") {
          g_shutdown = true;
          g_cancelled = false;
          Say("save-yourself " + command.substr(7));
          SmsSaveYourself(g_client, SmSaveBoth, True, command == "logout any" ? SmInteractStyleAny : SmInteractStyleNone,
                          False);
        }
      }
    }
  }
}
