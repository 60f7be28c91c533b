// Zendrile's entry point, the one place that picks the Qt toolkit: it starts Qt, registers the
// program's resources, installs the toolkit as the framework's screen and runs the
// application (theApp, in src/app).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <QApplication>

#include "framework/base/StartupSteps.h"
#include "framework/docview/WinApp.h"
#include "framework/recovery/RecoveryStore.h"
#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "res/Resource.h"
#include "res/ZendrileResources.h"
#include "toolkit/qt/Images.h"
#include "toolkit/qt/QtToolkit.h"

namespace {

// Qt ends the program with abort() when it finds no display; a start without a screen is a
// failed start like any other: its reason and a non-zero status.
void EndWithoutScreen(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "zendrile: %s\n", message.toLocal8Bit().constData());
  if (type != QtFatalMsg) return;
  const char* lang = std::getenv("LANG");
  std::fputs(lang && std::strncmp(lang, "ja", 2) == 0 ? "zendrile: 画面に接続できないため起動できません。\n"
                                                      : "zendrile: cannot start without a display\n",
             stderr);
  std::_Exit(1);
}

// Qt ends the process with exit() when the display goes away under a running program. The
// framework's windows must not be torn down then: Qt's own statics are destroyed first and the
// teardown would reach them. The unsaved work is kept in the recovery journals, which are
// written out before the program ends at once. Registered after the application object was
// made, this runs before its destructor.
bool g_bRunning = false;
void EndWithoutTeardown() {
  if (!g_bRunning) return;
  zen::recovery::WriteJournalsBeforeExit();
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  zen::startup::Note("program entered");
  zen::res::SetTable(ZendrileResources());
  // --help, --version, --detect-encoding and bad options print and end without needing a
  // display, on the headless toolkit (in use until another is installed).
  if (!AfxCommandLineNeedsScreen(argc, argv)) return AfxWinMain(argc, argv);
  // Before Qt starts any thread: SIGTERM and SIGHUP blocked in every thread, and taken by
  // the run loop only, never while the main thread is in the middle of a journal.
  zen::recovery::BlockTerminationSignals();

  // Qt sees none of the user's arguments: a file named "-stylesheet" or "-platformpluginpath"
  // is a file, never an option of Qt's. Qt is set up from its environment variables only.
  char fallbackName[] = "zendrile";
  int qtArgc = 1;
  char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
  const QtMessageHandler qtMessages = qInstallMessageHandler(EndWithoutScreen);
  QApplication app(qtArgc, qtArgv);
  qInstallMessageHandler(qtMessages);
  zen::startup::Note("Qt started");
  QApplication::setApplicationName(QStringLiteral("Zendrile"));
  QApplication::setDesktopFileName(QStringLiteral("zendrile"));  // ties the windows to zendrile.desktop
  if (const zen::res::Icon* icon = zen::res::FindIcon(IDR_MAINFRAME)) QApplication::setWindowIcon(zen::qt::iconFrom(*icon));

  zen::qt::QtToolkit toolkit;
  zen::startup::Note("toolkit made");
  // For the start-up benchmark only: end as soon as the first page of text is on the screen;
  // with the value "empty", as soon as an editing view is painted at all (a start without a
  // file shows one empty line); with "whole", at the first page painted once a large file's
  // whole text is read.
  if (qEnvironmentVariableIsSet("ZENDRILE_EXIT_AFTER_FIRST_PAINT")) {
    const QByteArray when = qgetenv("ZENDRILE_EXIT_AFTER_FIRST_PAINT");
    const int fewestLines = when == "empty" ? 1 : 2;
    const bool whole = when == "whole";
    toolkit.setPaintObserver([fewestLines, whole](const zen::qt::QtToolkit::Painted& painted) {
      if (painted.lines < fewestLines || (whole && !zen::startup::Noted("whole text read"))) return;
      zen::startup::Note("first page painted");
      std::fputs("zendrile: first page painted\n", stderr);
      std::fflush(stderr);
      std::_Exit(0);
    });
  } else if (qEnvironmentVariableIsSet("ZENDRILE_LOG_PAINTS")) {
    // For the benchmarks under Xvfb: when each page of text reached the screen, and which
    // lines of how many it showed.
    toolkit.setPaintObserver([](const zen::qt::QtToolkit::Painted& painted) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      std::fprintf(stderr, "zendrile: painted %d lines at %lld.%09ld from line %d of %d\n", painted.lines,
                   static_cast<long long>(now.tv_sec), now.tv_nsec, painted.firstLine, painted.lineCount);
      std::fflush(stderr);
    });
  }
  zen::toolkit::Install(&toolkit);
  std::atexit(EndWithoutTeardown);
  g_bRunning = true;
  const int code = AfxWinMain(argc, argv);
  g_bRunning = false;
  AfxWinTerm();
  zen::toolkit::Install(nullptr);
  return code;
}
