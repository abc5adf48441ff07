#include "QuorUI/design/AccessibleName.hpp"
#include "QuorUI/settings/OverrideRow.hpp"

#include "QuorCore/devices/FlutterHostDevice.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {

std::string OverrideRow::key(const ServiceTarget& target, const std::string& projectName) {
  constexpr char separator = '\x1f';
  std::string text = projectName + separator + std::string(rawValue(target.kind)) + separator +
                     target.directory.string() + separator + target.framework.value_or("") + separator +
                     target.command + separator;
  if (target.port) text += std::to_string(*target.port);
  return text;
}

OverrideRow::OverrideRow(AppModel& model, ServiceTarget target, std::string projectName)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 4),
      model_(model),
      target_(std::move(target)),
      overrideKey_(OverrideStore::key(target_.directory, target_.kind)),
      heading_(SettingsTexts::overrideHeading(projectName, target_.kind)) {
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
  const std::string title = heading_.get_text();
  AccessibleName::set(command_, "Command of " + title);
  AccessibleName::set(port_, "Port of " + title);
  for (auto* field : {&command_, &port_}) field->signal_activate().connect(sigc::mem_fun(*this, &OverrideRow::save));
  append(heading_);
  append(command_);
  append(port_);
  load();
}

void OverrideRow::load() {
  const auto stored = model_.overrides().override(overrideKey_);
  command_.set_text(stored && stored->command ? *stored->command : target_.command);
  port_.set_text(stored && stored->port ? std::to_string(*stored->port) : "");
}

void OverrideRow::save() {
  // What the scan builds without an override; the same host device the scan aims Flutter at,
  // so an untouched Flutter row stores nothing.
  const auto detected = CommandBuilder::command(target_.kind, target_.directory, target_.framework,
                                                std::string(flutterHostDevice));
  model_.overrides().set(Override::edited(command_.get_text().raw(), port_.get_text().raw(), detected), overrideKey_);
  model_.refresh().detach();
}

}  // namespace quor
