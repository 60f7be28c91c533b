// zendrile-open [--startup-id=ID] -- FILE
// Opens FILE with the program the desktop associates with its type and reports on descriptor 3
// (on standard output when run by hand) how that went, as one word and a line feed (started,
// no-file, no-program, refused or failed), then "startup-id-taken" when the program was given
// the startup id. Zendrile runs it for every request (see framework/shell/Opener.h); its exit
// status is 0 when the program was started.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "framework/shell/DesktopLaunch.h"

#if defined(__SANITIZE_ADDRESS__)
// Address-sanitized builds cannot limit the memory by rlimit (the sanitizer reserves far
// more than it uses): the sanitizer ends the process instead once it holds 512 MB.
extern "C" const char* __asan_default_options() { return "hard_rss_limit_mb=512"; }
#endif

namespace {

constexpr int kReportFd = 3;

// The caller's report pipe, kept from the program started; standard output without one.
int ReportDescriptor() {
  const int flags = ::fcntl(kReportFd, F_GETFD);
  if (flags < 0) return STDOUT_FILENO;
  ::fcntl(kReportFd, F_SETFD, flags | FD_CLOEXEC);
  return kReportFd;
}

}  // namespace

int main(int argc, char** argv) {
  const int report = ReportDescriptor();
  zen::shell::OpenRequest request;
  bool files = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!files && arg == "--") {
      files = true;
    } else if (!files && arg.starts_with("--startup-id=")) {
      request.startupId = arg.substr(std::strlen("--startup-id="));
    } else if (files && request.path.empty()) {
      request.path = arg;
    } else {
      static constexpr char kUsage[] = "usage: zendrile-open [--startup-id=ID] -- FILE\n";
      [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kUsage, sizeof kUsage - 1);
      return 2;
    }
  }
  const zen::shell::OpenReport result = zen::shell::OpenInThisProcess(request);
  const std::string text = zen::shell::ReportText(result);
  [[maybe_unused]] const ssize_t n = ::write(report, text.data(), text.size());
  return result.result == zen::shell::OpenResult::kStarted ? 0 : 1;
}
