// Registers the program's resources before each test, as the program does at start.
#pragma once

#include <gtest/gtest.h>

#include "framework/resource/Resources.h"
#include "res/ZendrileResources.h"

class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override { zen::res::SetTable(ZendrileResources()); }
};
