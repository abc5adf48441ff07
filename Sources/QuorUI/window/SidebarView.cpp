/*
 * Builds the window's left column once, then keeps it in step with the model. A click only writes
 * to the model; the model's change signals lead back to sync, which recomputes the counts, the
 * selected marks and the highlighted row in one pass. The column's marks and its highlight ask the
 * same isSelected functions, so they agree. The profile's name and avatar depend on the settings
 * and are refreshed apart, by syncProfile. The rows must be built before sync runs, because a
 * row's count label is null until buildRow makes it.
 */
#include "QuorUI/window/SidebarView.hpp"

#include <gtkmm/image.h>
#include <gtkmm/separator.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/window/HomeTexts.hpp"
#include "QuorUI/window/ViewStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

// A row in the column paints no background, even when selected: the fill comes from the one
// highlight behind the rows, and the button changes only its text colours. The profile row lies
// outside that column, so it paints its own fill.
constexpr const char* sidebarViewCss = R"css(
.quor-sidebar { background-color: mix(@quor_canvas, @quor_surface, 0.5); border-right: 1px solid @quor_line; }
.quor-sidebar-brand { padding: 4px 12px 10px 12px; }
.quor-sidebar-brand image { color: @quor_accent; -gtk-icon-size: 20px; }
.quor-sidebar-brand label { font-weight: 700; font-size: 15px; color: @quor_fg; }
.quor-sidebar-group { padding: 14px 12px 2px 12px; font-size: 10px; font-weight: 700; letter-spacing: 0.8px; color: @quor_fg3; }
button.quor-sidebar-row {
  background: none; border: none; box-shadow: none; min-height: 0;
  padding: 8px 12px; border-radius: 10px; color: @quor_fg;
  transition: color 250ms ease-out;
}
button.quor-sidebar-row .title { font-weight: 500; }
button.quor-sidebar-row .count { font-size: 11px; font-weight: 600; color: @quor_fg3; }
button.quor-sidebar-row.selected { color: @quor_selected_fg; }
button.quor-sidebar-row.selected .count { color: @quor_fg3_on_selected; }
.quor-sidebar-highlight { background-color: @quor_selected_fill; border-radius: 10px; }
button.quor-profile-row {
  background: none; border: none; box-shadow: none; padding: 10px; border-radius: 12px; margin: 10px;
  transition: background-color 250ms ease-out;
}
button.quor-profile-row.selected { background-color: @quor_selected_fill; }
button.quor-profile-row .name { font-weight: 600; color: @quor_fg; }
button.quor-profile-row .caption { font-size: 11px; color: @quor_fg2; }
button.quor-profile-row image { color: @quor_fg3; }
.quor-sidebar separator { background-color: @quor_line; }
)css";

// Drawn highlighted, and said to be the page shown.
void markSelected(Gtk::Widget& row, bool selected) {
  if (selected) row.add_css_class("selected");
  else row.remove_css_class("selected");
  AccessibleName::setSelected(row, selected);
}

}  // namespace

SidebarView::SidebarView(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), model_(model), avatar_(model.currentSettings(), 34) {
  // install remembers rules by the address of the text, so passing this one constant adds the
  // sheet once, however many sidebars are made.
  ViewStyle::install(sidebarViewCss);
  add_css_class("quor-sidebar");
  set_size_request(240, -1);
  // Set outright, because GTK would otherwise let the expanding title labels inside make the whole
  // sidebar expand.
  set_hexpand(false);
  column_.set_margin(10);

  auto* brand = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  brand->add_css_class("quor-sidebar-brand");
  auto* bolt = Gtk::make_managed<Gtk::Image>();
  bolt->set_from_icon_name(Symbols::iconName("bolt.horizontal.circle.fill"));
  AccessibleName::decorative(*bolt);
  brand->append(*bolt);
  brand->append(*Gtk::make_managed<Gtk::Label>("Brantic"));
  column_.append(*brand);

  // The table's order is the order on screen, as buildRow appends to the column. Map nodes never
  // move, so the buttons can live inside the map while GTK holds them as children.
  for (const auto& [filter, title] : RawValues<ProjectFilter>::table) {
    auto& row = filterRows_[filter];
    buildRow(row, std::string(title), std::string(symbol(filter)));
    row.button.signal_clicked().connect(sigc::track_object([this, filter] { model_.select(filter); }, *this));
  }
  auto* group = Gtk::make_managed<Gtk::Label>();
  AccessibleName::showInCapitals(*group, "Workspace");
  group->add_css_class("quor-sidebar-group");
  group->set_xalign(0);
  column_.append(*group);
  buildRow(tasks_, "Tasks", "checklist");
  tasks_.button.signal_clicked().connect(sigc::track_object([this] { model_.page.set(AppPage::tasks()); }, *this));
  buildRow(ai_, "AI Assistant", "sparkles");
  ai_.button.signal_clicked().connect(sigc::track_object([this] { model_.page.set(AppPage::ai()); }, *this));

  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_vexpand(true);
  // highlight_ already wraps column_, so only the wrapper goes into the scroller. The profile row
  // is appended outside it and stays at the bottom while the rows scroll.
  scroller_.set_child(highlight_);
  append(scroller_);
  append(*Gtk::make_managed<Gtk::Separator>());
  buildProfile();

  // sync recomputes everything, so it doesn't matter which of these fires or how often.
  for (auto* signal : {&model_.page.signalChanged(), &model_.filter.signalChanged(),
                       &model_.showOnlyUncommitted.signalChanged(), &model_.signalDerivedChanged(),
                       &model_.tasks.signalChanged(), &model_.agentRuns.signalChanged()})
    signal->connect(sigc::mem_fun(*this, &SidebarView::sync));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &SidebarView::syncProfile));
  sync();
  syncProfile();
}

// Fills a Row that already lives in the sidebar. The count label starts empty and gets its text
// from showCount; the button's content owns it, and row.count only points at it.
void SidebarView::buildRow(Row& row, const std::string& title, const std::string& symbol) {
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(symbol));
  image->set_size_request(20, -1);
  auto* label = Gtk::make_managed<Gtk::Label>(title);
  label->add_css_class("title");
  // Takes the spare width, which pushes the count to the right edge.
  label->set_hexpand(true);
  label->set_xalign(0);
  row.count = Gtk::make_managed<Gtk::Label>();
  row.count->add_css_class("count");
  content->append(*image);
  content->append(*label);
  content->append(*row.count);
  row.button.set_child(*content);
  row.title = title;
  row.button.add_css_class("quor-sidebar-row");
  column_.append(row.button);
}

void SidebarView::buildProfile() {
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
  texts->set_hexpand(true);
  texts->set_valign(Gtk::Align::CENTER);
  name_.add_css_class("name");
  name_.set_xalign(0);
  name_.set_single_line_mode(true);
  name_.set_ellipsize(Pango::EllipsizeMode::END);
  // The sidebar keeps its width whatever the name: the name asks for none and takes what the
  // row leaves.
  name_.set_max_width_chars(1);
  auto* caption = Gtk::make_managed<Gtk::Label>("Settings");
  caption->add_css_class("caption");
  caption->set_xalign(0);
  texts->append(name_);
  texts->append(*caption);
  auto* gear = Gtk::make_managed<Gtk::Image>();
  gear->set_from_icon_name(Symbols::iconName("gearshape"));
  content->append(avatar_);
  content->append(*texts);
  content->append(*gear);
  profile_.set_child(*content);
  profile_.add_css_class("quor-profile-row");
  Tooltip::set(profile_, "Profile and settings");
  AccessibleName::fromTooltip(profile_);
  profile_.signal_clicked().connect(
      sigc::track_object([this] { model_.page.set(AppPage::settings(SettingsSection::profile)); }, *this));
  append(profile_);
}

// A filter is marked only on the home page, and not while just the uncommitted projects are shown,
// whatever value the model's filter still holds.
bool SidebarView::isSelected(const AppModel& model, ProjectFilter filter) {
  return model.page.get() == AppPage::home() && model.filter.get() == filter && !model.showOnlyUncommitted.get();
}

bool SidebarView::isSelected(const AppModel& model, const AppPage& page) { return model.page.get() == page; }

void SidebarView::showCount(Row& row, int count) {
  const std::string shown = HomeTexts::sidebarCount(count);
  // An empty count takes no room.
  row.count->set_text(shown);
  // Hidden rather than left blank, since the box would still put its spacing of 10 before an empty
  // label.
  row.count->set_visible(!shown.empty());
  AccessibleName::set(row.button, HomeTexts::sidebarRowName(row.title, count));
}

void SidebarView::sync() {
  const auto& counts = model_.derived().filterCounts;
  for (auto& [filter, row] : filterRows_) {
    const auto found = counts.find(filter);
    showCount(row, found == counts.end() ? 0 : found->second);
    markSelected(row.button, isSelected(model_, filter));
  }
  showCount(tasks_, model_.openTaskCount());
  showCount(ai_, model_.runningAgentCount());
  markSelected(tasks_.button, isSelected(model_, AppPage::tasks()));
  markSelected(ai_.button, isSelected(model_, AppPage::ai()));
  // Compares the kind alone, since a settings page also carries its section: the row stays marked
  // whichever section is open.
  markSelected(profile_, model_.page.get().kind == AppPage::Kind::settings);
  highlight_.select(selectedRow());
}

// The row to draw the highlight behind, or null when no row of the column is selected, as on a
// settings page. The profile row is never returned, because it isn't in the column. At most one
// row can match, so the order of the checks doesn't matter.
Gtk::Widget* SidebarView::selectedRow() {
  for (auto& [filter, row] : filterRows_)
    if (isSelected(model_, filter)) return &row.button;
  if (isSelected(model_, AppPage::tasks())) return &tasks_.button;
  if (isSelected(model_, AppPage::ai())) return &ai_.button;
  return nullptr;
}

void SidebarView::syncProfile() {
  name_.set_text(oneLine(model_.currentSettings().displayName));
  avatar_.setSettings(model_.currentSettings());
}

}  // namespace quor
