/*
 * Builds the section's cards once and then keeps them in step with the model. A flip or a press
 * goes to the model's settings or login item, and the model's signals lead back to sync(), which
 * reads the shown values afresh whichever signal came. The two quick-panel signals matter as much
 * as the settings, because the key can be refused without a setting changing.
 */
#include "QuorUI/settings/GeneralSection.hpp"

#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/window.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/settings/DesktopAbilities.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {
namespace {

// The least of the projects folder's path that shows beside its button, cut in its middle.
constexpr int folderRoom = 160;

Pill& quietPill(const std::string& title, std::function<void()> action, const std::optional<std::string>& spoken) {
  return SettingsControls::pill(title, PillStyle::quiet, std::move(action), spoken);
}

// No text gives no label, so a caller must be ready for null.
Gtk::Label* note(const std::optional<std::string>& text) {
  return text ? &SettingsControls::label(*text, "quor-settings-caption") : nullptr;
}

}  // namespace

GeneralSection::GeneralSection(AppModel& model) : GeneralSection(model, DesktopAbilities::isX11()) {}

// The session kind is used once, for the taskbar note, so that note does not change during the
// section's life.
GeneralSection::GeneralSection(AppModel& model, bool x11)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 20), model_(model), x11_(x11) {
  // These create the rows and labels that sync() dereferences, so they come before the signals are
  // connected and before the first sync().
  buildStartup();
  buildFolder();
  buildTray();
  buildWelcomeAndWidgets();
  for (auto* card : {&startup_, &folderCard_, &tray_, &welcomeCard_, &widgetsCard_}) append(*card);
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &GeneralSection::sync));
  model_.login().isEnabled().signalChanged().connect(sigc::mem_fun(*this, &GeneralSection::sync));
  model_.login().errorMessage().signalChanged().connect(sigc::mem_fun(*this, &GeneralSection::sync));
  model_.quickPanelShortcutRefused.signalChanged().connect(sigc::mem_fun(*this, &GeneralSection::sync));
  model_.quickPanelReach.signalChanged().connect(sigc::mem_fun(*this, &GeneralSection::sync));
  // A change made outside Brantic (the autostart entry removed by hand) shows on return.
  signal_map().connect(sigc::track_object([this] { model_.login().refresh(); }, *this));
  sync();
}

void GeneralSection::buildStartup() {
  auto& login = model_.login();
  // The switch's two functions keep this reference into the model, so the model has to outlive the
  // row.
  launch_ = Gtk::make_managed<SwitchRow>(
      "Launch Brantic when I log in", [&login] { return login.isEnabled().get(); },
      [&login](bool on) { login.set(on); });
  startup_.append(*launch_);
  SettingsControls::errorLine(launchError_);
  startup_.append(launchError_);
  taskbar_ = Gtk::make_managed<SwitchRow>(
      "Show in the taskbar", [this] { return model_.currentSettings().showDockIcon; },
      [this](bool on) {
        model_.settings().settings().modify([&](AppSettings& settings) { settings.showDockIcon = on; });
        model_.settings().save();
        model_.applyDockIconPolicy();
      });
  startup_.append(*taskbar_);
  // taskbarNote_ stays null when there is nothing to say about this session, and taskbarNote()
  // then returns null too.
  if ((taskbarNote_ = note(SettingsTexts::taskbarNote(x11_)))) startup_.append(*taskbarNote_);
}

void GeneralSection::buildFolder() {
  folder_.add_css_class("quor-settings-secondary");
  folder_.set_xalign(0);
  folder_.set_single_line_mode(true);
  folder_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  folder_.set_selectable(true);
  chooseFolder_ = &quietPill("Choose…", [this] { chooseFolder(); }, "Choose projects folder");
  // The path is cut in its middle beside the button; only where even a short part of it would
  // not show does the button go under it.
  folderCard_.append(SettingsControls::spreadRow(folder_, *chooseFolder_, folderRoom));
}

void GeneralSection::buildTray() {
  shortcut_ = Gtk::make_managed<SwitchRow>(
      SettingsTexts::shortcutTitle(), [this] { return model_.currentSettings().quickPanelShortcutEnabled; },
      [this](bool on) { setShortcut(on); });
  tray_.append(*shortcut_);
  // A string is passed here, not an absent value, so the label is made and shortcutNote_ can be
  // dereferenced later; syncQuickPanelWords() gives it its text or hides it.
  shortcutNote_ = note("");
  tray_.append(*shortcutNote_);
  SettingsControls::errorLine(statusError_);
  tray_.append(statusError_);
}

void GeneralSection::buildWelcomeAndWidgets() {
  // The pill opens nothing itself: it marks the walkthrough as not completed and saves that.
  welcome_ = &quietPill("Show welcome again", [this] {
    model_.settings().settings().modify([](AppSettings& settings) { settings.onboardingCompleted = false; });
    model_.settings().save();
  }, std::nullopt);
  welcomeCard_.append(SettingsControls::spreadRow(
      SettingsControls::label("Replay the first-launch walkthrough.", "quor-settings-secondary"), *welcome_));
  widgets_.add_css_class("quor-settings-secondary");
  widgets_.set_xalign(0);
  widgets_.set_wrap(true);
  howTo_ = &quietPill("How to add", [this] { model_.sheet.set(AppSheet::widgetsHowTo()); }, "How to add widgets");
  widgetsCard_.append(SettingsControls::spreadRow(widgets_, *howTo_));
}

// The wish is saved before the key is tried, so the setting stays on even when the key is refused.
void GeneralSection::setShortcut(bool enabled) {
  model_.settings().settings().modify([&](AppSettings& settings) { settings.quickPanelShortcutEnabled = enabled; });
  model_.settings().save();
  const auto taken = model_.switchQuickPanelShortcut(enabled);
  // Only a definite refusal goes on to the message. Switching off ends here, and so does a missing
  // answer, which value_or(true) counts as taken; enabled with an answer of false goes on.
  if (!enabled || taken.value_or(true)) return;
  if (auto failure = SettingsTexts::shortcutFailure(model_.quickPanelReach.get().key))
    model_.statusMessage.set(StatusMessage::make(*failure, true));
}

// Where no key can be held the switch would flip with no effect: the card alone says how the
// panel is reached there.
void GeneralSection::syncQuickPanelWords() {
  const auto& reach = model_.quickPanelReach.get();
  tray_.setWords(SettingsTexts::quickPanelCardTitle(reach), SettingsTexts::quickPanelCardFooter(reach));
  shortcut_->set_visible(reach.hasKey());
  showError(*shortcutNote_, SettingsTexts::shortcutNote(reach.key));
}

void GeneralSection::chooseFolder() {
  auto chooser = Gtk::FileChooserNative::create("Choose your projects folder", Gtk::FileChooser::Action::SELECT_FOLDER,
                                                "Choose", "Cancel");
  // get_root() is null while the section is in no window; the chooser then opens without a parent.
  if (auto* window = dynamic_cast<Gtk::Window*>(get_root())) chooser->set_transient_for(*window);
  chooser->set_modal(true);
  try {
    chooser->set_current_folder(Gio::File::create_for_path(model_.currentSettings().scanRoot.string()));
  } catch (const Glib::Error&) {
    // A projects folder that is gone: the chooser starts where it likes.
  }
  // The handler holds the chooser, which keeps it alive after this method returns, since GTK does
  // not own a native dialog. Tracking the section drops the handler if the section goes first.
  chooser->signal_response().connect(sigc::track_object(
      [this, chooser](int response) {
        if (response == Gtk::ResponseType::ACCEPT && chooser->get_file())
          useProjectsFolder(chooser->get_file()->get_path());
      },
      *this));
  chooser->show();
}

void GeneralSection::useProjectsFolder(const std::filesystem::path& folder) {
  model_.settings().settings().modify([&](AppSettings& settings) { settings.scanRoot = folder; });
  model_.settings().save();
  // Detached, so the scan runs on without this method waiting for it; the new folder is already in
  // the settings by then.
  model_.refresh().detach();
}

// No text only hides the label, and the old words stay in it unseen, so read its visibility before
// its text.
void GeneralSection::showError(Gtk::Label& label, const std::optional<std::string>& text) {
  label.set_visible(text.has_value());
  if (text) label.set_text(*text);
}

// Depends on no order of events: it can run at any time once the rows are built, and it sets each
// line to shown or hidden rather than leaving it as it was.
void GeneralSection::sync() {
  const auto& settings = model_.currentSettings();
  launch_->sync();
  taskbar_->sync();
  shortcut_->sync();
  showError(launchError_, model_.login().errorMessage().get());
  syncQuickPanelWords();
  // A key refused where nobody switched it (at start) says so too, on the switch as well.
  const auto key = model_.quickPanelReach.get().key;
  // The reason depends on which key is in use, so it is worked out from the current reach each
  // time and not stored with the refusal.
  const auto refused = model_.quickPanelShortcutRefused.get() ? SettingsTexts::shortcutFailure(key) : std::nullopt;
  Spoken::describe(shortcut_->control(), refused.value_or(""));
  const auto status = messages_.shown();
  // An error among the messages goes before the refused key. With a refusal and an error both
  // present the error's text shows; with a message that is no error, or none, the refusal shows,
  // and without a refusal the line is hidden.
  showError(statusError_, status && status->isError ? std::optional(status->text) : refused);
  folder_.set_text(shownOnOneLine(settings.scanRoot.string()));
  widgets_.set_text(SettingsTexts::widgetsLine(settings.widgetsConfirmed));
}

}  // namespace quor
