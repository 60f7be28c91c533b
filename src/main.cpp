// Zendrile's entry point, the one place that picks the Qt toolkit: it starts Qt, registers the
// program's resources, installs the toolkit as the framework's screen and runs the
// application (theApp, in src/app).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>

#include "framework/docview/WinApp.h"
#include "framework/resource/Resources.h"
#include "framework/toolkit/Toolkit.h"
#include "res/Resource.h"
#include "res/ZendrileResources.h"
#include "toolkit/qt/Images.h"
#include "toolkit/qt/QtToolkit.h"

namespace {

// --help and --version print and end without needing a display.
bool onlyPrints(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  zen::res::SetTable(ZendrileResources());
  if (onlyPrints(argc, argv)) return AfxWinMain(argc, argv);

  QApplication app(argc, argv);  // takes Qt's own options (-platform, -display...) out of argv
  QApplication::setApplicationName(QStringLiteral("Zendrile"));
  QApplication::setDesktopFileName(QStringLiteral("zendrile"));  // ties the windows to zendrile.desktop
  if (const zen::res::Icon* icon = zen::res::FindIcon(IDR_MAINFRAME)) QApplication::setWindowIcon(zen::qt::iconFrom(*icon));

  zen::qt::QtToolkit toolkit;
  // For the start-up benchmark only: end as soon as the first page of text is on the screen.
  if (qEnvironmentVariableIsSet("ZENDRILE_EXIT_AFTER_FIRST_PAINT")) {
    toolkit.setPaintObserver([](int lines) {
      if (lines <= 1) return;
      std::fputs("zendrile: first page painted\n", stderr);
      std::fflush(stderr);
      std::_Exit(0);
    });
  }
  zen::toolkit::Install(&toolkit);
  const int code = AfxWinMain(argc, argv);
  zen::toolkit::Install(nullptr);
  return code;
}
