#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/settings/SettingsCard.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/window/MessageInPlace.hpp"

namespace quor {

// The general section: opening at login, the taskbar entry, the projects folder, the quick
// panel's global key, the first-launch walkthrough and the desktop widgets. Where the desktop
// cannot do what a switch asks (Wayland keeps every window in the taskbar) a line beside the
// switch says so; where no global key can be held at all, the quick panel's card shows no switch
// and names the command that opens the panel instead. Keeps no state; the login item is read
// again each time the section comes on screen.
class GeneralSection : public Gtk::Box {
 public:
  // `x11`: whether the session lets an application leave the taskbar. The quick panel's key
  // follows the model's `quickPanelReach`.
  GeneralSection(AppModel& model, bool x11);
  explicit GeneralSection(AppModel& model);

  // Points the settings at the folder and scans it; what the folder chooser calls.
  void useProjectsFolder(const std::filesystem::path& folder);
  // What the quick-panel switch does with a flip.
  void setShortcut(bool enabled);

  SwitchRow& launchSwitch() { return *launch_; }
  Gtk::Label& launchError() { return launchError_; }
  SwitchRow& taskbarSwitch() { return *taskbar_; }
  Gtk::Label* taskbarNote() { return taskbarNote_; }
  Gtk::Label& folderPath() { return folder_; }
  Pill& chooseFolderPill() { return *chooseFolder_; }
  SwitchRow& shortcutSwitch() { return *shortcut_; }
  Gtk::Label& shortcutNote() { return *shortcutNote_; }
  const SettingsCard& quickPanelCard() const { return tray_; }
  Gtk::Label& statusError() { return statusError_; }
  Pill& welcomePill() { return *welcome_; }
  Gtk::Label& widgetsLine() { return widgets_; }
  Pill& widgetsPill() { return *howTo_; }

 private:
  void buildStartup();
  void buildFolder();
  void buildTray();
  void buildWelcomeAndWidgets();
  void chooseFolder();
  void sync();
  void syncQuickPanelWords();
  static void showError(Gtk::Label& label, const std::optional<std::string>& text);

  AppModel& model_;
  const bool x11_;
  SettingsCard startup_{"Startup"};
  SettingsCard folderCard_{"Projects folder", "Brantic scans this folder, up to four levels deep."};
  // Its words follow the ways in the session has (`syncQuickPanelWords`).
  SettingsCard tray_{"Tray", ""};
  SettingsCard welcomeCard_{"Welcome"};
  SettingsCard widgetsCard_{"Widgets"};
  SwitchRow* launch_ = nullptr;
  Gtk::Label launchError_;
  SwitchRow* taskbar_ = nullptr;
  Gtk::Label* taskbarNote_ = nullptr;
  Gtk::Label folder_;
  Pill* chooseFolder_ = nullptr;
  SwitchRow* shortcut_ = nullptr;
  Gtk::Label* shortcutNote_ = nullptr;
  Gtk::Label statusError_;
  Pill* welcome_ = nullptr;
  Gtk::Label widgets_;
  Pill* howTo_ = nullptr;
  MessageInPlace messages_{*this, model_.statusMessage, [this] { sync(); }};
};

}  // namespace quor
