/*
 * Turns the scanned projects into two lists of keyed rows, pin switches and service overrides, and
 * refreshes them when the model changes. `syncLists` fills the two maps first, since the row
 * builders look their key up there, then asks for the rows, retargets the override rows already
 * built and ends in `syncPins`. A settings change alone runs just `syncPins`, which rereads the
 * switches.
 */
#include "QuorUI/settings/ProjectsSection.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {
namespace {

constexpr int pinRowHeight = 32;
constexpr int overrideRowHeight = 96;

}  // namespace

ProjectsSection::ProjectsSection(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 20), model_(model), pins_(pinRowHeight, 10), overrides_(overrideRowHeight, 18) {
  empty_.set_text("No projects yet");
  empty_.add_css_class("quor-settings-secondary");
  empty_.set_xalign(0);
  pinsCard_.append(empty_);
  pinsCard_.append(pins_);
  overridesCard_.append(overrides_);
  append(pinsCard_);
  append(overridesCard_);
  model_.projects.signalChanged().connect(sigc::mem_fun(*this, &ProjectsSection::syncLists));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &ProjectsSection::syncPins));
  syncLists();
}

// The name is part of the key because a switch takes its label when it is built: a renamed project
// gets a new key, and with it a new row.
std::string ProjectsSection::pinKey(const Project& project) { return project.id + '\x1f' + project.name; }

void ProjectsSection::syncLists() {
  const auto& projects = model_.projects.get();
  empty_.set_visible(projects.empty());
  pins_.set_visible(!projects.empty());
  overrides_.set_visible(!projects.empty());

  std::vector<std::string> pinKeys, serviceKeys;
  pinned_.clear();
  services_.clear();
  const auto& scanRoot = model_.currentSettings().scanRoot;
  // One flat list, a heading per service, in the order of the nested loops below. The running
  // index relies on that order.
  const auto headings = SettingsTexts::overrideHeadings(projects, scanRoot);
  std::size_t heading = 0;
  for (const auto& project : projects) {
    pinKeys.push_back(pinKey(project));
    pinned_.emplace(pinKeys.back(), project);
    for (const auto& target : project.targets) {
      serviceKeys.push_back(OverrideRow::key(project.id, target));
      services_.emplace(serviceKeys.back(), std::pair(target, headings.at(heading++)));
    }
  }
  pins_.show(pinKeys, [this](const std::string& key) -> Gtk::Widget* {
    // A copy, since the switch's callbacks outlive this call and `pinned_` is cleared at the next
    // scan.
    const Project project = pinned_.at(key);
    const std::string label = SettingsTexts::projectLabel(project, model_.currentSettings().scanRoot);
    auto* row = Gtk::make_managed<SwitchRow>(
        shownOnOneLine(label), [this, project] { return model_.isPinned(project); },
        [this, project](bool on) {
          // `togglePin` flips, so a request for the state already held would undo it.
          if (on != model_.isPinned(project)) model_.togglePin(project);
        });
    return &row->nameAs(SettingsTexts::pinSwitchName(label));
  });
  overrides_.show(serviceKeys, [this](const std::string& key) -> Gtk::Widget* {
    const auto& [target, heading] = services_.at(key);
    return Gtk::make_managed<OverrideRow>(model_, target, heading);
  });
  // A kept row takes its service as scanned now (a saved override changes it) in place.
  for (const auto& [key, service] : services_)
    if (auto* row = dynamic_cast<OverrideRow*>(overrides_.row(key))) row->retarget(service.first, service.second);
  syncPins();
}

void ProjectsSection::syncPins() {
  for (const auto& [key, project] : pinned_)
    if (auto* row = dynamic_cast<SwitchRow*>(pins_.row(key))) row->sync();
}

SwitchRow* ProjectsSection::pinSwitch(const Project& project) {
  return dynamic_cast<SwitchRow*>(pins_.row(pinKey(project)));
}

OverrideRow* ProjectsSection::overrideRow(const Project& project, const ServiceTarget& target) {
  return dynamic_cast<OverrideRow*>(overrides_.row(OverrideRow::key(project.id, target)));
}

}  // namespace quor
