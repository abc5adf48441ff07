#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/settings/OverrideRow.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorCore/devices/FlutterHostDevice.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {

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
  // A number typed anew is not yet refused: the error goes with the text it was about.
  port_.signal_changed().connect(sigc::bind(sigc::mem_fun(*this, &OverrideRow::showPortRefused), false));
  append(heading_);
  append(command_);
  append(port_);
  append(portProblem_);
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

void OverrideRow::load() {
  const auto stored = model_.overrides().override(overrideKey_);
  // Only what differs is written: a field being typed in keeps its cursor.
  const auto show = [](Gtk::Entry& field, const std::string& text) {
    if (field.get_text().raw() != text) field.set_text(text);
  };
  // The folder the service runs in goes without saying: the field holds what runs there.
  show(command_, CommandBuilder::runBody(stored && stored->command ? *stored->command : target_.command,
                                         target_.directory));
  show(port_, stored && stored->port ? std::to_string(*stored->port) : "");
}

void OverrideRow::save() {
  // What the scan builds without an override; the same host device the scan aims Flutter at,
  // so an untouched Flutter row stores nothing.
  const auto detected = CommandBuilder::runBody(
      CommandBuilder::command(target_.kind, target_.directory, target_.framework, std::string(flutterHostDevice)),
      target_.directory);
  const std::string port = port_.get_text().raw();
  showPortRefused(Override::isNumberButNoPort(port));
  // Stored as typed: a line of the user's own, which runs in the service's folder.
  model_.overrides().set(Override::edited(command_.get_text().raw(), port, detected), overrideKey_);
  model_.refresh().detach();
}

}  // namespace quor
