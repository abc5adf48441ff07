/*
 * Opens addresses through the desktop's default handler, and folders through a chain of
 * asynchronous D-Bus steps: create the proxy, call it, read the reply. A Glib error in either
 * callback falls back to launch, which reports its own failure on stderr, so callers get no
 * result.
 */
#include "QuorUI/browser/DesktopOpener.hpp"

#include <giomm.h>

#include <iostream>

namespace quor::DesktopOpener {
namespace {

void launch(const std::string& uri) {
  try {
    Gio::AppInfo::launch_default_for_uri(uri);
  } catch (const Glib::Error& error) {
    std::cerr << "Brantic: could not open " << uri << ": " << error.what() << '\n';
  }
}

}  // namespace

void open(const std::string& uri) { launch(uri); }

void reveal(const std::filesystem::path& folder) {
  // Needs an absolute path: the conversion throws for a relative one, here outside both try
  // blocks, so that error reaches the caller.
  const std::string uri = Glib::filename_to_uri(folder.string());
  Gio::DBus::Proxy::create_for_bus(
      Gio::DBus::BusType::SESSION, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1",
      [uri](const Glib::RefPtr<Gio::AsyncResult>& result) {
        // Without a file manager on the bus (or when it refuses), the folder opens as a location.
        try {
          auto proxy = Gio::DBus::Proxy::create_for_bus_finish(result);
          // The arguments form the D-Bus tuple (ass): an array of URIs, here with one entry, then
          // a string.
          const auto parameters = Glib::VariantContainerBase::create_tuple(
              {Glib::Variant<std::vector<Glib::ustring>>::create({uri}), Glib::Variant<Glib::ustring>::create("")});
          // The reply callback holds its own reference to the proxy, which keeps it alive until
          // the call is finished.
          proxy->call(
              "ShowItems",
              [proxy, uri](const Glib::RefPtr<Gio::AsyncResult>& reply) {
                try {
                  proxy->call_finish(reply);
                } catch (const Glib::Error&) {
                  launch(uri);
                }
              },
              parameters);
        } catch (const Glib::Error&) {
          launch(uri);
        }
      },
      {}, Gio::DBus::ProxyFlags::DO_NOT_LOAD_PROPERTIES | Gio::DBus::ProxyFlags::DO_NOT_CONNECT_SIGNALS);
}

}  // namespace quor::DesktopOpener
