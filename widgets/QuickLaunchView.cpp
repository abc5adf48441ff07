#include "widgets/QuickLaunchView.hpp"

#include <gtkmm/grid.h>
#include <gtkmm/image.h>

#include <algorithm>

#include "QuorUI/app/RunLink.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/Tooltip.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"
#include "widgets/WidgetHeader.hpp"

namespace quor {

using namespace WidgetParts;

QuickLaunchView::QuickLaunchView(WidgetFamily family, LinkOpener openLink)
    : WidgetView(family, Gtk::Orientation::VERTICAL, 7),
      openLink_(std::move(openLink)),
      follower_(*this, [this](const Theme& theme) {
        if (pin_) pin_->setPalette(theme.palette);
      }) {
  notice_.set_wrap(true);
  notice_.set_max_width_chars(32);
  notice_.set_xalign(0);
  notice_.add_css_class("quor-widget-notice");
  problem_.set_child(notice_);
  problem_.set_position(Gtk::PositionType::BOTTOM);
}

QuickLaunchView::~QuickLaunchView() { letGoOfProblem(); }

// The popover hangs on a cell, which a new snapshot replaces: it leaves the cell first.
void QuickLaunchView::letGoOfProblem() {
  if (problem_.get_parent()) problem_.unparent();
}

QuickLaunchView::Grid QuickLaunchView::grid(WidgetFamily family) {
  if (family == WidgetFamily::systemSmall) return {1, 3};
  return {2, 6};
}

std::string QuickLaunchView::url(const std::string& projectID) { return RunLink::make(projectID); }

void QuickLaunchView::show(const SnapshotEntry& entry) {
  letGoOfProblem();
  removeAll(*this);
  cells_.clear();
  pin_ = nullptr;
  append(*Gtk::make_managed<WidgetHeader>("Quick Launch", "play.circle.fill", false));
  const auto& pinned = entry.snapshot.pinned;
  if (pinned.empty()) {
    append(*spacer(Gtk::Orientation::VERTICAL));
    append(*emptyState());
    append(*spacer(Gtk::Orientation::VERTICAL));
  } else {
    append(*launchGrid(pinned));
    append(*spacer(Gtk::Orientation::VERTICAL));
  }
}

Gtk::Widget* QuickLaunchView::launchGrid(const std::vector<WidgetSnapshot::PinnedProject>& pinned) {
  const Grid shape = grid(family());
  auto* layout = Gtk::make_managed<Gtk::Grid>();
  layout->set_column_spacing(6);
  layout->set_row_spacing(6);
  layout->set_column_homogeneous(true);
  const std::size_t shown = std::min(pinned.size(), shape.cells);
  for (std::size_t i = 0; i < shown; ++i) {
    auto* button = cell(pinned[i]);
    cells_.push_back(button);
    layout->attach(*button, static_cast<int>(i) % shape.columns, static_cast<int>(i) / shape.columns);
  }
  // Columns keep their share of the width even while the first row is not full.
  for (std::size_t i = shown; i < static_cast<std::size_t>(shape.columns); ++i)
    layout->attach(*Gtk::make_managed<Gtk::Box>(), static_cast<int>(i), 0);
  return layout;
}

Gtk::Widget* QuickLaunchView::badge(bool isRunning) {
  if (isRunning) {
    // A project that runs already: a click would start nothing, so no play sign, the running dot.
    auto* dot = Gtk::make_managed<Gtk::Box>();
    dot->add_css_class("quor-widget-status-dot");
    dot->set_halign(Gtk::Align::CENTER);
    dot->set_valign(Gtk::Align::CENTER);
    dot->set_hexpand(true);
    auto* mark = Gtk::make_managed<Gtk::Box>();
    mark->add_css_class("quor-widget-running-mark");
    mark->set_valign(Gtk::Align::CENTER);
    // The dot takes the mark's width to sit in its middle; the mark itself keeps to its size.
    mark->set_hexpand(false);
    mark->append(*dot);
    return mark;
  }
  auto* play = Gtk::make_managed<Gtk::Image>();
  play->set_from_icon_name(Symbols::iconName("play.fill"));
  play->add_css_class("quor-widget-play");
  play->set_valign(Gtk::Align::CENTER);
  return play;
}

std::string QuickLaunchView::cellName(const WidgetSnapshot::PinnedProject& pin) {
  return pin.isRunning ? pin.name + ", running" : pin.name;
}

Gtk::Button* QuickLaunchView::cell(const WidgetSnapshot::PinnedProject& pin) {
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  content->append(*badge(pin.isRunning));
  auto* name = label(pin.name, {"quor-widget-launch-name"});
  name->set_hexpand(true);
  content->append(*name);

  auto* button = Gtk::make_managed<Gtk::Button>();
  button->add_css_class("quor-widget-launch");
  button->set_child(*content);
  button->set_cursor("pointer");
  AccessibleName::set(*button, cellName(pin));
  if (pin.isRunning) Tooltip::set(*button, "Running");
  button->signal_clicked().connect(sigc::track_object(
      [this, button, link = url(pin.id)] {
        if (const auto problem = openLink_(link)) tell(*button, *problem);
      },
      *this));
  return button;
}

void QuickLaunchView::tell(Gtk::Widget& cell, const std::string& text) {
  notice_.set_text(text);
  // The widget may be smaller than the text: a popover may reach past the widget's edges.
  letGoOfProblem();
  problem_.set_parent(cell);
  problem_.popup();
}

// The drawing over its two lines, in the middle of the widget: each line keeps to one, where
// beside the drawing the title would have wrapped in the room left to it.
Gtk::Widget* QuickLaunchView::emptyState() {
  pin_ = Gtk::make_managed<IllustrationView>(IllustrationKind::pin);
  pin_->setPalette(WindowContext::themeOf(*this).palette);
  pin_->set_size_request(60, 60);
  pin_->set_halign(Gtk::Align::CENTER);

  auto* state = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 3);
  state->append(*pin_);
  for (auto* line : {label("No pins yet", {"quor-widget-headline"}), label("Pin projects in Brantic", {"quor-widget-caption"})}) {
    line->set_xalign(0.5);
    state->append(*line);
  }
  return state;
}

}  // namespace quor
