#pragma once
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <string>

#include "QuorKit/MainThread.hpp"
#include "QuorUITests/GtkTestInit.hpp"

namespace quor::test {

inline bool within(const std::function<bool()>& done, int timeoutMs = 10000) {
  return MainThread::iterateUntil(done, timeoutMs);
}

// A second connection to the session bus, so that the test talks to the application's objects
// as another program would. Calls are asynchronous with the main loop turning, since the
// application answers from that same loop.
class BusPeer {
 public:
  BusPeer() {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
  }
  ~BusPeer() {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  BusPeer(const BusPeer&) = delete;
  BusPeer& operator=(const BusPeer&) = delete;

  GDBusConnection* connection() const { return connection_; }

  // The reply (owned by the caller), or null on error or after 10 s.
  GVariant* call(const std::string& name, const std::string& path, const std::string& interface,
                 const std::string& method, GVariant* parameters) {
    struct Pending {
      bool done = false;
      GVariant* reply = nullptr;
    } pending;
    g_dbus_connection_call(
        connection_, name.c_str(), path.c_str(), interface.c_str(), method.c_str(), parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 10000, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* p = static_cast<Pending*>(data);
          p->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
          p->done = true;
        },
        &pending);
    within([&] { return pending.done; }, 12000);
    return pending.reply;
  }

  // A property of an object, unboxed (owned by the caller), or null.
  GVariant* property(const std::string& name, const std::string& path, const std::string& interface,
                     const std::string& property) {
    GVariant* reply = call(name, path, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", interface.c_str(), property.c_str()));
    if (!reply) return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
  }

  std::string stringProperty(const std::string& name, const std::string& path, const std::string& interface,
                             const std::string& property) {
    GVariant* value = this->property(name, path, interface, property);
    if (!value) return "<none>";
    std::string text = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ? g_variant_get_string(value, nullptr) : "";
    g_variant_unref(value);
    return text;
  }

 private:
  GDBusConnection* connection_ = nullptr;
};

}  // namespace quor::test
