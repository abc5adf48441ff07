/*
 * Rebuilds the widget's content for each entry: a header, the open count, the task rows and,
 * except in the small family, a checklist illustration. The column and the theme follower live as
 * long as the view, while the rest is made anew by show(). `checklist_` links the two: the
 * follower recolours whatever illustration it points to, so it has to be null whenever there is
 * none.
 */
#include "widgets/TasksView.hpp"

#include <gtkmm/image.h>

#include <algorithm>

#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"
#include "widgets/RowStack.hpp"
#include "widgets/WidgetHeader.hpp"
#include "widgets/WidgetRow.hpp"

namespace quor {

using namespace WidgetParts;

TasksView::TasksView(WidgetFamily family)
    : WidgetView(family, Gtk::Orientation::HORIZONTAL, 10), follower_(*this, [this](const Theme& theme) {
        // There is no illustration before the first show(), nor at any time in the small family.
        if (checklist_) checklist_->setPalette(theme.palette);
      }) {
  column_.set_hexpand(true);
  append(column_);
}

std::size_t TasksView::limit(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return 3;
    case WidgetFamily::systemMedium: return 4;
    case WidgetFamily::systemLarge: break;
  }
  return 9;
}

void TasksView::show(const SnapshotEntry& entry) {
  removeAll(*this);
  removeAll(column_);
  append(column_);
  // The old illustration was just removed and the small family returns before making another;
  // without this the follower would use a stale pointer.
  checklist_ = nullptr;
  const auto& snapshot = entry.snapshot;
  column_.append(*Gtk::make_managed<WidgetHeader>("Tasks", "checklist", false));
  // This is the snapshot's own total, not the number of rows: the list can be shorter and holds
  // done tasks as well.
  column_.append(*figureLine(std::to_string(snapshot.openTaskCount), "quor-widget-open-count", "open",
                             "quor-widget-open-word", 4));
  if (snapshot.tasks.empty()) column_.append(*paragraph("Add tasks to your projects in Brantic", {"quor-widget-caption"}));
  auto* rows = Gtk::make_managed<RowStack>(6);
  g_object_set(rows->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_LIST, nullptr);
  AccessibleName::set(*rows, "Tasks");
  // The rows take the height left, from its top: the list sits under the count.
  rows->set_vexpand(true);
  // Capped by the family first; the stack then hides what the height cannot hold. With 12 tasks,
  // the medium family makes four rows.
  for (std::size_t i = 0; i < std::min(snapshot.tasks.size(), limit(family())); ++i) rows->append(*taskRow(snapshot.tasks[i]));
  column_.append(*rows);

  if (family() == WidgetFamily::systemSmall) return;
  checklist_ = Gtk::make_managed<IllustrationView>(IllustrationKind::checklist);
  // A new illustration gets the current palette directly, since the follower may have reported the
  // theme before it existed.
  checklist_->setPalette(WindowContext::themeOf(*this).palette);
  checklist_->set_size_request(84, 84);
  checklist_->set_valign(Gtk::Align::START);
  append(*checklist_);
}

std::string TasksView::spokenText(const WidgetSnapshot::TaskSummary& task) {
  return task.title + ", " + task.projectName + ", " + (task.done ? "done" : "not done");
}

Gtk::Widget* TasksView::taskRow(const WidgetSnapshot::TaskSummary& task) {
  // A done task's mark is the filled symbol; an open one's the design's ring, which reads on
  // the tinted background where the thin symbol would not.
  Gtk::Widget* mark = nullptr;
  if (task.done) {
    auto* symbol = Gtk::make_managed<Gtk::Image>();
    symbol->set_from_icon_name(Symbols::iconName("checkmark.circle.fill"));
    mark = symbol;
  } else {
    mark = Gtk::make_managed<Gtk::Box>();
    mark->add_css_class("quor-task-circle");
  }
  mark->add_css_class("quor-widget-task-mark");
  mark->set_valign(Gtk::Align::CENTER);
  AccessibleName::decorative(*mark);  // the row's name says whether it is done

  auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
  texts->set_hexpand(true);
  auto* title = label(task.title, {"quor-widget-task-title"});
  texts->append(*title);
  // The small family drops the project's name from view, but spokenText() still includes it for
  // screen readers.
  if (family() != WidgetFamily::systemSmall) texts->append(*label(task.projectName, {"quor-widget-task-project"}));

  if (task.done) {
    // Mark and title both carry the class, so a style sheet can treat each of them differently for
    // a finished task.
    mark->add_css_class("done");
    title->add_css_class("done");
  }
  auto* row = Gtk::make_managed<WidgetRow>(spokenText(task), 6);
  row->append(*mark);
  row->append(*texts);
  return row;
}

}  // namespace quor
