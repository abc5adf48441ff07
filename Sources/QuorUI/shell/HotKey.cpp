#include "QuorUI/shell/HotKey.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gdk/x11/gdkx.h>
#include <glibmm/main.h>

#include <array>
#include <map>
#include <set>

#include "QuorKit/MainThread.hpp"

namespace quor {
namespace {

unsigned nextID = 1;
unsigned lastPress = 0;
std::map<unsigned, HotKey::Action>& actions() {
  static std::map<unsigned, HotKey::Action> table;
  return table;
}

// A display connection of our own, so that grabs and their key events never pass through
// GDK's event handling. Opened on first use and kept for the process.
class GrabConnection : public sigc::trackable {
 public:
  static GrabConnection* shared() {
    static GrabConnection* connection = open();
    return connection;
  }

  // False when the server refused any of the variants (BadAccess: someone else holds it).
  bool grab(unsigned keycode, unsigned modifiers, unsigned id) {
    lastError_ = 0;
    const auto previous = XSetErrorHandler(&GrabConnection::recordError);
    for (unsigned extra : lockVariants())
      XGrabKey(display_, static_cast<int>(keycode), modifiers | extra, DefaultRootWindow(display_), False,
               GrabModeAsync, GrabModeAsync);
    XSync(display_, False);
    XSetErrorHandler(previous);
    if (lastError_ != 0) {
      ungrab(keycode, modifiers);
      return false;
    }
    owners_[{keycode, modifiers}] = id;
    return true;
  }

  void ungrab(unsigned keycode, unsigned modifiers) {
    const auto previous = XSetErrorHandler(&GrabConnection::recordError);
    for (unsigned extra : lockVariants())
      XUngrabKey(display_, static_cast<int>(keycode), modifiers | extra, DefaultRootWindow(display_));
    XSync(display_, False);
    XSetErrorHandler(previous);
    owners_.erase({keycode, modifiers});
  }

  unsigned keycode(unsigned long keysym) const { return XKeysymToKeycode(display_, keysym); }

 private:
  explicit GrabConnection(Display* display) : display_(display), numLock_(numLockMask(display)) {
    // Repeats then come as presses alone, not as a release and a press that look like a new one.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    Glib::signal_io().connect(sigc::track_object(
        [this](Glib::IOCondition) {
          pump();
          return true;
        },
        *this),
        ConnectionNumber(display_), Glib::IOCondition::IO_IN);
  }

  static GrabConnection* open() {
    // Wayland offers no global grabs; an X11 display beside it would only see X11 clients.
    if (GdkDisplay* gdk = gdk_display_get_default(); gdk && !GDK_IS_X11_DISPLAY(gdk)) return nullptr;
    Display* display = XOpenDisplay(nullptr);
    return display ? new GrabConnection(display) : nullptr;
  }

  static unsigned numLockMask(Display* display) {
    unsigned mask = 0;
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    for (int modifier = 0; modifier < 8; ++modifier)
      for (int k = 0; k < map->max_keypermod; ++k)
        if (numLock != 0 && map->modifiermap[modifier * map->max_keypermod + k] == numLock) mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask;
  }

  std::array<unsigned, 4> lockVariants() const {
    return {0u, unsigned(LockMask), numLock_, unsigned(LockMask) | numLock_};
  }

  void pump() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
      if (event.type == KeyRelease) held_.erase(event.xkey.keycode);
      // A key held past the repeat delay (or whose release a busy machine sent late) repeats
      // its press: the shortcut acts once per press of the hand.
      if (event.type != KeyPress || !held_.insert(event.xkey.keycode).second) continue;
      const unsigned modifiers = event.xkey.state & ~(unsigned(LockMask) | numLock_);
      const auto owner = owners_.find({event.xkey.keycode, modifiers});
      if (owner == owners_.end()) continue;
      lastPress = static_cast<unsigned>(event.xkey.time);
      MainThread::post([id = owner->second] {
        if (auto action = actions().find(id); action != actions().end()) action->second();
      });
    }
  }

  static int recordError(Display*, XErrorEvent* error) {
    lastError_ = error->error_code;
    return 0;
  }

  static inline int lastError_ = 0;
  Display* display_;
  unsigned numLock_;
  std::map<std::pair<unsigned, unsigned>, unsigned> owners_;
  std::set<unsigned> held_;
};

}  // namespace

unsigned long HotKey::quickPanelKeysym() { return XK_l; }
unsigned HotKey::quickPanelModifiers() { return ControlMask | Mod1Mask | Mod4Mask; }

HotKey::HotKey(unsigned long keysym, unsigned modifiers, Action action) : id_(nextID++), modifiers_(modifiers) {
  actions()[id_] = std::move(action);
  auto* connection = GrabConnection::shared();
  if (!connection) return;
  keycode_ = connection->keycode(keysym);
  registered_ = keycode_ != 0 && connection->grab(keycode_, modifiers_, id_);
}

HotKey::~HotKey() {
  if (registered_) GrabConnection::shared()->ungrab(keycode_, modifiers_);
  actions().erase(id_);
}

bool HotKey::hasAction(unsigned id) { return actions().contains(id); }

unsigned HotKey::lastPressTime() { return lastPress; }

}  // namespace quor
