#include "QuorUI/tasks/TaskComposer.hpp"

#include <giomm/simpleactiongroup.h>
#include <glibmm/main.h>

#include <vector>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/ProjectTarget.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/MenuTypeAhead.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/layout/PageScroll.hpp"
#include "QuorUI/tasks/TaskMotion.hpp"
#include "QuorUI/tasks/TaskTexts.hpp"
#include "QuorUI/window/ViewStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr const char* taskComposerCss = R"css(
.quor-task-composer:focus-within {
  box-shadow: 0 4px 12px @quor_card_shadow, inset 0 0 0 1px alpha(@quor_accent, 0.55);
}
.quor-task-composer .quor-task-plus { color: @quor_accent; -gtk-icon-size: 18px; }
entry.quor-task-title-field, entry.quor-task-title-field:focus-within {
  background: none; border: none; box-shadow: none; outline: none;
  padding: 0; min-height: 30px; font-size: 17px; color: @quor_fg;
}
/* The platform fades an entry's placeholder by half: both of the composer's hints read alike. */
entry.quor-task-title-field > text > placeholder { color: @quor_fg3; opacity: 1; }
.quor-task-notes-field, .quor-task-notes-field text { background: none; color: @quor_fg2; font-size: 13px; }
.quor-task-notes-placeholder { color: @quor_fg3; font-size: 13px; }
menubutton.quor-task-project > button {
  background: none; box-shadow: none; border-radius: 999px;
  padding: 4px 10px; min-height: 0; font-size: 13px; color: @quor_fg2;
}
menubutton.quor-task-project > button:hover { background-color: alpha(@quor_fg, 0.06); color: @quor_fg; }
menubutton.quor-task-project.unresolved > button { color: @quor_accent; }
)css";

constexpr int composerCardPadding = 16;
// Lines the notes field grows to before it scrolls, and the height of one.
constexpr int notesLines = 3;
constexpr int notesLineHeight = 18;
// The notes start under the title's text, past the plus and the row's spacing.
constexpr int notesIndent = 32;
// The plus and as much of the title field as keeps a task's title readable.
constexpr int titleLineRoom = 280;

// Menu labels read an underscore as a mnemonic; a project's name shows as it is.
std::string projectMenuLabel(const std::string& name) {
  std::string escaped;
  for (char c : name) {
    escaped += c;
    if (c == '_') escaped += '_';
  }
  return escaped;
}

}  // namespace

TaskComposer::TaskComposer(AppModel& model, std::optional<Project> fixedProject)
    : Glib::ObjectBase("QuorTaskComposer"),
      model_(model),
      fixedProject_(std::move(fixedProject)),
      addButton_("Add", PillStyle::prominent, std::nullopt, [this] { add(); }) {
  ViewStyle::install(taskComposerCss);
  add_css_class("quor-task-composer");
  column_.set_margin(composerCardPadding);
  append(column_);
  buildEntryRow();
  buildNotesField();
  // The notes are part of what Add adds: they come before it, though Add is drawn beside the
  // title.
  std::vector<Gtk::Widget*> stops{&title_};
  if (menuButton_) stops.push_back(menuButton_.get());
  stops.insert(stops.end(), {&notesOverlay_, &addButton_});
  AccessibleName::focusInOrder(*this, stops);
  model_.projects.signalChanged().connect(sigc::mem_fun(*this, &TaskComposer::syncTarget));
  syncTarget();
  syncNotesPlaceholder();
}

void TaskComposer::buildEntryRow() {
  plus_.set_from_icon_name(Symbols::iconName("plus.circle.fill"));
  plus_.add_css_class("quor-task-plus");
  AccessibleName::decorative(plus_);
  titleLine_.append(plus_);

  title_.add_css_class("quor-task-title-field");
  title_.set_placeholder_text(TaskTexts::titlePlaceholder);
  title_.set_hexpand(true);
  AccessibleName::set(title_, "Task title");
  title_.signal_activate().connect(sigc::mem_fun(*this, &TaskComposer::add));
  title_.signal_changed().connect(sigc::mem_fun(*this, &TaskComposer::syncAddLook));
  titleLine_.append(title_);

  if (!fixedProject_) buildProjectMenu();
  addButton_.add_css_class("quor-task-add");
  addButton_.set_valign(Gtk::Align::CENTER);
  actions_.append(addButton_);
  entryRow_ = std::make_unique<WrapRow>(titleLine_, actions_, WrapRow::Fill::leading, titleLineRoom);
  column_.append(*entryRow_);
}

void TaskComposer::buildNotesField() {
  notes_.add_css_class("quor-task-notes-field");
  WrappingText::follow(notes_);
  notes_.set_accepts_tab(false);
  AccessibleName::set(notes_, TaskTexts::notesPlaceholder);
  notes_.get_buffer()->signal_changed().connect(sigc::mem_fun(*this, &TaskComposer::syncNotesPlaceholder));
  // A scroll bar would hold the field at its own minimum height (more than two lines), so
  // it shows only while the notes run past three lines.
  notesScroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::EXTERNAL);
  notesScroller_.get_vadjustment()->signal_changed().connect(sigc::mem_fun(*this, &TaskComposer::syncNotesScrolling));
  notesScroller_.set_propagate_natural_height(true);
  // A text view knows its height only once it has laid out its text, after its first frame:
  // until then the field would have no height at all, and nothing to click.
  notesScroller_.set_min_content_height(notesLineHeight);
  notesScroller_.set_max_content_height(notesLines * notesLineHeight);
  notesScroller_.set_child(notes_);
  PageScroll::passWhileStill(notesScroller_);
  notesPlaceholder_.set_text(TaskTexts::notesPlaceholder);
  notesPlaceholder_.add_css_class("quor-task-notes-placeholder");
  notesPlaceholder_.set_halign(Gtk::Align::START);
  notesPlaceholder_.set_valign(Gtk::Align::START);
  notesPlaceholder_.set_can_target(false);
  notesOverlay_.set_child(notesScroller_);
  notesOverlay_.add_overlay(notesPlaceholder_);
  notesOverlay_.set_margin_start(notesIndent);
  column_.append(notesOverlay_);
}

void TaskComposer::buildProjectMenu() {
  auto actions = Gio::SimpleActionGroup::create();
  // A choice of one among the projects: its items are radio items, the project picked marked.
  pickAction_ = Gio::SimpleAction::create_radio_string("pick", "");
  pickAction_->signal_activate().connect(sigc::track_object(
      [this](const Glib::VariantBase& value) {
        if (auto id = ProjectTarget::projectID(value)) pick(*id);
      },
      *this));
  actions->add_action(pickAction_);
  actions->add_action("add-project", sigc::track_object(
                                         [this] { model_.sheet.set(AppSheet::addProject(AddProjectMode::newFolder)); },
                                         *this));
  insert_action_group("composer", actions);
  // A scan that ends finding nothing leaves the projects as they were.
  model_.isScanning.signalChanged().connect(sigc::mem_fun(*this, &TaskComposer::syncProjectItems));
  menu_ = Gio::Menu::create();
  menuButton_ = std::make_unique<Gtk::MenuButton>();
  menuButton_->add_css_class("quor-task-project");
  menuButton_->set_menu_model(menu_);
  if (auto* popover = menuButton_->get_popover()) {
    AccessibleName::set(*popover, "Projects");
    MenuTypeAhead::install(*popover);
  }
  // The title shows whole where there is room; a name too long even for a line of its own gives
  // way in its middle rather than widening the window.
  menuTitle_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  menuTitle_.set_xalign(0);
  menuButton_->set_child(menuTitle_);
  menuButton_->set_always_show_arrow(true);
  menuButton_->set_valign(Gtk::Align::CENTER);
  Tooltip::set(*menuButton_, "The project the task belongs to");
  AccessibleName::makeMenuButton(*menuButton_);
  actions_.append(*menuButton_);
}

void TaskComposer::pick(const std::string& projectID) {
  pickedID_ = projectID;
  syncTarget();
}

void TaskComposer::syncTarget() {
  target_ = ComposerTarget::of(fixedProject_, pickedID_, model_.projects.get());
  if (menuButton_) {
    menuTitle_.set_text(target_.menuLabel);
    AccessibleName::set(*menuButton_, target_.menuLabel);
    if (target_.project) menuButton_->remove_css_class("unresolved");
    else menuButton_->add_css_class("unresolved");
    pickAction_->set_state(target_.project ? ProjectTarget::of(target_.project->id)
                                           : Glib::Variant<Glib::ustring>::create(""));
    syncProjectItems();
  }
  syncAddLook();
}

// The item chosen from an open menu stays, with the focus on it until the menu has closed.
void TaskComposer::syncProjectItems() {
  std::vector<std::string> listing;
  for (const auto& project : model_.projects.get()) listing.insert(listing.end(), {project.id, project.name});
  // An empty menu would be a dead end: with no project, it leads to adding one.
  const bool leadsToAdding = model_.projects.get().empty() && !model_.isLookingForProjects();
  if (leadsToAdding) listing.emplace_back(TaskTexts::addProjectItem);
  if (listing == listed_ && menu_->get_n_items() > 0) return;
  listed_ = std::move(listing);
  menu_->remove_all();
  for (const auto& project : model_.projects.get()) {
    auto item = Gio::MenuItem::create(projectMenuLabel(oneLine(project.name)), "");
    item->set_action_and_target("composer.pick", ProjectTarget::of(project.id));
    menu_->append_item(item);
  }
  if (leadsToAdding) menu_->append(TaskTexts::addProjectItem, "composer.add-project");
}

void TaskComposer::syncAddLook() {
  addButton_.setDimmed(TaskTexts::addIsDimmed(title_.get_text().raw(), target_.project.has_value()));
}

// The adjustment changes while the field is being laid out, when its policy must not change;
// the new one is set from the main loop.
void TaskComposer::syncNotesScrolling() {
  const bool overflows = notesScroller_.get_vadjustment()->get_upper() > notesScroller_.get_max_content_height() + 0.5;
  Glib::signal_idle().connect_once(sigc::track_object(
      [this, overflows] {
        notesScroller_.set_policy(Gtk::PolicyType::NEVER,
                                  overflows ? Gtk::PolicyType::AUTOMATIC : Gtk::PolicyType::EXTERNAL);
      },
      *this));
}

void TaskComposer::syncNotesPlaceholder() { notesPlaceholder_.set_visible(notes_.get_buffer()->size() == 0); }

std::string TaskComposer::notesText() const { return notes_.get_buffer()->get_text().raw(); }

void TaskComposer::add() {
  if (!target_.project) return;
  const Project project = *target_.project;
  std::optional<ProjectTask> added;
  {
    TaskMotion motion(TaskMotion::add);
    added = model_.addTask(title_.get_text().raw(), notesText(), project);
  }
  if (!added) return;
  title_.set_text("");
  notes_.get_buffer()->set_text("");
  Spoken::say(title_, TaskTexts::added(*added, project.name));
}

}  // namespace quor
