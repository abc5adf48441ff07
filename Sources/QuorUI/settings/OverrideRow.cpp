#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/settings/OverrideRow.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/window.h>

#include "QuorKit/TextCut.hpp"
#include "QuorCore/devices/FlutterHostDevice.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {
namespace {

// Only what differs is written: a field being typed in keeps its cursor.
void showInField(Gtk::Entry& field, const std::string& text) {
  if (field.get_text().raw() != text) field.set_text(text);
}

}  // namespace

std::string OverrideRow::key(const std::string& projectID, const ServiceTarget& target) {
  constexpr char separator = '\x1f';
  return projectID + separator + std::string(rawValue(target.kind)) + separator + target.directory.string();
}

OverrideRow::OverrideRow(AppModel& model, ServiceTarget target, const std::string& heading)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 4),
      model_(model),
      target_(std::move(target)),
      overrideKey_(OverrideStore::key(target_.directory, target_.kind)) {
  heading_.add_css_class("quor-settings-strong");
  heading_.set_xalign(0);
  heading_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  command_.set_placeholder_text("Command");
  command_.add_css_class("quor-settings-mono");
  command_.set_hexpand(true);
  port_.set_placeholder_text("Port (optional)");
  port_.set_size_request(140, -1);
  port_.set_halign(Gtk::Align::START);
  port_.set_input_purpose(Gtk::InputPurpose::DIGITS);
  SettingsControls::errorLine(portProblem_);
  portProblem_.set_text(SettingsTexts::portOutOfRange);
  setHeading(heading);
  for (auto* field : {&command_, &port_}) field->signal_activate().connect(sigc::mem_fun(*this, &OverrideRow::save));
  Spoken::describe(command_, SettingsTexts::returnSaves);
  // A port typed anew is not yet refused: the error goes with the text it was about.
  port_.signal_changed().connect(sigc::bind(sigc::mem_fun(*this, &OverrideRow::showPortRefused), false));
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(sigc::mem_fun(*this, &OverrideRow::cancelPortEdit), false);
  port_.add_controller(keys);
  for (auto* field : {&command_, &port_}) {
    auto focus = Gtk::EventControllerFocus::create();
    focus->signal_leave().connect(field == &port_ ? sigc::mem_fun(*this, &OverrideRow::endPortEdit)
                                                  : sigc::mem_fun(*this, &OverrideRow::endCommandEdit));
    focus->property_contains_focus().signal_changed().connect(sigc::mem_fun(*this, &OverrideRow::showHint));
    field->add_controller(focus);
    (field == &port_ ? portFocus_ : commandFocus_) = focus;
  }
  hint_.set_text(SettingsTexts::returnSaves);
  hint_.add_css_class("quor-settings-secondary");
  hint_.add_css_class("quor-settings-hint");
  hint_.set_xalign(0);
  hint_.set_valign(Gtk::Align::CENTER);
  hint_.set_ellipsize(Pango::EllipsizeMode::END);
  hint_.set_hexpand(true);
  auto* portRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
  portRow->append(port_);
  portRow->append(hint_);
  append(heading_);
  append(command_);
  append(*portRow);
  append(portProblem_);
  showHint();
  load();
  showPortRefused(false);
}

void OverrideRow::showPortRefused(bool refused) {
  portProblem_.set_visible(refused);
  Spoken::describe(port_, SettingsTexts::portHelp(refused));
}

void OverrideRow::setHeading(const std::string& heading) {
  if (heading_.get_text().raw() == heading) return;
  heading_.set_text(shownOnOneLine(heading));
  AccessibleName::set(command_, "Command of " + heading);
  AccessibleName::set(port_, "Port of " + heading);
}

void OverrideRow::retarget(const ServiceTarget& target, const std::string& heading) {
  setHeading(heading);
  if (target == target_) return;
  target_ = target;
  load();
}

void OverrideRow::load() { showStored(target_.command); }

void OverrideRow::showStored(const std::string& unoverridden) {
  const auto stored = model_.overrides().override(overrideKey_);
  // The folder the service runs in goes without saying: the field holds what runs there.
  storedCommand_ =
      CommandBuilder::runBody(stored && stored->command ? *stored->command : unoverridden, target_.directory);
  showInField(command_, storedCommand_);
  showStoredPort();
}

void OverrideRow::showStoredPort() {
  const auto stored = model_.overrides().override(overrideKey_);
  storedPort_ = stored && stored->port ? std::to_string(*stored->port) : "";
  showInField(port_, storedPort_);
}

bool OverrideRow::keepsFocus(Gtk::Widget& field) const {
  auto* window = dynamic_cast<Gtk::Window*>(field.get_root());
  const Gtk::Widget* focus = window ? window->get_focus() : nullptr;
  return focus && (focus == &field || focus->is_ancestor(field));
}

void OverrideRow::showHint() {
  hint_.set_visible(commandFocus_->contains_focus() || portFocus_->contains_focus());
}

// The focus has left the command field (a click elsewhere): what was typed is stored as Return
// would store it. A field on its way out of its window stores nothing more.
void OverrideRow::endCommandEdit() {
  if (!command_.get_root() || keepsFocus(command_)) return;
  if (command_.get_text().raw() != storedCommand_) save();
}

// Escape gives the port field back what is stored; a field that already shows it leaves Escape
// to the page.
bool OverrideRow::cancelPortEdit(guint key, guint, Gdk::ModifierType) {
  if (key != GDK_KEY_Escape) return false;
  const std::string before = port_.get_text();
  showStoredPort();
  return port_.get_text().raw() != before;
}

// The focus has left the port field: unless only the window went to the background (its focus
// then stays in the field), a port typed anew is stored as Return would store it, and what is no
// port gives way to what is stored. A field on its way out of its window shows nothing more.
void OverrideRow::endPortEdit() {
  if (!port_.get_root() || keepsFocus(port_)) return;
  const std::string typed = port_.get_text().raw();
  if (typed != storedPort_ && !Override::isUnusablePort(typed)) return save();
  showStoredPort();
}

void OverrideRow::save() {
  const std::string port = port_.get_text().raw();
  const bool refused = Override::isUnusablePort(port);
  showPortRefused(refused);
  if (refused) return;
  // What the scan builds without an override; the same host device the scan aims Flutter at,
  // so an untouched Flutter row stores nothing.
  const auto detected =
      CommandBuilder::command(target_.kind, target_.directory, target_.framework, std::string(flutterHostDevice));
  // Stored as typed: a line of the user's own, which runs in the service's folder.
  model_.overrides().set(
      Override::edited(command_.get_text().raw(), port, CommandBuilder::runBody(detected, target_.directory)),
      overrideKey_);
  // A command left blank runs the detected one, which the field shows.
  showStored(detected);
  model_.refresh().detach();
}

}  // namespace quor
