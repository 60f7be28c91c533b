// An application that declares DBusActivatable is asked over the session bus to open the file
// (org.freedesktop.Application.Open, with the startup id in the platform data), on a private
// bus (dbus-daemon) that starts a stand-in viewer on demand; without a bus its Exec line serves.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/PrivateDesktop.h"

namespace zen::test {
namespace {

using shell::OpenResult;

constexpr char kViewerName[] = "org.zendrile.TestViewer";

// A session bus of the test's own, serving the activatable services of a folder.
class PrivateBus {
 public:
  PrivateBus(const std::string& config) {
    int out[2];
    if (::pipe(out) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::execlp("dbus-daemon", "dbus-daemon", "--nofork", "--print-address=1", ("--config-file=" + config).c_str(),
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    char buffer[512];
    ssize_t got = 0;
    while (m_pid > 0 && !m_address.ends_with('\n') && (got = ::read(out[0], buffer, sizeof buffer)) > 0) {
      m_address.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    if (!m_address.empty()) m_address.pop_back();
  }
  ~PrivateBus() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return m_address; }  // empty: it did not start

 private:
  pid_t m_pid = -1;
  std::string m_address;
};

class BusActivationTest : public PrivateDesktop {
 protected:
  BusActivationTest() {
    Put("bus.conf",
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:dir=" + Dir("") + "</listen>\n"
        "<servicedir>" + Dir("services") + "</servicedir>\n"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    fs::create_directories(Dir("services"));
    // The application, with an Exec line that shows when it is started by that instead.
    App(std::string(kViewerName) + ".desktop", Viewer("spawned") + " %f", "DBusActivatable=true\nStartupNotify=true\n");
    Default(std::string(kViewerName) + ".desktop");
  }
  void Service() const {
    Put("services/" + std::string(kViewerName) + ".service",
        "[D-BUS Service]\nName=" + std::string(kViewerName) + "\nExec=" ZEN_TEST_BUS_VIEWER " " + kViewerName + " " +
            Dir("bus-record") + "\n");
  }
  std::optional<std::string> BusRecord() const {
    for (int i = 0; i < 400; ++i) {
      if (auto text = ReadBytes(Dir("bus-record"))) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return std::nullopt;
  }
  std::string FileUri() const {
    std::string uri = "file://";
    for (const unsigned char c : file) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      if (std::isalnum(c) || std::string_view("/-._~!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos) {
        uri += static_cast<char>(c);
      } else {
        uri += '%';
        uri += kHex[c >> 4];
        uri += kHex[c & 15];
      }
    }
    return uri;
  }
};

TEST_F(BusActivationTest, TheBusStartsTheApplicationAndHandsItTheFileAndTheStartupId) {
  Service();
  PrivateBus bus(Dir("bus.conf"));
  if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon did not start (is the package dbus-daemon installed?)";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  ASSERT_EQ(Open("zendrile-1-host-help-0_TIME4242"), OpenResult::kStarted);
  EXPECT_EQ(BusRecord(), FileUri() + "\nstartup=zendrile-1-host-help-0_TIME4242\n");
  EXPECT_EQ(WhoRan(), std::vector<std::string>{});  // not through its Exec line
}

TEST_F(BusActivationTest, AnApplicationTheBusCannotStartIsReported) {
  PrivateBus bus(Dir("bus.conf"));  // no service for it
  if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon did not start (is the package dbus-daemon installed?)";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  EXPECT_EQ(Open(), OpenResult::kFailed);
  EXPECT_EQ(WhoRan(), std::vector<std::string>{});
}

TEST_F(BusActivationTest, WithoutASessionBusTheExecLineStartsTheApplication) {
  Service();
  ASSERT_EQ(Open("zendrile-1-host-help-0_TIME4242"), OpenResult::kStarted);
  const std::optional<ViewerRun> run = Ran("spawned");
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->args, std::vector<std::string>{file});
  EXPECT_EQ(run->startupId, "zendrile-1-host-help-0_TIME4242");
  EXPECT_FALSE(fs::exists(Dir("bus-record")));
}

}  // namespace
}  // namespace zen::test
