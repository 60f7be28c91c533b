// The fixture of the Qt toolkit's tests: one QApplication on the offscreen platform and one
// QtToolkit installed for the whole run (GuiMain.cpp), the program's resources registered,
// and helpers to let Qt deliver what is pending.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <QApplication>
#include <QElapsedTimer>

#include "res/ZendrileResources.h"
#include "toolkit/qt/QtToolkit.h"

namespace zen::gui_test {

zen::qt::QtToolkit& Toolkit();

// Lets Qt and the framework's loop deliver everything pending.
inline void Settle() {
  for (int i = 0; i < 5; ++i) Toolkit().runLoop().processPending();
}

// Delivers events until done() holds or the time is up; returns done().
inline bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    Toolkit().runLoop().processPending();
  }
  return done();
}

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { zen::res::SetTable(ZendrileResources()); }
  void TearDown() override { Settle(); }
};

}  // namespace zen::gui_test
