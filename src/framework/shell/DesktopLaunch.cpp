#include "framework/shell/DesktopLaunch.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "framework/shell/ExecLine.h"
#include "framework/shell/LaunchContext.h"

namespace zen::shell {
namespace {

struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

struct Free {
  void operator()(void* memory) const { g_free(memory); }
};
using OwnedText = std::unique_ptr<char, Free>;

// How long a launch over D-Bus is waited for: long enough to hear that there is no such
// service, short of a program that takes its time to start (it was asked; it is coming).
constexpr guint kBusReplyWaitMs = 2000;

// While the desktop's files are read: a file that is too large (or a device read as one) ends
// this process, not the machine's memory, and leaves no core file behind. The program started
// gets the limits the caller had. (Address-sanitized builds reserve far more memory than they
// use: their memory is limited by the sanitizer, see OpenerMain.cpp.)
class ReadingLimits {
 public:
  ReadingLimits() {
    Lower(RLIMIT_CORE, 0, m_core);
#if !defined(__SANITIZE_ADDRESS__)
    Lower(RLIMIT_DATA, 256u << 20, m_data);
#endif
  }
  ~ReadingLimits() {
    if (m_core) ::setrlimit(RLIMIT_CORE, &*m_core);
    if (m_data) ::setrlimit(RLIMIT_DATA, &*m_data);
  }
  ReadingLimits(const ReadingLimits&) = delete;
  ReadingLimits& operator=(const ReadingLimits&) = delete;

 private:
  static void Lower(int resource, rlim_t limit, std::optional<rlimit>& saved) {
    rlimit current{};
    if (::getrlimit(resource, &current) != 0) return;
    saved = current;
    if (current.rlim_cur == RLIM_INFINITY || current.rlim_cur > limit) current.rlim_cur = limit;
    ::setrlimit(resource, &current);
  }

  std::optional<rlimit> m_core;
  std::optional<rlimit> m_data;
};

bool RegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The launch, waited for until it is done or the wait is over.
class Launch {
 public:
  explicit Launch(GAppInfo* app) : m_app(app), m_loop(g_main_loop_new(nullptr, FALSE)) {}
  ~Launch() { g_main_loop_unref(m_loop); }
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  bool Run(const char* uri, GAppLaunchContext* context) {
    GList uris{const_cast<char*>(uri), nullptr, nullptr};
    g_app_info_launch_uris_async(m_app, &uris, context, nullptr, Done, this);
    m_timer = g_timeout_add(kBusReplyWaitMs, WaitOver, this);
    g_main_loop_run(m_loop);
    if (m_timer != 0) g_source_remove(m_timer);
    return m_result.value_or(true);
  }

 private:
  static void Done(GObject*, GAsyncResult* result, gpointer self) {
    auto* launch = static_cast<Launch*>(self);
    GError* error = nullptr;
    launch->m_result = g_app_info_launch_uris_finish(launch->m_app, result, &error) != FALSE;
    if (error) {
      std::fprintf(stderr, "zendrile-open: %s\n", error->message);
      g_error_free(error);
    }
    g_main_loop_quit(launch->m_loop);
  }
  static gboolean WaitOver(gpointer self) {
    auto* launch = static_cast<Launch*>(self);
    launch->m_timer = 0;
    g_main_loop_quit(launch->m_loop);
    return G_SOURCE_REMOVE;
  }

  GAppInfo* m_app;
  GMainLoop* m_loop;
  guint m_timer = 0;
  std::optional<bool> m_result;
};

// The program for the file, or why there is none.
struct Choice {
  OpenResult result = OpenResult::kStarted;
  Owned<GAppInfo> app;
};

Choice Choose(const std::string& path) {
  const ReadingLimits limits;
  // By the name alone, as the shell finds a file's program by its extension.
  const OwnedText name(g_path_get_basename(path.c_str()));
  gboolean uncertain = FALSE;
  const OwnedText type(g_content_type_guess(name.get(), nullptr, 0, &uncertain));
  if (!type || uncertain) return {OpenResult::kNoProgram, nullptr};
  Owned<GAppInfo> app(g_app_info_get_default_for_type(type.get(), FALSE));
  if (!app) return {OpenResult::kNoProgram, nullptr};
  // A hidden entry is one the user deleted: as if it were not there, though a list names it.
  if (G_IS_DESKTOP_APP_INFO(app.get()) && g_desktop_app_info_get_is_hidden(G_DESKTOP_APP_INFO(app.get()))) {
    return {OpenResult::kNoProgram, nullptr};
  }
  // An application activated over D-Bus may have no Exec line; one that has one is started
  // by it when there is no session bus.
  const char* exec = g_app_info_get_commandline(app.get());
  if (exec && !ExecLineKeepsFilesApart(exec)) return {OpenResult::kRefused, nullptr};
  return {OpenResult::kStarted, std::move(app)};
}

}  // namespace

OpenReport OpenInThisProcess(const OpenRequest& request) {
  if (!RegularFile(request.path)) return {OpenResult::kNoFile};
  const Choice choice = Choose(request.path);
  if (!choice.app) return {choice.result};

  GError* error = nullptr;
  const OwnedText uri(g_filename_to_uri(request.path.c_str(), nullptr, &error));
  if (!uri) {
    std::fprintf(stderr, "zendrile-open: %s\n", error->message);
    g_error_free(error);
    return {OpenResult::kFailed};
  }
  const Owned<GAppLaunchContext> context(NewLaunchContext(request.startupId));
  const bool started = Launch(choice.app.get()).Run(uri.get(), context.get());
  return {started ? OpenResult::kStarted : OpenResult::kFailed, StartupIdTaken(context.get())};
}

}  // namespace zen::shell
