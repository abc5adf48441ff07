#include "QuorUI/browser/RunPill.hpp"

#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/SecondaryClick.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/window/RunningPorts.hpp"
#include "QuorUI/window/ViewStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr const char* menuTitle = "Choose what to run";

constexpr const char* runPillCss = R"css(
.quor-pill.quor-run-split { border-top-right-radius: 0; border-bottom-right-radius: 0; padding-right: 10px; }
.quor-pill.quor-run-more {
  border-top-left-radius: 0; border-bottom-left-radius: 0;
  padding: 6px 9px 6px 7px;
  box-shadow: inset 1px 0 alpha(@quor_on_accent, 0.28);
}
.quor-pill.quor-run-more image { -gtk-icon-size: 10px; }
)css";

}  // namespace

RunPill::DevicePickerFactory& RunPill::devicePicker() {
  static DevicePickerFactory factory;
  return factory;
}

RunPill::RunPill(AppModel& model, Project project)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL),
      model_(model),
      project_(std::move(project)),
      stop_("Stop", PillStyle::destructive, "stop.fill", [this] { model_.stop(project_).detach(); }),
      runLabel_("Run", PillStyle::prominent, "play.fill") {
  ViewStyle::install(runPillCss);
  set_halign(Gtk::Align::START);
  set_valign(Gtk::Align::CENTER);
  append(stop_);
  run_.set_child(runLabel_);
  run_.add_css_class("flat");
  run_.add_css_class("quor-pill-button");
  Tooltip::set(run_, BrowserText::runHelp);
  runLabel_.names(run_);
  run_.signal_clicked().connect(sigc::mem_fun(*this, &RunPill::click));
  append(run_);

  // The chevron end of the capsule: the menu's visible way in, for the pointer and for a
  // screen reader alike.
  moreFace_.add_css_class("quor-pill");
  moreFace_.add_css_class(PillLabel::cssClass(PillStyle::prominent));
  moreFace_.add_css_class("quor-run-more");
  auto* chevron = Gtk::make_managed<Gtk::Image>();
  chevron->set_from_icon_name("pan-down-symbolic");
  moreFace_.append(*chevron);
  more_.set_child(moreFace_);
  more_.add_css_class("quor-pill-button");
  Tooltip::set(more_, menuTitle);
  AccessibleName::set(more_, menuTitle);
  more_.signal_clicked().connect(sigc::mem_fun(*this, &RunPill::openMenu));
  append(more_);

  // The gesture that opens the menu claims its press: the button's own click gesture then lets
  // it go, instead of waiting for a release that the menu receives, and the next click counts.
  auto hold = Gtk::GestureLongPress::create();
  hold->signal_pressed().connect(sigc::track_object(
      [this, gesture = hold.get()](double, double) {
        gesture->set_state(Gtk::EventSequenceState::CLAIMED);
        openMenu();
      },
      *this));
  run_.add_controller(hold);
  onSecondaryClick(run_, sigc::track_object([this](double, double) { openMenu(); }, *this));
  onMenuKey(run_, sigc::track_object([this](double, double) { openMenu(); }, *this));

  menu_.set_child(menuItems_);
  menu_.set_parent(run_);
  menu_.set_has_arrow(true);
  releaseSurfaceOnClose(menu_);
  devices_.set_parent(run_);
  releaseSurfaceOnClose(devices_);

  model_.processes().signalStatesChanged().connect(sigc::mem_fun(*this, &RunPill::sync));
  sync();
}

// Design controls must leave their parent before they are deleted (they clean up when their
// object is disposed, which would otherwise happen after the C++ side is gone).
RunPill::~RunPill() {
  menu_.unparent();
  devices_.unparent();
  remove(stop_);
}

void RunPill::sync() {
  RunPillShape shape = RunPillShape::of(model_.availableActions(project_), model_.isRunning(project_));
  const bool actionsChanged = shape.actions != shape_.actions || !menuItems_.get_first_child();
  shape_ = std::move(shape);
  stop_.set_visible(shape_.kind == RunPillShape::Kind::stop);
  run_.set_visible(shape_.kind == RunPillShape::Kind::run);
  more_.set_visible(shape_.offersMenu());
  if (shape_.offersMenu()) runLabel_.add_css_class("quor-run-split");
  else runLabel_.remove_css_class("quor-run-split");
  set_visible(shape_.kind != RunPillShape::Kind::none);
  const std::string title = shape_.title.empty() ? "Run" : shape_.title;
  runLabel_.setTitle(title);
  if (namesProject_) runLabel_.nameAs(BrowserText::runName(title, project_.name));
  // Where the run got to, read on the control that stops it: a service becoming ready says so.
  const auto& states = model_.processes().states();
  Spoken::describe(stop_.button(), RunningPorts::runOrFailure(states, project_.id, project_.name));
  // A run that ends with an error (a service that exits at once, or never starts) is heard where
  // the focus is, or goes from its Stop; one that had ended so before the pill showed is not.
  auto failed = RunningPorts::failure(states, project_.id, project_.name);
  if (failed && failed != failure_ && synced_ && shape_.kind != RunPillShape::Kind::stop) Spoken::say(*this, *failed);
  failure_ = std::move(failed);
  synced_ = true;
  if (!actionsChanged) return;
  while (Gtk::Widget* item = menuItems_.get_first_child()) menuItems_.remove(*item);
  for (RunAction action : shape_.actions) {
    auto* item = Gtk::make_managed<Gtk::Button>(std::string(rawValue(action)));
    // Heard alone, an entry says what it runs where.
    AccessibleName::set(*item, BrowserText::runChoiceName(std::string(rawValue(action)), project_.name));
    item->add_css_class("quor-menu-item");
    item->get_child()->set_halign(Gtk::Align::START);
    item->signal_clicked().connect(sigc::track_object(
        [this, action] {
          menu_.popdown();
          start(action);
        },
        *this));
    menuItems_.append(*item);
  }
}

void RunPill::nameAfterProject() {
  namesProject_ = true;
  stop_.nameAs(BrowserText::stopName(project_.name));
  AccessibleName::set(more_, BrowserText::runMenuName(project_.name));
  sync();
}

void RunPill::click() {
  if (shape_.primary) start(*shape_.primary);
}

void RunPill::choose(RunAction action) { start(action); }

void RunPill::openMenu() {
  if (shape_.kind == RunPillShape::Kind::run) menu_.popup();
}

void RunPill::start(RunAction action) {
  if (action != RunAction::flutter) {
    model_.run(project_, kinds(action), std::nullopt).detach();
    return;
  }
  // The device picker decides what runs; nothing starts yet.
  Gtk::Widget* picker = devicePicker() ? devicePicker()(model_, project_, [this] { devices_.popdown(); }) : nullptr;
  if (!picker) {
    auto* none = Gtk::make_managed<Gtk::Label>("No device chooser is available.");
    none->set_margin(12);
    picker = none;
  }
  devices_.set_child(*picker);
  devices_.popup();
}

}  // namespace quor
