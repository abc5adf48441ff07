/*
 * Binds one global shortcut through the desktop's portal, in D-Bus requests chained by their
 * answers. The constructor asks for a session; `onResponse` passes the answer to
 * `onSessionCreated`, which listens for presses and asks for the binding, whose answer reaches
 * `onBound` and then `tell`. The steps share `responseSignal_` and `response_`, so one request is
 * awaited at a time. On destruction `cancellable_` stops the calls in flight, and `alive_`
 * silences what was already posted to the main loop.
 */
#include "QuorUI/shell/PortalShortcut.hpp"

#include <cstdio>
#include <utility>

#include "QuorKit/MainThread.hpp"

namespace quor {
namespace {

constexpr const char* portalName = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* shortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";

// A token of this process's own for each request and session: the portal makes the object
// paths of its answers from it.
std::string nextToken() {
  // One counter serves sessions and requests of all shortcuts, since they share the bus name in
  // their paths. The first shortcut takes "brantic1" for its session, "brantic2" for creating it
  // and "brantic3" for binding.
  static unsigned count = 0;
  return "brantic" + std::to_string(++count);
}

// Our unique name on the bus as the portal writes it in its object paths: ":1.42" is "1_42".
std::string senderPart(GDBusConnection* bus) {
  std::string name = g_dbus_connection_get_unique_name(bus);
  if (!name.empty() && name.front() == ':') name.erase(0, 1);
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

// For kind "request", the name ":1.42" and the token "brantic2" this gives
// "/org/freedesktop/portal/desktop/request/1_42/brantic2".
std::string objectPath(GDBusConnection* bus, const char* kind, const std::string& token) {
  return std::string(portalPath) + "/" + kind + "/" + senderPart(bus) + "/" + token;
}

// The portal's results hold the session as a string; some desktops give an object path.
std::string stringIn(GVariant* results, const char* key) {
  GVariant* value = g_variant_lookup_value(results, key, nullptr);
  if (!value) return {};
  std::string text;
  // A value of another type reads as empty, just like a missing key.
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) || g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH))
    text = g_variant_get_string(value, nullptr);
  g_variant_unref(value);
  return text;
}

// An error of a call that was not cancelled: the object that made the call is still there.
bool failedForReal(GError* error) {
  // Frees `error` in either case, so a caller that wants its message must copy it first.
  const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  g_error_free(error);
  return !cancelled;
}

}  // namespace

void PortalShortcut::probe(GCancellable* cancellable, std::function<void(bool)> answer) {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) {
    // Posted, so that `answer` runs after `probe` has returned here too.
    MainThread::post([answer = std::move(answer)] { answer(false); });
    return;
  }
  // The desktop offers the portal when it answers for its version; without a desktop that keeps
  // global keys, the portal has no such interface (or there is no portal at all).
  g_dbus_connection_call(
      bus, portalName, portalPath, "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", shortcutsInterface, "version"), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1,
      cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes over the copy made with `new` below, so it is freed even when the call was
        // cancelled and `answer` does not run.
        std::unique_ptr<std::function<void(bool)>> answer(static_cast<std::function<void(bool)>*>(data));
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (reply) {
          g_variant_unref(reply);
          (*answer)(true);
        } else if (failedForReal(error)) {
          (*answer)(false);
        }
      },
      new std::function<void(bool)>(std::move(answer)));
  // The pending call holds its own reference to the connection.
  g_object_unref(bus);
}

PortalShortcut::PortalShortcut(Shortcut shortcut, std::function<void()> action, std::function<void(bool)> kept)
    : shortcut_(std::move(shortcut)), action_(std::move(action)), kept_(std::move(kept)) {
  GError* error = nullptr;
  bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus_) {
    std::fprintf(stderr, "Global shortcut: no session bus: %s\n", error->message);
    g_error_free(error);
    // `tell` only posts, so `kept` hears of it after construction is over.
    tell(false);
    return;
  }
  cancellable_ = g_cancellable_new();
  const std::string sessionToken = nextToken();
  // Set before asking, so a destructor that runs before the answer already has a path to close.
  sessionPath_ = objectPath(bus_, "session", sessionToken);
  const std::string token = nextToken();
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "session_handle_token", g_variant_new_string(sessionToken.c_str()));
  request("CreateSession", g_variant_new("(a{sv})", &options), token, &PortalShortcut::onSessionCreated);
}

PortalShortcut::~PortalShortcut() {
  *alive_ = false;
  // Without a bus the constructor stopped early, and there is nothing to undo.
  if (!bus_) return;
  // Calls in flight now finish as cancelled, and their callback returns before it uses the pointer
  // to this object. The Close call below is given no cancellable, as this one would stop it too.
  g_cancellable_cancel(cancellable_);
  if (responseSignal_) g_dbus_connection_signal_unsubscribe(bus_, responseSignal_);
  if (activatedSignal_) g_dbus_connection_signal_unsubscribe(bus_, activatedSignal_);
  // The session holds the shortcut on the desktop's side until it is closed.
  g_dbus_connection_call(bus_, portalName, sessionPath_.c_str(), "org.freedesktop.portal.Session", "Close", nullptr,
                         nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
  g_object_unref(cancellable_);
  g_object_unref(bus_);
}

// `token` must be the `handle_token` inside `arguments`: the subscription matches the path built
// from it, and would not hear an answer sent from another.
void PortalShortcut::request(const char* method, GVariant* arguments, const std::string& token, Response response) {
  // Listening before asking: the answer may come before the call returns.
  if (responseSignal_) g_dbus_connection_signal_unsubscribe(bus_, responseSignal_);
  response_ = response;
  responseSignal_ = g_dbus_connection_signal_subscribe(bus_, portalName, "org.freedesktop.portal.Request", "Response",
                                                       objectPath(bus_, "request", token).c_str(), nullptr,
                                                       G_DBUS_SIGNAL_FLAGS_NONE, &PortalShortcut::onResponse, this,
                                                       nullptr);
  g_dbus_connection_call(
      bus_, portalName, portalPath, shortcutsInterface, method, arguments, G_VARIANT_TYPE("(o)"),
      G_DBUS_CALL_FLAGS_NONE, -1, cancellable_,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (reply) {
          // A reply only means that the request was taken; the outcome comes with the Response
          // signal.
          g_variant_unref(reply);
          return;
        }
        // Copied now, because `failedForReal` frees the error.
        const std::string message = error->message;
        if (!failedForReal(error)) return;
        std::fprintf(stderr, "Global shortcut: the desktop's portal refused: %s\n", message.c_str());
        // `data` is used only once cancellation is ruled out, as after it the shortcut may be
        // gone.
        static_cast<PortalShortcut*>(data)->tell(false);
      },
      this);
}

void PortalShortcut::onResponse(GDBusConnection*, const char*, const char*, const char*, const char*,
                                GVariant* parameters, gpointer self) {
  auto* shortcut = static_cast<PortalShortcut*>(self);
  // `g_variant_get` needs a value that fits its format, so a signal of another shape is dropped
  // first.
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
  unsigned code = 2;
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &code, &results);
  // Both fields are cleared before the handler runs, because `onSessionCreated` calls `request`,
  // which fills them again. Clearing them afterwards would drop the subscription for the binding's
  // answer.
  g_dbus_connection_signal_unsubscribe(shortcut->bus_, std::exchange(shortcut->responseSignal_, 0));
  if (auto response = std::exchange(shortcut->response_, nullptr)) (shortcut->*response)(code, results);
  // The "@" in the format handed out a reference of our own.
  g_variant_unref(results);
}

void PortalShortcut::onSessionCreated(unsigned code, GVariant* results) {
  // 0: done; 1: the user said no; 2: anything else.
  if (code != 0) return tell(false);
  // A path named by the portal replaces the computed one, as presses are compared with it and the
  // destructor closes it; without one the computed path stays.
  if (const auto given = stringIn(results, "session_handle"); !given.empty()) sessionPath_ = given;
  // Before the binding is asked for, so that a press right after it is not missed.
  listenForPresses();
  GVariantBuilder shortcuts;
  g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&properties, "{sv}", "description", g_variant_new_string(shortcut_.description.c_str()));
  g_variant_builder_add(&properties, "{sv}", "preferred_trigger",
                        g_variant_new_string(shortcut_.preferredTrigger.c_str()));
  g_variant_builder_add(&shortcuts, "(s@a{sv})", shortcut_.id.c_str(), g_variant_builder_end(&properties));
  const std::string token = nextToken();
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  // `g_variant_new` ends both builders it is given, so they need no clearing.
  request("BindShortcuts", g_variant_new("(oa(sa{sv})sa{sv})", sessionPath_.c_str(), &shortcuts, "", &options), token,
          &PortalShortcut::onBound);
}

// Any code but 0 counts as not kept, the user's refusal included.
void PortalShortcut::onBound(unsigned code, GVariant*) { tell(code == 0); }

void PortalShortcut::listenForPresses() {
  // The session is the signal's first argument, an object path, which a match on a string
  // argument passes by: the handler looks at it.
  activatedSignal_ = g_dbus_connection_signal_subscribe(bus_, portalName, shortcutsInterface, "Activated", portalPath,
                                                        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &PortalShortcut::onActivated,
                                                        this, nullptr);
}

void PortalShortcut::onActivated(GDBusConnection*, const char*, const char*, const char*, const char*,
                                 GVariant* parameters, gpointer self) {
  auto* shortcut = static_cast<PortalShortcut*>(self);
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(osta{sv})"))) return;
  const char* session = nullptr;
  const char* id = nullptr;
  guint64 timestamp = 0;
  GVariant* options = nullptr;
  // With "&" the two strings stay inside `parameters` and must not outlive this call; `options` is
  // a reference to release.
  g_variant_get(parameters, "(&o&st@a{sv})", &session, &id, &timestamp, &options);
  g_variant_unref(options);
  // Each PortalShortcut of the process subscribes to the same signal on one connection, so presses
  // meant for another session arrive here too.
  if (shortcut->sessionPath_ != session || shortcut->shortcut_.id != id) return;
  // The action is copied and `alive_` held weakly, so a press still queued when the shortcut is
  // destroyed does nothing.
  MainThread::post([alive = std::weak_ptr<bool>(shortcut->alive_), action = shortcut->action_] {
    if (auto living = alive.lock(); living && *living) action();
  });
}

void PortalShortcut::tell(bool kept) {
  // The first outcome stands: a failed call and an answer may both lead here, and `kept` must hear
  // only one.
  if (told_) return;
  told_ = true;
  // From the loop: whoever hears it may drop this shortcut.
  MainThread::post([alive = std::weak_ptr<bool>(alive_), told = kept_, kept] {
    // An empty `kept` is allowed, and is simply not called.
    if (auto living = alive.lock(); living && *living && told) told(kept);
  });
}

}  // namespace quor
