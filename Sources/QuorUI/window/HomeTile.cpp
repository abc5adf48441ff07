/*
 * Shows one project or collection as a clickable card that can be refilled for another item. The
 * constructor builds the lasting layout and the click gesture; show then swaps the icon, texts and
 * run pill, and a click sends the model to the page of the item last shown. Until show has run
 * there is no item, and a click does nothing.
 */
#include "QuorUI/window/HomeTile.hpp"

#include <gtkmm/gestureclick.h>

#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* rules = R"css(
.quor-tile-title { font-size: 15px; font-weight: 600; color: @quor_fg; }
.quor-tile-detail { font-size: 12px; color: @quor_fg2; }
)css";

// The kind is tested first because std::get throws when the variant holds the other type.
std::string detailOf(const HomeItem& item) {
  if (!item.isCollection()) return ProjectSubtitle::text(std::get<Project>(item.value));
  return HomeText::appsInside(static_cast<int>(std::get<ProjectNode>(item.value).apps().size()));
}

}  // namespace

HomeTile::HomeTile(AppModel& model) : model_(model) {
  ViewStyle::install(rules);
  title_.add_css_class("quor-tile-title");
  detail_.add_css_class("quor-tile-detail");
  for (auto* label : {&title_, &detail_}) {
    label->set_xalign(0);
    label->set_single_line_mode(true);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    texts_.append(*label);
  }
  texts_.set_hexpand(true);
  texts_.set_valign(Gtk::Align::CENTER);
  controls_.set_valign(Gtk::Align::CENTER);
  row_.set_margin(16);
  row_.append(texts_);
  row_.append(controls_);
  card_.append(row_);
  card_.set_size_request(340, 96);
  setChild(card_);
  hoverLift(22);
  auto click = Gtk::GestureClick::create();
  click->signal_released().connect(sigc::mem_fun(*this, &HomeTile::onReleased));
  add_controller(click);
}

void HomeTile::show(const HomeItem& item) {
  if (item_ == item) return;
  item_ = item;
  id_ = item.id();
  // The old icon must leave the row before the assignment below destroys it. On the first call
  // there is none yet.
  if (tile_) row_.remove(*tile_);
  const std::string glyph = item.isCollection() ? "folder.fill" : ProjectGlyph::symbol(std::get<Project>(item.value));
  tile_ = std::make_unique<IconTile>(item.title(), glyph, 56);
  // The texts and controls are in the row since construction, so the icon goes in front of them.
  row_.prepend(*tile_);
  title_.set_text(item.title());
  detail_.set_text(detailOf(item));
  while (auto* child = controls_.get_first_child()) controls_.remove(*child);
  // Collections have no run pill. Returning only after the controls are emptied keeps a recycled
  // cell from showing the previous project's pill.
  if (item.isCollection()) return;
  const auto project = std::get<Project>(item.value);
  // The run control of the project cards is not in this branch yet: a one-click toggle.
  const bool running = model_.isRunning(project);
  // The action captures its own copy of the project, as the local one is gone by the time of the
  // click.
  controls_.append(*Gtk::make_managed<Pill>(running ? "Stop" : "Run",
                                            running ? PillStyle::destructive : PillStyle::prominent,
                                            running ? "stop.fill" : "play.fill",
                                            [this, project] { model_.toggleRun(project).detach(); }));
}

void HomeTile::open() {
  if (!item_) return;
  if (item_->isCollection()) {
    model_.page.set(AppPage::collection(id_));
    return;
  }
  model_.page.set(AppPage::project(id_));
  // A project opens on its overview, whichever tab was in use before.
  model_.detailTab.set(DetailTab::overview);
}

void HomeTile::onReleased(int, double x, double y) {
  // Walks up from the innermost widget under the pointer; meeting the controls box on the way
  // means the click was for the run pill, so the page stays closed.
  for (auto* widget = pick(x, y, Gtk::PickFlags::DEFAULT); widget && widget != this; widget = widget->get_parent())
    if (widget == &controls_) return;
  open();
}

}  // namespace quor
