/*
 * Defines a GObject subclass of GAppLaunchContext whose overridden class functions answer GIO's
 * requests for the display and the startup id. The id and the mark that it was asked for are kept
 * as data on the context object, which is how NewLaunchContext, StartupId and StartupIdTaken work
 * together.
 */
#include "framework/shell/LaunchContext.h"

namespace zen::shell {
namespace {

constexpr char kStartupIdKey[] = "zendrile-startup-id";
constexpr char kTakenKey[] = "zendrile-startup-id-taken";

struct ZenLaunchContext {
  GAppLaunchContext parent;
};

struct ZenLaunchContextClass {
  GAppLaunchContextClass parent;
};

char* Display(GAppLaunchContext*, GAppInfo*, GList*) {
  const char* display = g_getenv("DISPLAY");
  return display ? g_strdup(display) : nullptr;
}

char* StartupId(GAppLaunchContext* context, GAppInfo*, GList*) {
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(context), kStartupIdKey));
  if (!id) return nullptr;
  g_object_set_data(G_OBJECT(context), kTakenKey, GINT_TO_POINTER(1));
  // The caller frees what it gets, so it is given a copy; the context's own goes with the context.
  return g_strdup(id);
}

void ClassInit(void* klass, void*) {
  auto* launch = static_cast<GAppLaunchContextClass*>(klass);
  launch->get_display = Display;
  launch->get_startup_notify_id = StartupId;
}

GType ContextType() {
  // A type name can be registered only once in a process, hence the static.
  static const GType type =
      g_type_register_static_simple(G_TYPE_APP_LAUNCH_CONTEXT, "ZenLaunchContext", sizeof(ZenLaunchContextClass),
                                    ClassInit, sizeof(ZenLaunchContext), nullptr, GTypeFlags{});
  return type;
}

}  // namespace

GAppLaunchContext* NewLaunchContext(const std::string& startupId) {
  auto* context = static_cast<GAppLaunchContext*>(g_object_new(ContextType(), nullptr));
  if (!startupId.empty()) g_object_set_data_full(G_OBJECT(context), kStartupIdKey, g_strdup(startupId.c_str()), g_free);
  return context;
}

bool StartupIdTaken(GAppLaunchContext* context) { return g_object_get_data(G_OBJECT(context), kTakenKey) != nullptr; }

}  // namespace zen::shell
