/*
 * Draws one task as a card and passes what a person does with it on to the model. `show` fills the
 * widgets from a prepared content value, while the circle, the context menu, the Delete key and
 * "Ask AI" each end in a model call. `show` also sets the circle, which signals just as a click
 * does, so `content_` is compared with the circle to tell the two apart. When the circle is used
 * with the focus on it, the row also sees to where the focus goes next.
 */
#include "QuorUI/design/accessibility/SecondaryClick.hpp"
#include "QuorUI/tasks/TaskRow.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/window.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/tasks/TaskMotion.hpp"
#include "QuorUI/tasks/TaskTexts.hpp"
#include "QuorUI/window/ViewStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr const char* taskRowCss = R"css(
.quor-task-row {
  background-color: @quor_surface;
  border-radius: 14px;
  box-shadow: inset 0 0 0 1px alpha(@quor_line, 0.7);
  padding: 14px;
}
.quor-task-title { font-size: 14px; font-weight: 500; color: @quor_fg; }
.quor-task-row.done .quor-task-title { color: @quor_fg3; text-decoration-line: line-through; }
.quor-task-notes { font-size: 12px; color: @quor_fg2; }
.quor-task-when { font-size: 11px; color: @quor_fg3; }
checkbutton.quor-task-check { padding: 0; margin: 0; min-height: 0; }
checkbutton.quor-task-check check {
  min-width: 20px; min-height: 20px; margin: 0; padding: 0;
  border-radius: 999px;
  background: none;
  box-shadow: inset 0 0 0 2px @quor_fg3;
  color: transparent;
  transition: background-color 200ms ease-out, box-shadow 200ms ease-out;
}
checkbutton.quor-task-check:hover check { box-shadow: inset 0 0 0 2px @quor_accent; }
checkbutton.quor-task-check check:checked {
  background-color: @quor_accent;
  box-shadow: inset 0 0 0 2px @quor_accent;
  color: @quor_on_accent;
}
)css";

// The title's first line sits level with the middle of the 20-pixel circle.
constexpr int titleDrop = 2;

}  // namespace

TaskRow::TaskRow(AppModel& model, RowOf rowOf)
    : model_(model),
      rowOf_(std::move(rowOf)),
      askAI_("Ask AI", PillStyle::quiet, "sparkles", [this] { askAI(); }) {
  ViewStyle::install(taskRowCss);
  add_css_class("quor-task-row");
  set_valign(Gtk::Align::START);
  set_column_spacing(12);

  check_.add_css_class("quor-task-check");
  AccessibleName::offerClick(check_);
  check_.set_valign(Gtk::Align::START);
  check_.signal_toggled().connect(sigc::mem_fun(*this, &TaskRow::onCircleToggled));
  attach(check_, 0, 0);

  title_.add_css_class("quor-task-title");
  notes_.add_css_class("quor-task-notes");
  when_.add_css_class("quor-task-when");
  // A selectable label would bring its own context menu in place of the row's.
  for (Gtk::Label* label : {&title_, &notes_}) {
    WrappingText::apply(*label);
    label->set_selectable(false);
  }
  meta_.append(badge_);
  meta_.append(when_);
  texts_.append(title_);
  texts_.append(notes_);
  texts_.append(meta_);
  texts_.set_hexpand(true);
  texts_.set_valign(Gtk::Align::START);
  texts_.set_margin_top(titleDrop);
  attach(texts_, 1, 0);

  askAI_.set_valign(Gtk::Align::START);
  Tooltip::set(askAI_.button(), TaskTexts::askAIHelp);
  attach(askAI_, 2, 0);
  buildContextMenu();
}

// The popover was parented by hand in `buildContextMenu`, so GTK expects it to be unparented by
// hand before the row goes.
TaskRow::~TaskRow() { popover_.unparent(); }

void TaskRow::show(const ProjectTask& task, const TaskRowContent& content) {
  // Stored even when the content is equal, because the actions send `task_` to the model and it
  // may differ in something the card doesn't show.
  task_ = task;
  // `shown_` lets the first call through even if its content equals the initial `content_`.
  if (shown_ && content == content_) return;
  content_ = content;
  shown_ = true;
  WrappingText::setText(title_, content.title);
  notes_.set_visible(content.notes.has_value());
  WrappingText::setText(notes_, content.notes.value_or(""));
  badge_.set_visible(content.projectBadge.has_value());
  badge_.set_text(content.projectBadge.value_or(""));
  when_.set_visible(content.doneLine.has_value());
  when_.set_text(content.doneLine.value_or(""));
  meta_.set_visible(content.showsMetaLine());
  askAI_.set_visible(content.showsAskAI);
  // Every open task has its "Ask AI": each says which task it hands over.
  askAI_.nameAs(TaskTexts::askAIName(task));
  if (content.done) add_css_class("done");
  else remove_css_class("done");

  // This emits `toggled` when the state changes. `content_` is already the new content by now, so
  // `onCircleToggled` finds the two equal and returns without calling the model again.
  check_.set_active(content.done);
  Tooltip::set(check_, content.toggleTitle);
  AccessibleName::set(check_, content.title);
  // The box is where the keys meet the task: its notes are read after its title.
  Spoken::describe(check_, content.notes.value_or(""));

  // Items already in a Gio menu can't be edited, so both are made anew to change the wording of
  // the first.
  menu_->remove_all();
  menu_->append(content.toggleTitle, "task.toggle");
  menu_->append("Delete", "task.delete");
}

// After a click on an open task the circle is active while `content_.done` is still false, so the
// click goes on to the model. After `show` the two agree.
void TaskRow::onCircleToggled() {
  if (check_.get_active() == content_.done) return;  // set from the task, not by a person
  toggleFromCircle();
}

// Flips the task in the model and takes the keyboard focus along. The lists follow the model
// synchronously, so once the call returns `rowOf_` can find the task's row in the list it moved
// to.
void TaskRow::toggleFromCircle() {
  // A copy, since the model call can lead to `show` replacing `task_`, and the old task is still
  // needed afterwards.
  const ProjectTask task = task_;
  const bool done = !task.isDone();
  // The focus goes with the task to its row in the list it moves to, never by way of the
  // control beside the row it leaves.
  auto* window = dynamic_cast<Gtk::Window*>(get_root());
  // Asked before the model call, while the row is still in its place. If the focus is elsewhere,
  // it is left there.
  const bool followed = window && FocusSuccession::holds(check_);
  if (followed) window->unset_focus();
  // Must be open during the model call, as the lists read the spring through
  // `TaskMotion::current()` while they update.
  TaskMotion motion(TaskMotion::toggle);
  model_.setTaskDone(task, done);
  if (!followed) return;
  // Without a lookup, a row found, or a circle there that accepts the focus, the focus goes to a
  // neighbour of this row.
  if (TaskRow* moved = rowOf_ ? rowOf_(task.id) : nullptr; moved && moved->check_.grab_focus())
    Spoken::say(moved->check_, TaskTexts::marked(task, done));
  else
    FocusSuccession::toNeighbour(*this);
}

// Opens no `TaskMotion`, so unlike the circle it sets no spring of its own, and it doesn't move
// the focus.
void TaskRow::toggleFromMenu() {
  const ProjectTask task = task_;
  model_.setTaskDone(task, !task.isDone());
}

void TaskRow::deleteTask() {
  // Copied because the announcement below still needs the task after the model has deleted it.
  const ProjectTask task = task_;
  model_.deleteTask(task);
  // By now the focus is on the control nearest the row that went.
  Spoken::say(*this, TaskTexts::deleted(task));
}

void TaskRow::askAI() {
  const ProjectTask task = task_;
  // The project is looked up at the click, not when the row was filled; if the model no longer
  // knows it, nothing happens.
  if (const auto project = model_.project(task.projectID)) model_.draftAgentTask(task, *project);
}

// The menu's items name `task.toggle` and `task.delete`. They resolve because the group is
// inserted on the row as `task` and the popover is the row's child.
void TaskRow::buildContextMenu() {
  actions_ = Gio::SimpleActionGroup::create();
  actions_->add_action("toggle", [this] { toggleFromMenu(); });
  actions_->add_action("delete", [this] { deleteTask(); });
  insert_action_group("task", actions_);
  menu_ = Gio::Menu::create();
  popover_.set_menu_model(menu_);
  popover_.set_parent(*this);
  popover_.set_has_arrow(false);
  AccessibleName::set(popover_, "Task actions");
  releaseSurfaceOnClose(popover_);

  onSecondaryClick(*this, sigc::mem_fun(*this, &TaskRow::openContextMenu));
  onMenuKey(*this, sigc::mem_fun(*this, &TaskRow::openContextMenu));

  // What the menu does is within reach without it too: the done circle marks the task done or
  // not done, and Delete removes it from any control of the row.
  auto keys = Gtk::EventControllerKey::create();
  // The controller sits on the row, so it gets keys that bubble up from whichever control inside
  // has the focus.
  keys->signal_key_pressed().connect(sigc::track_object(
                                         [this](guint key, guint, Gdk::ModifierType) {
                                           // Other keys return false and travel on; true below
                                           // stops Delete from being handled again further up.
                                           if (key != GDK_KEY_Delete && key != GDK_KEY_KP_Delete) return false;
                                           deleteTask();
                                           return true;
                                         },
                                         *this),
                                     false);
  add_controller(keys);
}

void TaskRow::openContextMenu(double x, double y) {
  // The rectangle is read in the coordinates of the popover's parent, the row. Fractions are cut,
  // so 40.7 and 12.2 point at 40 and 12.
  popover_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  popover_.popup();
}

}  // namespace quor
