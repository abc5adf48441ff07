#pragma once
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

namespace quor {

// One global shortcut that the desktop keeps for Brantic through its portal
// (org.freedesktop.portal.GlobalShortcuts), where Wayland lets no application grab a key: a
// session of the portal's with the one shortcut bound in it. The desktop decides the key: it may
// take the preferred one, ask the user to confirm it or choose another, or refuse. Binding starts
// at construction; the session ends with the object. `kept` is told once whether the desktop
// kept the shortcut; each press runs `action`, deferred to the main loop. Main thread.
class PortalShortcut {
 public:
  struct Shortcut {
    std::string id;
    std::string description;
    // In the form of the freedesktop shortcuts specification ("CTRL+ALT+LOGO+l").
    std::string preferredTrigger;
  };

  PortalShortcut(Shortcut shortcut, std::function<void()> action, std::function<void(bool kept)> kept);
  ~PortalShortcut();
  PortalShortcut(const PortalShortcut&) = delete;
  PortalShortcut& operator=(const PortalShortcut&) = delete;

  // Asks whether the session's desktop offers the portal; `answer` runs once, on the main loop
  // (false on any failure), unless `cancellable` is cancelled first.
  static void probe(GCancellable* cancellable, std::function<void(bool offered)> answer);

 private:
  using Response = void (PortalShortcut::*)(unsigned code, GVariant* results);

  // Calls a method of the portal that answers through a request object, whose Response then
  // goes to `response`.
  void request(const char* method, GVariant* arguments, const std::string& token, Response response);
  void onSessionCreated(unsigned code, GVariant* results);
  void onBound(unsigned code, GVariant* results);
  void listenForPresses();
  void tell(bool kept);
  static void onResponse(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                         gpointer self);
  static void onActivated(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                          gpointer self);

  Shortcut shortcut_;
  std::function<void()> action_;
  std::function<void(bool)> kept_;
  GDBusConnection* bus_ = nullptr;
  GCancellable* cancellable_ = nullptr;
  // The path the portal gives the session: known before it answers, as it is made of our name
  // on the bus and the token we give.
  std::string sessionPath_;
  unsigned responseSignal_ = 0;
  Response response_ = nullptr;
  unsigned activatedSignal_ = 0;
  bool told_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quor
