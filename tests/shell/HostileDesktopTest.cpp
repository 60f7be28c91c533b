// Files that another user, or a mistake, may put where the desktop's files are read: a FIFO
// blocks whoever opens it, /dev/zero never ends, a sparse file is as large as it says. The
// desktop's own services (GIO) open such files as they come, so they are asked in a helper
// process with a time and a memory limit: the caller is never held longer than that limit, its
// own memory does not grow, and where GIO does not need the file the others still count.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <future>

#include "shell/PrivateDesktop.h"

namespace zen::test {
namespace {

using shell::OpenResult;

class HostileDesktopTest : public PrivateDesktop {
 protected:
  bool Fifo(const std::string& relative) const {
    fs::create_directories((root.path() / relative).parent_path());
    return ::mkfifo(Dir(relative).c_str(), 0600) == 0;
  }
  bool Link(const std::string& relative, const std::string& target) const {
    fs::create_directories((root.path() / relative).parent_path());
    std::error_code error;
    fs::create_symlink(target, root.path() / relative, error);
    return !error;
  }
  bool Sparse(const std::string& relative, std::uintmax_t size) const {
    App(fs::path(relative).filename().string(), "huge %f");
    std::error_code error;
    fs::resize_file(root.path() / relative, size, error);
    return !error;
  }
};

// The process's peak memory, in kilobytes.
long PeakKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(HostileDesktopTest, NoFileAmongTheDesktopsFilesHoldsTheCallerUpOrFillsItsMemory) {
  struct Case {
    const char* name;
    std::function<bool()> plant;  // false: could not be planted
    std::vector<std::string> fifos;
    std::string defaultId;  // the default named in the user's list
    OpenResult expected;
  };
  const Case cases[] = {
      // Not needed to find the default: left alone.
      {"a FIFO named as another desktop entry", [&] { return Fifo("home-data/applications/a-fifo.desktop"); },
       {"home-data/applications/a-fifo.desktop"}, "viewer.desktop", OpenResult::kStarted},
      {"a desktop entry that links to /dev/zero", [&] { return Link("home-data/applications/zero.desktop", "/dev/zero"); },
       {}, "viewer.desktop", OpenResult::kStarted},
      {"a desktop entry of 64 GB", [&] { return Sparse("home-data/applications/huge.desktop", 64ull << 30); }, {},
       "viewer.desktop", OpenResult::kStarted},
      // Read by the desktop: the request fails, in time, and nothing else happens.
      {"a FIFO as the default's desktop entry", [&] { return Fifo("home-data/applications/a-fifo.desktop"); },
       {"home-data/applications/a-fifo.desktop"}, "a-fifo.desktop", OpenResult::kFailed},
      {"a FIFO as the default-application list", [&] { return Fifo("home-config/mimeapps.list"); },
       {"home-config/mimeapps.list"}, "", OpenResult::kFailed},
      {"a FIFO as the MIME database's patterns", [&] { return Fifo("home-data/mime/globs2"); },
       {"home-data/mime/globs2"}, "viewer.desktop", OpenResult::kFailed},
      {"the MIME database's patterns linked to /dev/zero", [&] { return Link("home-data/mime/globs2", "/dev/zero"); },
       {}, "viewer.desktop", OpenResult::kFailed},
      {"the default's desktop entry linked to /dev/zero",
       [&] { return Link("home-data/applications/zero.desktop", "/dev/zero"); }, {}, "zero.desktop",
       OpenResult::kNoProgram},
      {"the default's desktop entry of 64 GB", [&] { return Sparse("home-data/applications/huge.desktop", 64ull << 30); },
       {}, "huge.desktop", OpenResult::kFailed},
  };
  const long peakBefore = PeakKilobytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App("viewer.desktop", Viewer("viewer") + " %f");
    if (!c.defaultId.empty()) Default(c.defaultId);
    ASSERT_TRUE(c.plant());
    auto result = std::async(std::launch::async, [&] { return Open(); });
    // Only a guard against waiting for ever: a reader stuck in a FIFO is let go by a writer.
    bool stuck = false;
    while (result.wait_for(4 * shell::kOpenTimeLimit) != std::future_status::ready) {
      stuck = true;
      for (const std::string& path : c.fifos) {
        const int fd = ::open(Dir(path).c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
      }
    }
    EXPECT_FALSE(stuck);
    EXPECT_EQ(result.get(), c.expected);
    EXPECT_EQ(WhoRan(), c.expected == OpenResult::kStarted ? std::vector<std::string>{"viewer"}
                                                           : std::vector<std::string>{});
    EXPECT_LT(PeakKilobytes() - peakBefore, 16 * 1024);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // the helper was reaped, killed or not
    fs::remove_all(root.path() / "home-data/applications");
    fs::remove_all(root.path() / "home-data/mime");
    fs::remove(root.path() / "home-config/mimeapps.list");
  }
}

}  // namespace
}  // namespace zen::test
