// Runs the Qt toolkit's tests inside one QApplication with the toolkit installed.
#include <gtest/gtest.h>

#include <QApplication>

#include "GuiFixture.h"
#include "framework/toolkit/Toolkit.h"

namespace zen::gui_test {
namespace {
zen::qt::QtToolkit* g_toolkit = nullptr;
}
zen::qt::QtToolkit& Toolkit() { return *g_toolkit; }
}  // namespace zen::gui_test

namespace {
QtMessageHandler g_defaultHandler = nullptr;
// The offscreen platform says so for every window raised or grabbing the keyboard.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_defaultHandler) g_defaultHandler(type, context, message);
}
}  // namespace

int main(int argc, char** argv) {
  g_defaultHandler = qInstallMessageHandler(quietHandler);
  // CTest sets the offscreen platform; listing the tests at build time needs it too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  int result = 0;
  {
    zen::qt::QtToolkit toolkit;
    zen::gui_test::g_toolkit = &toolkit;
    zen::toolkit::Install(&toolkit);
    result = RUN_ALL_TESTS();
    zen::toolkit::Install(nullptr);
    zen::gui_test::g_toolkit = nullptr;
  }
  return result;
}
