// A stand-in viewer that the session bus starts on demand (D-Bus activation): it takes the
// bus name given, serves org.freedesktop.Application on the object path the name gives, and
// on Open writes the URIs it was given, then the startup id of the platform data
// ("startup=ID", or "startup=none"), into the record file, and ends.
// Usage: zen_bus_viewer BUS-NAME RECORD-FILE
#include <gio/gio.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr char kInterface[] =
    "<node><interface name='org.freedesktop.Application'>"
    "<method name='Activate'><arg type='a{sv}' direction='in'/></method>"
    "<method name='Open'><arg type='as' direction='in'/><arg type='a{sv}' direction='in'/></method>"
    "<method name='ActivateAction'><arg type='s' direction='in'/><arg type='av' direction='in'/>"
    "<arg type='a{sv}' direction='in'/></method>"
    "</interface></node>";

struct Viewer {
  std::string record;
  GMainLoop* loop = nullptr;
};

void Write(const Viewer& viewer, GVariant* uris, GVariant* platform) {
  std::string text;
  GVariantIter iter;
  const char* uri = nullptr;
  g_variant_iter_init(&iter, uris);
  while (g_variant_iter_next(&iter, "&s", &uri)) text += std::string(uri) + "\n";
  const char* id = nullptr;
  text += "startup=" + std::string(g_variant_lookup(platform, "desktop-startup-id", "&s", &id) ? id : "none") + "\n";
  const std::string part = viewer.record + ".part";
  std::ofstream(part) << text;
  std::rename(part.c_str(), viewer.record.c_str());
}

void Call(GDBusConnection* bus, const char*, const char*, const char*, const char* method, GVariant* parameters,
          GDBusMethodInvocation* invocation, gpointer data) {
  auto* viewer = static_cast<Viewer*>(data);
  if (g_strcmp0(method, "Open") == 0) {
    GVariant* uris = g_variant_get_child_value(parameters, 0);
    GVariant* platform = g_variant_get_child_value(parameters, 1);
    Write(*viewer, uris, platform);
    g_variant_unref(uris);
    g_variant_unref(platform);
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);
  g_dbus_connection_flush_sync(bus, nullptr, nullptr);
  g_main_loop_quit(viewer->loop);
}

std::string ObjectPath(const std::string& name) {
  std::string path = "/" + name;
  for (char& c : path) {
    if (c == '.') c = '/';
    if (c == '-') c = '_';
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Viewer viewer{argv[2], g_main_loop_new(nullptr, FALSE)};
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_STARTER, nullptr, &error);
  if (!bus) return 1;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  static const GDBusInterfaceVTable vtable{Call, nullptr, nullptr, {}};
  g_dbus_connection_register_object(bus, ObjectPath(argv[1]).c_str(), node->interfaces[0], &vtable, &viewer, nullptr,
                                    nullptr);
  g_bus_own_name_on_connection(bus, argv[1], G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr, nullptr, nullptr);
  // Not left running when nobody calls.
  g_timeout_add_seconds(30, [](gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); return G_SOURCE_REMOVE; }, viewer.loop);
  g_main_loop_run(viewer.loop);
  return 0;
}
