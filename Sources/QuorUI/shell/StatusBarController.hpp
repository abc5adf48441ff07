#pragma once
#include <gtkmm.h>
#include <sigc++/sigc++.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorUI/app/QuickPanelReach.hpp"
#include "QuorUI/shell/HotKey.hpp"
#include "QuorUI/shell/PortalShortcut.hpp"
#include "QuorUI/shell/QuickPanelWindow.hpp"
#include "QuorUI/shell/StatusNotifierItem.hpp"
#include "QuorUI/shell/TrayMenu.hpp"

namespace quor {

// The application's place outside its windows: the tray icon with the number of running
// services, its menu, the quick panel it opens and the global key that opens it too. With a
// tray host the panel opens under the icon where it was clicked; without one (or before the
// first click) it opens as the floating panel at the top-right of the screen (on X11: Wayland
// puts it where it puts a new window). The global key is grabbed where the display is X11, and
// kept by the desktop's portal where the application has found one offered (Wayland). Made once
// when the application starts and kept for its life. Main thread.
class StatusBarController : public sigc::trackable {
 public:
  // What the controller reads of the application and asks of it.
  struct Source {
    std::function<int()> runningCount;
    // Fires after anything the icon or the menu shows may have changed.
    sigc::signal<void()>* changed = nullptr;
    std::function<std::vector<PinnedEntry>()> pinnedLines;
    std::function<void(const std::string& projectID)> toggleProject;
    std::function<void()> quit;
    // The panel's content, made once (the panel owns it).
    std::function<Gtk::Widget*()> makePanelContent;
    // The desktop's portal did not keep the key that `setShortcut` asked it for: it answers
    // later than `setShortcut` returns.
    std::function<void()> keyRefused;
  };

  enum class Presentation { hidden, underTrayIcon, fallback };

  StatusBarController(Source source, bool shortcutEnabled);
  ~StatusBarController();

  // Opens the quick panel, or closes it when it is open; `eventTime` as for the panel.
  void togglePanel(unsigned eventTime = 0);
  // Registers (true) or releases (false) the global key; false only when registering failed or
  // no key can be held. Through the portal, true means asked: a refusal comes as `keyRefused`.
  bool setShortcut(bool enabled);
  // How the key is held from the next `setShortcut` on: grabbed (where the display is X11, the
  // default), through the portal, or not at all.
  void holdKeyBy(QuickPanelReach::Key way) { keyWay_ = way; }
  QuickPanelReach::Key keyWay() const { return keyWay_; }

  Presentation presentation() const;
  const std::unique_ptr<HotKey>& hotKey() const { return hotKey_; }
  const std::unique_ptr<PortalShortcut>& portalKey() const { return portalKey_; }
  StatusNotifierItem& item() { return item_; }
  TrayMenu& menu() { return menu_; }
  QuickPanelWindow& panel();

 private:
  void follow();
  void choose(const TrayMenuItem& line);
  void onIconClicked(int x, int y);
  std::vector<TrayMenuItem> menuLines() const;

  Source source_;
  StatusNotifierItem item_;
  TrayMenu menu_;
  std::unique_ptr<QuickPanelWindow> panel_;
  std::unique_ptr<HotKey> hotKey_;
  std::unique_ptr<PortalShortcut> portalKey_;
  QuickPanelReach::Key keyWay_;
  std::optional<std::pair<int, int>> iconPosition_;
  Presentation shownAs_ = Presentation::hidden;
};

}  // namespace quor
