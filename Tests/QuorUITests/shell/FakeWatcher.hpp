/*
 * Exports one D-Bus object whose method calls and property reads GLib hands to two static
 * functions, with the instance passed along as user data. Both work on one list: a registering
 * call appends to it, and a property read or items() gives it back. Calls are handled only while
 * the main loop runs, so iterate it before looking at the list.
 */
#pragma once
#include <string>
#include <vector>

#include "ShellTestSupport.hpp"

namespace quor::test {

// A tray host as small as the protocol allows: owns org.kde.StatusNotifierWatcher on a
// connection of its own, records the items that register and says a host is registered.
class FakeWatcher {
 public:
  FakeWatcher() {
    static const char* xml = R"xml(<node><interface name="org.kde.StatusNotifierWatcher">
      <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
      <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
      <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
      <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
      <property name="ProtocolVersion" type="i" access="read"/>
      <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
      <signal name="StatusNotifierHostRegistered"/>
    </interface></node>)xml";
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, nullptr);
    static const GDBusInterfaceVTable vtable{&FakeWatcher::onCall, &FakeWatcher::onProperty, nullptr, {}};
    // Exported before the name is requested, so a client that sees the name appear finds the
    // object there.
    objectID_ = g_dbus_connection_register_object(peer_.connection(), "/StatusNotifierWatcher", node->interfaces[0],
                                                  &vtable, this, nullptr, nullptr);
    ownerID_ = g_bus_own_name_on_connection(peer_.connection(), "org.kde.StatusNotifierWatcher",
                                            G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr, nullptr, nullptr);
  }
  // GLib holds a bare pointer to this object, so the export ends here, while peer_ and the list
  // still exist.
  ~FakeWatcher() {
    g_bus_unown_name(ownerID_);
    g_dbus_connection_unregister_object(peer_.connection(), objectID_);
  }

  const std::vector<std::string>& items() const { return items_; }
  BusPeer& peer() { return peer_; }

 private:
  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    if (std::string(method) == "RegisterStatusNotifierItem") {
      const char* service = nullptr;
      g_variant_get(parameters, "(&s)", &service);
      static_cast<FakeWatcher*>(self)->items_.push_back(service);
    }
    // Answers a host registration too, with the empty result both methods declare; with no reply
    // the caller would wait for its timeout.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
  static GVariant* onProperty(GDBusConnection*, const char*, const char*, const char*, const char* property,
                              GError**, gpointer self) {
    const std::string name = property;
    if (name == "IsStatusNotifierHostRegistered") return g_variant_new_boolean(TRUE);
    if (name == "ProtocolVersion") return g_variant_new_int32(0);
    GVariantBuilder builder;
    // Naming the type up front keeps an empty list valid, as there is then no element to infer it
    // from.
    g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
    for (const auto& item : static_cast<FakeWatcher*>(self)->items_) g_variant_builder_add(&builder, "s", item.c_str());
    return g_variant_builder_end(&builder);
  }

  BusPeer peer_;
  unsigned objectID_ = 0;
  unsigned ownerID_ = 0;
  std::vector<std::string> items_;
};

}  // namespace quor::test
