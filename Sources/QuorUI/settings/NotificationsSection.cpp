/*
 * Builds three cards of notification settings and keeps them in step with the model. The switches
 * are given no value of their own here: each gets a getter that reads the current settings and a
 * callback that writes to the model. Changes of the settings, of the notification status and of
 * the missing-service flag lead to sync(), which reads everything again, so a change made
 * elsewhere shows too. The constructor creates the widgets first, then connects these signals and
 * calls sync() once for the first state.
 */
#include "QuorUI/settings/NotificationsSection.hpp"

#include <gtkmm/image.h>
#include <gtkmm/separator.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/settings/DesktopAbilities.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {
namespace {

// Fills `row` with a warning: its sign and its text.
void warn(Gtk::Box& row, const char* text) {
  auto* icon = Gtk::make_managed<Gtk::Image>();
  icon->set_from_icon_name(Symbols::iconName("exclamationmark.triangle.fill"));
  AccessibleName::decorative(*icon);
  auto& words = SettingsControls::label(text, "quor-settings-warning");
  // The text takes the spare width, so a button appended later, as on the blocked warning, sits at
  // the far end.
  words.set_hexpand(true);
  words.add_css_class("quor-settings-symbol-text");
  row.add_css_class("quor-settings-warning");
  row.append(*icon);
  row.append(words);
}

}  // namespace

NotificationsSection::NotificationsSection(AppModel& model)
    : NotificationsSection(model, DesktopAbilities::notificationSettingsCommand()) {}

NotificationsSection::NotificationsSection(AppModel& model, std::optional<std::vector<std::string>> settingsProgram)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 20), model_(model), settingsProgram_(std::move(settingsProgram)) {
  master_ = Gtk::make_managed<SwitchRow>(
      "Notify me about my projects", [this] { return model_.currentSettings().notificationsEnabled; },
      // The switch shows the saved setting: it turns on only once the desktop has said yes.
      [this](bool on) { model_.setNotificationsEnabled(on).detach(); });
  mainCard_.append(*master_);

  warn(noService_, SettingsTexts::noNotificationService);
  mainCard_.append(noService_);
  warn(warning_, SettingsTexts::notificationsBlocked);
  // Without a settings program openSettings_ stays null and the warning holds only its sign and
  // text.
  if (settingsProgram_) {
    openSettings_ = &SettingsControls::pill("Open Settings", PillStyle::quiet,
                                            [this] { DesktopAbilities::launch(*settingsProgram_); },
                                            "Open notification settings");
    warning_.append(*openSettings_);
  }
  mainCard_.append(warning_);

  // entry.field is a pointer to a member of AppSettings, copied into both lambdas, so this one
  // helper serves every switch of the card. Rows added here also land in events_, which sync()
  // walks.
  const auto addSwitch = [this](const SettingsTexts::NotificationSwitch& entry) {
    auto* row = Gtk::make_managed<SwitchRow>(
        std::string(entry.title), [this, field = entry.field] { return model_.currentSettings().*field; },
        [this, field = entry.field](bool on) {
          model_.settings().settings().modify([&](AppSettings& settings) { settings.*field = on; });
          model_.settings().save();
        });
    eventsCard_.append(*row);
    events_.push_back(row);
  };
  for (const auto& entry : SettingsTexts::notificationEvents) addSwitch(entry);
  auto* divider = Gtk::make_managed<Gtk::Separator>();
  divider->add_css_class("quor-settings-divider");
  eventsCard_.append(*divider);
  addSwitch(SettingsTexts::onlyInBackground);

  test_ = &SettingsControls::pill("Send a test notification", PillStyle::quiet,
                                  [this] { model_.sendTestNotification().detach(); });
  tryCard_.append(*test_);

  for (auto* card : {&mainCard_, &eventsCard_, &tryCard_}) append(*card);
  eventsCard_.add_css_class("quor-dimmed-group");
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &NotificationsSection::sync));
  model_.notificationStatus.signalChanged().connect(sigc::mem_fun(*this, &NotificationsSection::sync));
  model_.noNotificationService.signalChanged().connect(sigc::mem_fun(*this, &NotificationsSection::sync));
  // A plain lambda is not tied to the section by itself, unlike mem_fun on a trackable object;
  // track_object disconnects it when the section is destroyed.
  signal_map().connect(sigc::track_object([this] { model_.refreshNotificationStatus().detach(); }, *this));
  sync();
}

void NotificationsSection::sync() {
  master_->sync();
  for (auto* row : events_) row->sync();
  const bool enabled = model_.currentSettings().notificationsEnabled;
  eventsCard_.set_sensitive(enabled);
  eventsCard_.set_opacity(enabled ? 1.0 : 0.5);
  // Why the switch stays off is said beside it, and on it to a screen reader.
  const bool blocked = model_.notificationStatus.get() == NotificationAuthorization::denied;
  // A missing service counts only while the setting is off. If the status is denied as well, both
  // warnings show, and the switch's description names the missing service.
  const bool noService = !enabled && model_.noNotificationService.get();
  warning_.set_visible(blocked);
  noService_.set_visible(noService);
  Spoken::describe(master_->control(), noService ? SettingsTexts::noNotificationService
                                       : blocked ? SettingsTexts::notificationsBlocked
                                                 : "");
}

}  // namespace quor
