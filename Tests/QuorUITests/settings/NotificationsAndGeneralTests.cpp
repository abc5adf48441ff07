// The notifications and general sections: the permission round trip, the desktop's settings
// program, the autostart entry, the taskbar, the hot key, the projects folder.
#include <gtest/gtest.h>

#include "QuorCore/settings/XdgAutostartLoginItem.hpp"
#include "QuorUI/settings/GeneralSection.hpp"
#include "QuorUI/settings/NotificationsSection.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"
#include "QuorUITests/settings/SettingsTestSupport.hpp"

namespace quor::test {
namespace {

class NotificationsAndGeneralTest : public SettingsFixture {
 protected:
  // Flips a switch as a click does.
  static void flip(SwitchRow& row) { row.control().set_active(!row.control().get_active()); }
};

TEST_F(NotificationsAndGeneralTest, TheMasterSwitchTurnsOnOnlyOnceTheDesktopSaysYes) {
  // Undetermined is the state in which turning the switch on has to ask the desktop first; the
  // events card stays dimmed and insensitive until the answer.
  notifier->status = NotificationAuthorization::notDetermined;
  auto& section = show<NotificationsSection>(std::nullopt);
  EXPECT_FALSE(section.eventsCard().get_sensitive());
  EXPECT_NEAR(section.eventsCard().get_opacity(), 0.5, 0.01);
  flip(section.masterSwitch());
  // The switch shows the saved setting, which the answer decides.
  EXPECT_TRUE(waitFor([&] { return written().notificationsEnabled; }));
  // One flip asks exactly once, though the switch is set again when the answer arrives.
  EXPECT_EQ(notifier->requests, 1);
  EXPECT_TRUE(section.masterSwitch().control().get_active());
  EXPECT_TRUE(section.eventsCard().get_sensitive());
  EXPECT_NEAR(section.eventsCard().get_opacity(), 1.0, 0.01);

  // Off saves only the master flag.
  flip(*section.eventSwitches()[1]);
  // The second event switch is the crash one. Its flag stays false through the master switch going
  // off below, and the ready flag stays true, so the user's choices survive.
  EXPECT_FALSE(written().notifyCrash);
  flip(section.masterSwitch());
  EXPECT_TRUE(waitFor([&] { return !written().notificationsEnabled; }));
  EXPECT_FALSE(written().notifyCrash);
  EXPECT_TRUE(written().notifyReady);
}

// Without a notification service the switch goes back off and says why beside it; a service
// started since takes the words away as the switch turns on.
TEST_F(NotificationsAndGeneralTest, WithoutANotificationServiceTheSwitchSaysWhyItStaysOff) {
  // The request leaves the status undetermined, neither granted nor denied, and the section takes
  // that as having no service to ask.
  notifier->status = notifier->statusAfterRequest = NotificationAuthorization::notDetermined;
  auto& section = show<NotificationsSection>(std::nullopt);
  EXPECT_FALSE(section.noServiceWarning().get_visible());
  flip(section.masterSwitch());
  EXPECT_TRUE(waitFor([&] { return section.noServiceWarning().get_visible(); }));
  EXPECT_NE(findLabel(section.noServiceWarning(), SettingsTexts::noNotificationService), nullptr);
  EXPECT_FALSE(section.masterSwitch().control().get_active());
  EXPECT_FALSE(section.eventsCard().get_sensitive());
  EXPECT_FALSE(written().notificationsEnabled);
  // The two warnings are separate: a missing service must not be shown as a desktop that blocks
  // notifications.
  EXPECT_FALSE(section.blockedWarning().get_visible());

  // The same section is used again, so the flip has to ask anew rather than rely on the earlier
  // answer.
  notifier->status = notifier->statusAfterRequest = NotificationAuthorization::authorized;
  flip(section.masterSwitch());
  EXPECT_TRUE(waitFor([&] { return written().notificationsEnabled; }));
  EXPECT_FALSE(section.noServiceWarning().get_visible());
  EXPECT_TRUE(section.masterSwitch().control().get_active());
}

TEST_F(NotificationsAndGeneralTest, ABlockedDesktopKeepsTheSwitchOffAndOffersItsSettingsWhenItHasThem) {
  notifier->status = NotificationAuthorization::denied;
  TempDir bin;
  const auto marker = bin / "opened";
  // A script takes the place of the settings program and writes its arguments to the marker, so
  // the test sees both that it ran and what it was given.
  const auto program = bin.writeScript("gnome-control-center", "echo \"$@\" > '" + marker.string() + "'\n");
  auto& section = show<NotificationsSection>(std::vector<std::string>{program.string(), "notifications"});
  EXPECT_TRUE(waitFor([&] { return section.blockedWarning().get_visible(); }));
  flip(section.masterSwitch());
  // The switch is expected not to change, which leaves no condition to wait for; the pause gives a
  // wrong late change time to show.
  settle(200);
  EXPECT_FALSE(section.masterSwitch().control().get_active());
  EXPECT_FALSE(written().notificationsEnabled);
  ASSERT_NE(section.openSettingsPill(), nullptr);
  click(section.openSettingsPill()->button());
  // The shell creates the marker before echo fills it, so existence alone could be seen too early.
  // The newline is the one echo adds.
  EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(marker) && readFile(marker) == "notifications\n"; }));

  // The test notification goes out whatever the switches say.
  click(section.testPill().button());
  EXPECT_TRUE(waitFor([&] { return !notifier->posted.empty(); }));
  // The status is still denied and the master switch off, yet the test notification is posted.
  EXPECT_EQ(notifier->posted.back().title, "Brantic notifications work");
}

TEST_F(NotificationsAndGeneralTest, WithoutASettingsProgramThereIsNoButtonForIt) {
  notifier->status = NotificationAuthorization::denied;
  auto& section = show<NotificationsSection>(std::nullopt);
  EXPECT_TRUE(waitFor([&] { return section.blockedWarning().get_visible(); }));
  // The button isn't built at all, rather than hidden, so callers must check the pointer before
  // using it.
  EXPECT_EQ(section.openSettingsPill(), nullptr);
}

TEST_F(NotificationsAndGeneralTest, TheLoginSwitchWritesAndRemovesTheAutostartEntry) {
  auto& section = show<GeneralSection>(true);
  const auto entry = XdgAutostartLoginItem::entryPath();
  EXPECT_FALSE(section.launchSwitch().control().get_active());
  flip(section.launchSwitch());
  // There is no wait here: the entry must be written, and below removed, within the flip itself.
  EXPECT_TRUE(std::filesystem::exists(entry));
  EXPECT_TRUE(section.launchSwitch().control().get_active());
  EXPECT_FALSE(section.launchError().get_visible());
  flip(section.launchSwitch());
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_FALSE(section.launchSwitch().control().get_active());
}

TEST_F(NotificationsAndGeneralTest, ATakenKeyIsReportedBesideItsSwitchWhichStaysOn) {
  // The reach is set before the section is built, so it opens with a key that is grabbed directly.
  makeModel().quickPanelReach.set({QuickPanelReach::Key::grabbed, false});
  auto& section = show<GeneralSection>(true);
  std::vector<bool> asked;
  // The model calls this with the wanted state and takes the result as success. Releasing the key
  // (false) returns true; taking it (true) returns false, as if another program held it.
  model->applyQuickPanelShortcut.set([&](bool enabled) {
    asked.push_back(enabled);
    return !enabled;  // the key is taken
  });
  flip(section.shortcutSwitch());  // off
  EXPECT_FALSE(written().quickPanelShortcutEnabled);
  EXPECT_FALSE(section.statusError().get_visible());
  flip(section.shortcutSwitch());  // on, refused
  // The two flips give exactly two calls, off then on. A third would mean that the refusal had set
  // the switch back.
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  // The refusal changes neither the saved setting nor the switch; only the error line tells of it.
  EXPECT_TRUE(written().quickPanelShortcutEnabled);
  EXPECT_TRUE(section.shortcutSwitch().control().get_active());
  EXPECT_TRUE(section.statusError().get_visible());
  EXPECT_EQ(section.statusError().get_text(), "Another app already uses Ctrl+Alt+Super+L.");
  // Turning it off again keeps the message.
  flip(section.shortcutSwitch());
  EXPECT_TRUE(section.statusError().get_visible());
  EXPECT_FALSE(section.shortcutNote().get_visible());
  EXPECT_EQ(section.taskbarNote(), nullptr);
}

// Where no key can be held the switch would flip to no effect: the card names the command
// instead, and follows the session's ways in as they are found out; a desktop that keeps the
// key itself brings the switch back with a line that says so.
TEST_F(NotificationsAndGeneralTest, WithoutAGlobalKeyTheCardShowsNoSwitchAndNamesTheCommand) {
  // Every request fails here, but with no key to hold that isn't an error, so the status line
  // checked below stays hidden.
  makeModel().applyQuickPanelShortcut.set([](bool) { return false; });
  auto& section = show<GeneralSection>(false);
  // A section built with false has this note; the test above, built with true, finds a null
  // pointer.
  ASSERT_NE(section.taskbarNote(), nullptr);
  EXPECT_FALSE(section.shortcutSwitch().get_visible());
  EXPECT_FALSE(section.shortcutNote().get_visible());
  EXPECT_EQ(section.quickPanelCard().title().get_text(), "Quick panel");
  EXPECT_EQ(section.quickPanelCard().footer()->get_text().raw(),
            SettingsTexts::quickPanelCardFooter({QuickPanelReach::Key::none, false}));
  EXPECT_FALSE(section.statusError().get_visible());

  // Only the second value changes, and the title goes from "Quick panel" to "Tray" without the
  // section being rebuilt.
  model->quickPanelReach.set({QuickPanelReach::Key::none, true});
  EXPECT_EQ(section.quickPanelCard().title().get_text(), "Tray");
  EXPECT_EQ(section.quickPanelCard().footer()->get_text().raw(),
            SettingsTexts::quickPanelCardFooter({QuickPanelReach::Key::none, true}));

  model->quickPanelReach.set({QuickPanelReach::Key::portal, true});
  EXPECT_TRUE(section.shortcutSwitch().get_visible());
  EXPECT_TRUE(section.shortcutNote().get_visible());
  // The note is an optional text; dereferencing it relies on the portal key having one.
  EXPECT_EQ(section.shortcutNote().get_text().raw(), *SettingsTexts::shortcutNote(QuickPanelReach::Key::portal));
  flip(section.taskbarSwitch());
  // The taskbar switch is stored under this name. It starts on, so one flip saves false.
  EXPECT_FALSE(written().showDockIcon);
}

TEST_F(NotificationsAndGeneralTest, AnotherProjectsFolderIsSavedAndScannedAndTheOtherButtonsDoTheirOneThing) {
  addFrontend("web");
  auto& section = show<GeneralSection>(true);
  TempDir other;
  // A package.json with a dev script and a framework dependency gives the scan a project to find
  // in the new folder.
  other.write("shop/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
  section.useProjectsFolder(other.path());
  EXPECT_EQ(written().scanRoot, other.path());
  EXPECT_EQ(section.folderPath().get_text().raw(), other.path().string());
  // Waiting for exactly one project, named shop, also proves that web from the old folder has left
  // the list.
  EXPECT_TRUE(waitFor([&] { return model->projects.get().size() == 1 && model->projects.get()[0].name == "shop"; }));

  // Set to true first, so that the false the button writes is a change the test can see.
  model->settings().settings().modify([](AppSettings& settings) { settings.onboardingCompleted = true; });
  click(section.welcomePill().button());
  EXPECT_FALSE(written().onboardingCompleted);
  click(section.widgetsPill().button());
  EXPECT_EQ(model->sheet.get(), AppSheet::widgetsHowTo());
  EXPECT_EQ(section.widgetsLine().get_text(), "Add Running Services or Quick Launch to your desktop.");
  // The line follows the model's confirmation; opening the sheet alone leaves it as it was.
  model->confirmWidgetsAdded();
  EXPECT_EQ(section.widgetsLine().get_text(), "Widgets added.");
}

}  // namespace
}  // namespace quor::test
