/*
 * Posts desktop notifications through the default Gio application, after finding out over the
 * session bus what will receive them. The bus helpers block, so the coroutines run them through
 * `onWorker` and await the answer before going on. A GLib error on the bus becomes a plain false,
 * so a missing bus reads as no server and no markup.
 */
#include "QuorUI/app/SystemNotifier.hpp"

#include <giomm.h>

#include "QuorKit/Async.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorKit/Uuid.hpp"
#include "QuorUI/app/NotificationText.hpp"
#include "QuorUI/app/ProjectTarget.hpp"

namespace quor {
namespace {

Glib::ustring detailedActionName(std::string_view name) { return "app." + Glib::ustring(std::string(name)); }

Glib::VariantBase stringTarget(const std::string& text) { return Glib::Variant<Glib::ustring>::create(text); }

// GIO hands notifications to GNOME's own service when it runs (plain text there), else to the
// freedesktop server, which may read the body as markup. Blocking.
bool serverReadsBodyMarkup() {
  if (SystemNotifier::sessionBusHasOwner("org.gtk.Notifications")) return false;
  try {
    auto bus = Gio::DBus::Connection::get_sync(Gio::DBus::BusType::SESSION);
    auto reply = bus->call_sync("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "GetCapabilities",
                                {}, std::string(SystemNotifier::busName));
    // The reply is a tuple whose only member is the list of capability strings, hence child 0
    // below.
    Glib::Variant<std::vector<Glib::ustring>> capabilities;
    reply.get_child(capabilities, 0);
    for (const auto& capability : capabilities.get())
      if (capability == "body-markup") return true;
  } catch (const Glib::Error&) {
  }
  return false;
}

}  // namespace

bool SystemNotifier::sessionBusHasOwner(std::string_view name) {
  try {
    auto bus = Gio::DBus::Connection::get_sync(Gio::DBus::BusType::SESSION);
    // A D-Bus call takes its arguments as a tuple, even when there is just one.
    auto arguments = Glib::VariantContainerBase::create_tuple(stringTarget(std::string(name)));
    auto reply = bus->call_sync("/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner", arguments,
                                "org.freedesktop.DBus");
    Glib::Variant<bool> owned;
    reply.get_child(owned, 0);
    return owned.get();
  } catch (const Glib::Error&) {
    return false;
  }
}

Task<NotificationAuthorization> SystemNotifier::authorizationStatus() {
  // The bus is asked anew on each call and nothing is cached, so a server that starts later is
  // noticed. No owner gives `notDetermined`, not a refusal.
  auto probe = onWorker([] { return sessionBusHasOwner(busName); });
  bool served = co_await probe;
  co_return served ? NotificationAuthorization::authorized : NotificationAuthorization::notDetermined;
}

// No prompt is shown: the result is only whether a server owns the name right now.
Task<bool> SystemNotifier::requestAuthorization() {
  auto status = authorizationStatus();
  co_return (co_await status) == NotificationAuthorization::authorized;
}

Task<void> SystemNotifier::post(NotificationRequest request) {
  if (!Gio::Application::get_default()) co_return;
  auto asked = onWorker(serverReadsBodyMarkup);
  const bool markup = co_await asked;
  // Fetched again after the await, since the application may have gone while the worker was
  // asking. The check at the top only spares the bus calls when there is none to begin with.
  auto application = Gio::Application::get_default();
  if (!application) co_return;
  auto notification = Gio::Notification::create(oneLine(request.title));
  notification->set_body(NotificationText::body(request.body, markup));
  if (request.projectID)
    notification->set_default_action_variant(detailedActionName(openProjectAction), ProjectTarget::of(*request.projectID));
  if (request.openURL)
    notification->add_button_variant("Open in browser", detailedActionName(openBrowserAction), stringTarget(*request.openURL));
  // GIO replaces a notification sent earlier under the same id, so a fresh one keeps posts from
  // overwriting each other.
  application->send_notification(Uuid::random(), notification);
  co_return;
}

}  // namespace quor
