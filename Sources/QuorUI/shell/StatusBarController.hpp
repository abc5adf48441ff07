#pragma once
#include <gtkmm.h>
#include <sigc++/sigc++.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorUI/shell/HotKey.hpp"
#include "QuorUI/shell/QuickPanelWindow.hpp"
#include "QuorUI/shell/StatusNotifierItem.hpp"
#include "QuorUI/shell/TrayMenu.hpp"

namespace quor {

// The application's place outside its windows: the tray icon with the number of running
// services, its menu, the quick panel it opens and the global key that opens it too. With a
// tray host the panel opens under the icon where it was clicked; without one (or before the
// first click) it opens as the floating panel at the top-right of the screen. Made once when
// the application starts and kept for its life. Main thread.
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
  };

  enum class Presentation { hidden, underTrayIcon, fallback };

  StatusBarController(Source source, bool shortcutEnabled);
  ~StatusBarController();

  // Opens the quick panel, or closes it when it is open; `eventTime` as for the panel.
  void togglePanel(unsigned eventTime = 0);
  // Registers (true) or releases (false) the global key; false only when registering failed.
  bool setShortcut(bool enabled);

  Presentation presentation() const;
  const std::unique_ptr<HotKey>& hotKey() const { return hotKey_; }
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
  std::optional<std::pair<int, int>> iconPosition_;
  Presentation shownAs_ = Presentation::hidden;
};

}  // namespace quor
