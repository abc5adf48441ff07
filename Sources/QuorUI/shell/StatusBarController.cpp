/*
 * Connects the tray icon, its menu, the quick panel and the global key to the callbacks in
 * `Source`. Changes flow in through `follow`, which refreshes the icon's count and the menu; icon
 * clicks, the menu's panel line and the key flow out through `togglePanel`. The panel is made on
 * first use, and `shownAs_` remembers how it was last placed. Callbacks in `Source` are tested
 * before use, so an unset one is skipped.
 */
#include "QuorUI/shell/StatusBarController.hpp"

#include "QuorUI/settings/DesktopAbilities.hpp"
#include "QuorUI/shell/QuickPanelSections.hpp"

namespace quor {

// `source_` must stay declared before `menu_`: the menu asks for its lines while it is being
// constructed, and `menuLines` reads `source_`.
StatusBarController::StatusBarController(Source source, bool shortcutEnabled)
    : source_(std::move(source)),
      item_("Brantic", "brantic", TrayMenu::path, TrayIconImage::bundled("brantic")),
      menu_([this] { return menuLines(); }, [this](const TrayMenuItem& line) { choose(line); }),
      keyWay_(DesktopAbilities::isX11() ? QuickPanelReach::Key::grabbed : QuickPanelReach::Key::none) {
  item_.signalActivate().connect(sigc::mem_fun(*this, &StatusBarController::onIconClicked));
  if (source_.changed) source_.changed->connect(sigc::mem_fun(*this, &StatusBarController::follow));
  follow();
  // A key held by another program at launch is not reported here: the application asks again
  // through its model, which keeps the refusal for the settings to say.
  setShortcut(shortcutEnabled);
}

StatusBarController::~StatusBarController() = default;

void StatusBarController::follow() {
  // Zero gives an empty label, so no number stands beside the icon; three gives "3".
  const int count = source_.runningCount ? source_.runningCount() : 0;
  item_.setStatus(count > 0 ? std::to_string(count) : "", runningServicesLine(count));
  menu_.rebuild();
}

std::vector<TrayMenuItem> StatusBarController::menuLines() const {
  return TrayMenuContent::items(source_.pinnedLines ? source_.pinnedLines() : std::vector<PinnedEntry>{});
}

void StatusBarController::choose(const TrayMenuItem& line) {
  switch (line.kind) {
    case TrayMenuItem::Kind::toggleProject:
      if (source_.toggleProject) source_.toggleProject(line.projectID);
      break;
    case TrayMenuItem::Kind::quickPanel:
      togglePanel();
      break;
    case TrayMenuItem::Kind::quit:
      if (source_.quit) source_.quit();
      break;
    // The menu connects no click handler to these two kinds; the cases only complete the switch.
    case TrayMenuItem::Kind::hint:
    case TrayMenuItem::Kind::separator:
      break;
  }
}

QuickPanelWindow& StatusBarController::panel() {
  if (!panel_) {
    panel_ = std::make_unique<QuickPanelWindow>();
    if (source_.makePanelContent) panel_->set_child(*source_.makePanelContent());
    // Watching visibility resets the state however the window gets hidden, not just through
    // `togglePanel`. `track_object` ends the connection with the controller.
    panel_->property_visible().signal_changed().connect(
        sigc::track_object([this] { if (!panel_->get_visible()) shownAs_ = Presentation::hidden; }, *this));
  }
  return *panel_;
}

StatusBarController::Presentation StatusBarController::presentation() const {
  return panel_ && panel_->isShown() ? shownAs_ : Presentation::hidden;
}

void StatusBarController::onIconClicked(int x, int y) {
  // (0, 0) means the host gave no position, so the last real one is kept: after a click at (1800,
  // 12), a click at (0, 0) still opens the panel at (1800, 12).
  if (x != 0 || y != 0) iconPosition_ = std::make_pair(x, y);
  togglePanel();
}

void StatusBarController::togglePanel(unsigned eventTime) {
  auto& window = panel();
  // A panel that has just lost focus counts as open; otherwise the click that took its focus would
  // open it again.
  if (window.isShown() || window.justLostFocus()) {
    window.hidePanel();
    return;
  }
  const bool underIcon = item_.hostAvailable() && iconPosition_;
  window.showPanel(underIcon ? iconPosition_ : std::nullopt, eventTime);
  shownAs_ = underIcon ? Presentation::underTrayIcon : Presentation::fallback;
}

bool StatusBarController::setShortcut(bool enabled) {
  // Both holders are released whatever `keyWay_` says now, so a key taken the former way does not
  // stay held after the way changes.
  hotKey_.reset();
  portalKey_.reset();
  if (!enabled) return true;
  switch (keyWay_) {
    case QuickPanelReach::Key::grabbed: {
      auto key = std::make_unique<HotKey>(HotKey::quickPanelKeysym(), HotKey::quickPanelModifiers(),
                                          [this] { togglePanel(HotKey::lastPressTime()); });
      // The refused key is destroyed on return and `hotKey_` stays null.
      if (!key->isRegistered()) return false;
      hotKey_ = std::move(key);
      return true;
    }
    case QuickPanelReach::Key::portal:
      // The shortcut's words are what the desktop lists it by in its keyboard settings.
      portalKey_ = std::make_unique<PortalShortcut>(
          PortalShortcut::Shortcut{"quick-panel", "Open the Brantic quick panel", "CTRL+ALT+LOGO+l"},
          [this] { togglePanel(); },
          [this](bool kept) {
            if (kept) return;
            portalKey_.reset();
            if (source_.keyRefused) source_.keyRefused();
          });
      return true;
    case QuickPanelReach::Key::none:
      break;
  }
  return false;
}

}  // namespace quor
