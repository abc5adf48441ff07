/*
 * Publishes the tray icon as a D-Bus object and keeps track of whether a tray host is there to
 * show it. The constructor exports the object, asks for a bus name and watches for the watcher
 * service; each time that service appears, the item registers itself and asks whether a host is
 * present. Hosts read the fields through `property`, and `setStatus` updates them and then signals
 * the change. Calls to the watcher are asynchronous and share one cancellable, which the
 * destructor uses to keep late replies away from the destroyed item. Without a session bus the
 * object stays inert and reports no host.
 */
#include "QuorUI/shell/StatusNotifierItem.hpp"

#include <unistd.h>

#include <cstdio>

namespace quor {
namespace {

// GDBus answers only for what is declared here and checks incoming arguments against it. A new
// property needs a line here and a branch in `property`.
constexpr const char* introspection = R"xml(<node>
 <interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconThemePath" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <property name="XAyatanaLabel" type="s" access="read"/>
  <property name="XAyatanaLabelGuide" type="s" access="read"/>
  <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
  <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg name="status" type="s"/></signal>
  <signal name="XAyatanaNewLabel"><arg name="label" type="s"/><arg name="guide" type="s"/></signal>
 </interface>
</node>)xml";

// Parsed on the first call and never released, so the returned pointer stays valid for the life of
// the process.
GDBusInterfaceInfo* interfaceInfo() {
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
  return node->interfaces[0];
}

// The element type is given because an empty array has no child to infer it from. The result is
// floating.
GVariant* noPixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// The counter keeps items of one process apart: the second one in process 4242 is
// "org.kde.StatusNotifierItem-4242-2".
std::string uniqueBusName() {
  static int count = 0;
  return "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(std::string title, std::string iconName, std::string menuPath,
                                       TrayIconImage image)
    : title_(std::move(title)),
      iconName_(std::move(iconName)),
      image_(std::move(image)),
      menuPath_(std::move(menuPath)),
      busName_(uniqueBusName()) {
  GError* error = nullptr;
  bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  // `bus_` stays null from here on; `emit` and the destructor test it, and no watch is set up that
  // could lead to the other calls.
  if (!bus_) {
    std::fprintf(stderr, "Tray icon: no session bus: %s\n", error->message);
    g_error_free(error);
    return;
  }
  cancellable_ = g_cancellable_new();
  static const GDBusInterfaceVTable vtable{&StatusNotifierItem::onMethodCall, &StatusNotifierItem::onGetProperty,
                                           nullptr, {}};
  // The object is exported before the name is requested and before the watcher hears of it, so a
  // host that looks it up finds its properties. The vtable has no setter because the properties
  // are declared read-only.
  objectID_ = g_dbus_connection_register_object(bus_, objectPath, interfaceInfo(), &vtable, this, nullptr, nullptr);
  ownerID_ = g_bus_own_name_on_connection(bus_, busName_.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr,
                                          nullptr, nullptr);
  // No member name is given, so every signal of the watcher arrives and `onWatcherSignal` picks
  // out the ones about hosts.
  hostSignalID_ = g_dbus_connection_signal_subscribe(bus_, watcherName, watcherName, nullptr, "/StatusNotifierWatcher",
                                                     nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                     &StatusNotifierItem::onWatcherSignal, this, nullptr);
  // GDBus reports the initial state too, so a watcher that is already running leads to the first
  // registration through the same callback as a later restart.
  watchID_ = g_bus_watch_name_on_connection(bus_, watcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                            &StatusNotifierItem::onWatcherAppeared,
                                            &StatusNotifierItem::onWatcherVanished, this, nullptr);
}

StatusNotifierItem::~StatusNotifierItem() {
  if (!bus_) return;
  // Cancelled calls still complete later, when this object is gone; their callbacks recognise the
  // cancellation and leave `self` alone.
  g_cancellable_cancel(cancellable_);
  g_bus_unwatch_name(watchID_);
  g_dbus_connection_signal_unsubscribe(bus_, hostSignalID_);
  g_bus_unown_name(ownerID_);
  g_dbus_connection_unregister_object(bus_, objectID_);
  g_object_unref(cancellable_);
  g_object_unref(bus_);
}

void StatusNotifierItem::setStatus(const std::string& label, const std::string& description) {
  // `setStatus` may be called with unchanged values, and then nothing goes over the bus.
  if (label == label_ && description == description_) return;
  const bool labelChanged = label != label_;
  // The fields are stored before the signals go out, since a host answers NewToolTip by reading
  // the properties again.
  label_ = label;
  description_ = description;
  emit("NewToolTip");
  // This signal carries the new label itself, with an empty guide. Going from "2" to "3" sends
  // both signals; a change of description alone sends only the tooltip one.
  if (labelChanged) emit("XAyatanaNewLabel", g_variant_new("(ss)", label_.c_str(), ""));
}

void StatusNotifierItem::emit(const char* signal, GVariant* parameters) {
  if (!bus_) return;
  // The null destination makes this a broadcast to every listener. Floating `parameters` are
  // consumed by the call.
  g_dbus_connection_emit_signal(bus_, nullptr, objectPath, interfaceName, signal, parameters, nullptr);
}

// Returns a floating value that GDBus takes over. The names handled here are the same as those in
// the introspection text, so the null at the end is not reached for a declared property.
GVariant* StatusNotifierItem::property(const std::string& name) const {
  if (name == "Category") return g_variant_new_string("ApplicationStatus");
  if (name == "Id") return g_variant_new_string("brantic");
  if (name == "Title") return g_variant_new_string(title_.c_str());
  if (name == "Status") return g_variant_new_string("Active");
  if (name == "IconName") return g_variant_new_string(iconName_.c_str());
  if (name == "IconThemePath") return g_variant_new_string(image_.themePath.c_str());
  if (name == "IconPixmap") return image_.pixmapVariant();
  // The fields are icon name, pixmaps, title and text; "@" inserts the ready-made empty array as
  // it is.
  if (name == "ToolTip")
    return g_variant_new("(s@a(iiay)ss)", iconName_.c_str(), noPixmaps(), title_.c_str(), description_.c_str());
  // False tells the host that a primary click should call Activate instead of opening the menu.
  if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (name == "Menu") return g_variant_new_object_path(menuPath_.c_str());
  if (name == "XAyatanaLabel") return g_variant_new_string(label_.c_str());
  if (name == "XAyatanaLabelGuide") return g_variant_new_string("");
  return nullptr;
}

void StatusNotifierItem::onMethodCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  // A click from the host; the context menu and scrolling are the host's own business.
  const bool click = std::string_view(method) == "Activate" || std::string_view(method) == "SecondaryActivate";
  int x = 0, y = 0;
  // Only the click methods are unpacked: Scroll carries an integer and a string, which "(ii)"
  // would not fit.
  if (click) g_variant_get(parameters, "(ii)", &x, &y);
  // The reply goes out before the handlers run, so the host does not wait while they open a
  // window. Ignored methods get an empty reply as well.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  if (click) static_cast<StatusNotifierItem*>(self)->activate_.emit(x, y);
}

GVariant* StatusNotifierItem::onGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                            const char* property, GError**, gpointer self) {
  return static_cast<StatusNotifierItem*>(self)->property(property);
}

void StatusNotifierItem::onWatcherAppeared(GDBusConnection*, const char*, const char*, gpointer self) {
  auto* item = static_cast<StatusNotifierItem*>(self);
  // Runs at every appearance, because a restarted watcher knows nothing of earlier registrations.
  // Neither call waits for the other's reply.
  item->registerWithWatcher();
  item->readHostRegistered();
}

void StatusNotifierItem::onWatcherVanished(GDBusConnection*, const char*, gpointer self) {
  static_cast<StatusNotifierItem*>(self)->setHostAvailable(false);
}

void StatusNotifierItem::onWatcherSignal(GDBusConnection*, const char*, const char*, const char*, const char* signal,
                                         GVariant*, gpointer self) {
  // The signal is only a prompt to ask again: when one host leaves, another may still be
  // registered, so availability is not derived from the signal's name.
  const std::string_view name = signal;
  if (name == "StatusNotifierHostRegistered" || name == "StatusNotifierHostUnregistered")
    static_cast<StatusNotifierItem*>(self)->readHostRegistered();
}

// The callback gets no pointer to the item, so it can run after the item is destroyed. A cancelled
// call is expected then and is not printed.
void StatusNotifierItem::registerWithWatcher() {
  g_dbus_connection_call(
      bus_, watcherName, "/StatusNotifierWatcher", watcherName, "RegisterStatusNotifierItem",
      g_variant_new("(s)", busName_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, cancellable_,
      [](GObject* source, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        if (GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error)) {
          g_variant_unref(reply);
        } else {
          if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
            std::fprintf(stderr, "Tray icon: the tray refused the icon: %s\n", error->message);
          g_error_free(error);
        }
      },
      nullptr);
}

// A reply of another type than "(v)" comes back as an error, so the unpacking below can rely on
// its shape.
void StatusNotifierItem::readHostRegistered() {
  g_dbus_connection_call(
      bus_, watcherName, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", watcherName, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NONE, -1, cancellable_,
      [](GObject* source, GAsyncResult* result, gpointer self) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (!reply) {
          // Cancellation means the item is being destroyed, so `self` must not be touched. Any
          // other failure counts as having no host.
          const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
          g_error_free(error);
          if (!cancelled) static_cast<StatusNotifierItem*>(self)->setHostAvailable(false);
          return;
        }
        GVariant* value = nullptr;
        g_variant_get(reply, "(v)", &value);
        // The type is tested first because the variant may hold anything, and
        // `g_variant_get_boolean` accepts only a boolean.
        const bool registered = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
        g_variant_unref(value);
        g_variant_unref(reply);
        static_cast<StatusNotifierItem*>(self)->setHostAvailable(registered);
      },
      this);
}

void StatusNotifierItem::setHostAvailable(bool available) {
  // Repeated answers are dropped, so listeners hear only of real changes, and they find the new
  // value already stored.
  if (available == hostAvailable_) return;
  hostAvailable_ = available;
  hostChanged_.emit();
}

}  // namespace quor
