/*
 * Rebuilds the widget's content for each entry. show() empties the view, fills the column with a
 * header, a count line and rows, and adds an illustration except in the small family. Rows are cut
 * twice: by limit() before they are made, and by the RowStack when the height is too small. The
 * second cut comes back through the stack's signal and updates the label that countLine() left in
 * `more_`, so countLine() has to run before that signal is connected.
 */
#include "widgets/RunningServicesView.hpp"

#include <algorithm>

#include "QuorCore/projects/ServiceState.hpp"
#include "QuorCore/settings/ThemeCatalog.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"
#include "widgets/RowStack.hpp"
#include "widgets/WidgetHeader.hpp"
#include "widgets/WidgetRow.hpp"

namespace quor {

using namespace WidgetParts;

RunningServicesView::RunningServicesView(WidgetFamily family) : WidgetView(family, Gtk::Orientation::HORIZONTAL, 10) {
  // The column takes the width that the illustration leaves.
  column_.set_hexpand(true);
  append(column_);
  if (family == WidgetFamily::systemLarge) add_css_class("quor-widget-large");
}

std::size_t RunningServicesView::limit(WidgetFamily family) { return family == WidgetFamily::systemLarge ? 8 : 3; }

std::string RunningServicesView::addressText(const WidgetSnapshot::Running& running) {
  if (running.port) return ":" + std::to_string(*running.port);
  return std::string(rawValue(running.kind));
}

std::string RunningServicesView::nameText(const WidgetSnapshot::Running& running) {
  // Project "shop" with service "api" gives "shop · api"; without a service the project's name
  // stands alone.
  return running.service ? running.projectName + " · " + *running.service : running.projectName;
}

std::string RunningServicesView::spokenText(const WidgetSnapshot::Running& running) {
  return nameText(running) + ", " + (running.port ? localAddress(*running.port) : addressText(running));
}

std::string RunningServicesView::moreText(std::size_t count, std::size_t shownRows) {
  // The comparison also guards the subtraction, which is unsigned and would wrap if more rows than
  // services were passed.
  return count > shownRows ? "+" + std::to_string(count - shownRows) + " more" : "";
}

void RunningServicesView::show(const SnapshotEntry& entry) {
  removeAll(*this);
  removeAll(column_);
  // The column is a member that outlives each rebuild; emptying the view took it out, so it goes
  // back in before it is filled.
  append(column_);
  const auto& running = entry.snapshot.running;
  column_.append(*Gtk::make_managed<WidgetHeader>("Running", "bolt.horizontal.circle.fill", true));
  if (running.empty()) {
    column_.append(*spacer(Gtk::Orientation::VERTICAL));
    column_.append(*paragraph("All quiet", {"quor-widget-quiet-title", onGradient}));
    column_.append(*paragraph("Start a project in Brantic", {"quor-widget-quiet-hint", onGradient}));
    column_.append(*spacer(Gtk::Orientation::VERTICAL));
  } else {
    // `count` stays the full number of services while `rowCount` is capped: the count line and the
    // "more" text both work from the full number.
    const std::size_t count = running.size(), rowCount = std::min(count, limit(family()));
    column_.append(*countLine(count));
    auto* rows = Gtk::make_managed<RowStack>(7);
    // Tells assistive technology that the rows belong together as a list.
    g_object_set(rows->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_LIST, nullptr);
    AccessibleName::set(*rows, "Running services");
    // The rows take the height left, from its top: the list sits under the count.
    rows->set_vexpand(true);
    for (std::size_t i = 0; i < rowCount; ++i) rows->append(*serviceRow(running[i]));
    column_.append(*rows);
    // The label is captured by value, not read from `more_` later: each stack then writes to the
    // label built with it, even after another show() has replaced the member.
    const auto showMore = [more = more_, count](std::size_t shown) {
      more->set_text(moreText(count, shown));
      more->set_visible(count > shown);
    };
    // Gives the label its text before the first layout. With 12 services in the medium family this
    // is "+9 more"; if the height then holds only two rows, the signal makes it "+10 more".
    showMore(rowCount);
    // A row the height could not hold is left out as well.
    rows->signalShownChanged().connect(showMore);
  }

  if (family() == WidgetFamily::systemSmall) return;
  auto* illustration =
      Gtk::make_managed<IllustrationView>(running.empty() ? IllustrationKind::power : IllustrationKind::play);
  illustration->setPalette(ThemeCatalog::palette(ThemeID::ember, true));
  illustration->set_size_request(92, 92);
  illustration->set_valign(Gtk::Align::START);
  append(*illustration);
}

Gtk::Widget* RunningServicesView::countLine(std::size_t count) {
  auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
  auto* figure = figureLine(std::to_string(count), "quor-widget-live-count", " live", "quor-widget-live-word", 0);
  // figureLine() also serves the tasks widget, which has the soft background, so the gradient's
  // class is added to its parts here.
  for (auto* part = figure->get_first_child(); part; part = part->get_next_sibling()) part->add_css_class(onGradient);
  line->append(*figure);
  // Starts empty; show() fills it once the number of rows is known.
  more_ = label("", {"quor-widget-more", onGradient});
  // Expanding and aligned to its end, the label sits at the far side of the line, away from the
  // count.
  more_->set_hexpand(true);
  more_->set_xalign(1);
  more_->set_valign(Gtk::Align::CENTER);
  line->append(*more_);
  return line;
}

Gtk::Widget* RunningServicesView::serviceRow(const WidgetSnapshot::Running& running) {
  auto* row = Gtk::make_managed<WidgetRow>(spokenText(running), 6);
  row->add_css_class("quor-widget-service");
  auto* dot = Gtk::make_managed<Gtk::Box>();
  dot->add_css_class("quor-widget-status-dot");
  dot->set_valign(Gtk::Align::CENTER);
  row->append(*dot);
  auto* name = label(nameText(running), {"quor-widget-service-name"});
  // The name takes the spare width, which keeps the address at the row's end.
  name->set_hexpand(true);
  name->set_margin_end(2);
  row->append(*name);
  row->append(*label(addressText(running), {"quor-widget-service-address"}));
  return row;
}

}  // namespace quor
