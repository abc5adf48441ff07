#pragma once
#include <functional>
#include <string_view>

namespace quor {

// One registration of a global key combination: a passive grab on the X11 root window (with
// the Caps Lock and Num Lock variants), watched from the main loop. Registration happens at
// construction and ends with the object. It fails when another program holds the combination,
// and always on Wayland, which has no global grabs. Each hot key takes the next number of the
// process (from 1); a press calls the action registered under that number, deferred to the
// main loop, so a press that arrives after the key was released does nothing. Main thread only.
class HotKey {
 public:
  using Action = std::function<void()>;

  // `keysym` and `modifiers` in X11 terms (XK_l, ControlMask | Mod1Mask | Mod4Mask).
  HotKey(unsigned long keysym, unsigned modifiers, Action action);
  ~HotKey();
  HotKey(const HotKey&) = delete;
  HotKey& operator=(const HotKey&) = delete;

  // The quick panel's combination, Ctrl+Alt+Super+L (texts name it through
  // AppModel::quickPanelShortcutLabel).
  static unsigned long quickPanelKeysym();
  static unsigned quickPanelModifiers();

  unsigned id() const { return id_; }
  bool isRegistered() const { return registered_; }

  // Whether a hot key with that number exists (its action is registered).
  static bool hasAction(unsigned id);
  // The X server time of the last press of any hot key (0 before the first): a window shown
  // for it is presented with this time, so the window manager gives it the focus.
  static unsigned lastPressTime();

 private:
  unsigned id_;
  unsigned keycode_ = 0;
  unsigned modifiers_;
  bool registered_ = false;
};

}  // namespace quor
