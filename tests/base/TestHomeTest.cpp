// The tests themselves: none of them may touch the real home of the user who runs them.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "framework/base/FileName.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

TEST(TestHome, EveryTestRunsInATemporaryHomeWithItsOwnXdgDirectories) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const std::string home = Env("HOME");
  ASSERT_FALSE(home.empty());
  EXPECT_NE(home, std::string(user->pw_dir));
  EXPECT_NE(home.find("zen-test-home."), std::string::npos) << home;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
    EXPECT_EQ(Env(name).rfind(home + "/", 0), 0u) << name << "=" << Env(name);
  }
  EXPECT_EQ(UserConfigDirectory(), Env("XDG_CONFIG_HOME"));
}

}  // namespace
