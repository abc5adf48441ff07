/*
 * Lays out a path of crumbs as a row of buttons, chevrons and, where the layout asks for one, a
 * menu with the crumbs left out of the row. Any change of crumbs throws the whole row away and
 * builds it anew, so no widget in it outlives a rebuild. The layout rules supply positions only;
 * the bar turns each into a button, a heading or the menu. Choosing a crumb, in the row or in the
 * menu, passes its page to one callback and changes nothing in the bar itself.
 */
#include "QuorUI/window/BreadcrumbBar.hpp"

#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/tooltip.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/CutLabel.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/window/BreadcrumbLayout.hpp"
#include "QuorUI/window/PageHeading.hpp"
#include "QuorUI/window/ViewStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

// The tallest the overflow menu grows before it scrolls: well inside any screen.
constexpr int overflowMenuHeight = 420;

// The zero minimum sizes undo those a theme gives buttons, so that a crumb's padding sets its size
// within the 34 px row.
constexpr const char* breadcrumbBarCss = R"css(
.quor-crumbs { min-height: 34px; min-width: 24px; padding: 0 12px; }
.quor-crumbs .separator-chevron { -gtk-icon-size: 9px; color: @quor_fg3; }
button.quor-crumb {
  background: none; border: none; box-shadow: none; min-height: 0; min-width: 0;
  padding: 4px 6px; border-radius: 999px; color: @quor_fg2; font-weight: 500;
  transition: background-color 150ms ease-out;
}
button.quor-crumb image { -gtk-icon-size: 10px; }
button.quor-crumb:hover { background-color: @quor_accent_soft; }
button.quor-crumb:active { transform: scale(0.96); }
.quor-crumb-current { padding: 0 6px; color: @quor_fg; font-weight: 600; }
/* The focus ring drawn round the current crumb (4 px out) keeps clear of the chevron before it. */
.quor-crumbs .quor-page-heading { margin-left: 4px; }
menubutton.quor-crumb-more > button { background: none; border: none; box-shadow: none; min-height: 0; min-width: 0; padding: 2px 6px; color: @quor_fg2; font-weight: 600; }
.quor-crumb-menu button { background: none; border: none; box-shadow: none; padding: 6px 10px; }
.quor-crumb-menu button:hover { background-color: @quor_accent_soft; }
)css";

}  // namespace

BreadcrumbBar::BreadcrumbBar(std::vector<Crumb> crumbs, std::function<void(const AppPage&)> onSelect)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 4), crumbs_(std::move(crumbs)), onSelect_(std::move(onSelect)) {
  ViewStyle::install(breadcrumbBarCss);
  add_css_class("quor-crumbs");
  Glass::quorGlass(*this, QuorGlassStyle::regular(), GlassShape::capsule);
  set_valign(Gtk::Align::CENTER);
  set_halign(Gtk::Align::CENTER);
  rebuild();
}

void BreadcrumbBar::setCrumbs(std::vector<Crumb> crumbs) {
  // Equal crumbs keep the present widgets, and with them the keyboard focus and an open menu,
  // which a rebuild would lose.
  if (crumbs == crumbs_) return;
  crumbs_ = std::move(crumbs);
  rebuild();
}

void BreadcrumbBar::rebuild() {
  while (auto* child = get_first_child()) remove(*child);
  // The menu button was among the children just removed, so the old pointer must not be kept. It
  // stays null if the new row has no menu.
  overflow_ = nullptr;
  std::vector<const Crumb*> hidden;
  // These pointers lead into `crumbs_` and hold only while that vector is unchanged. They are used
  // within this rebuild and not stored.
  for (const auto position : BreadcrumbLayout::hidden(crumbs_.size())) hidden.push_back(&crumbs_[position]);
  bool first = true;
  // An entry with a value is a crumb's position; an empty one marks the place of the menu. Entries
  // 0, empty, 4 would give crumb 0, chevron, menu, chevron, crumb 4.
  for (const auto& entry : BreadcrumbLayout::visible(crumbs_.size())) {
    if (!first) {
      auto* chevron = Gtk::make_managed<Gtk::Image>();
      chevron->set_from_icon_name(Symbols::iconName("chevron.right"));
      chevron->add_css_class("separator-chevron");
      // The chevron is mere separation, so it is marked as decoration for assistive technologies.
      AccessibleName::decorative(*chevron);
      append(*chevron);
    }
    append(entry ? *item(crumbs_[*entry], first) : *overflowMenu(hidden));
    first = false;
  }
}

Gtk::Widget* BreadcrumbBar::item(const Crumb& crumb, bool first) {
  // A crumb without a page leads nowhere: it becomes a heading in place of a button.
  if (!crumb.page) {
    auto* label = Gtk::make_managed<Gtk::Label>(oneLine(crumb.title));
    label->add_css_class("quor-crumb-current");
    label->set_single_line_mode(true);
    // A long name gives way in its middle, where the start and the end that tell names apart
    // stay; the whole of it shows on hover, and only then.
    label->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    CutLabel::showWholeOnHover(*label);
    return Gtk::make_managed<PageHeading>(*label);
  }
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
  // Only the crumb that opens the row carries the grid icon, and only when it is a button.
  if (first) {
    auto* grid = Gtk::make_managed<Gtk::Image>();
    grid->set_from_icon_name(Symbols::iconName("square.grid.2x2"));
    content->append(*grid);
  }
  auto* title = Gtk::make_managed<Gtk::Label>(oneLine(crumb.title));
  title->set_ellipsize(Pango::EllipsizeMode::END);
  content->append(*title);
  auto* button = Gtk::make_managed<Gtk::Button>();
  AccessibleName::from(*button, *title);
  button->set_child(*content);
  button->add_css_class("quor-crumb");
  Tooltip::set(*button, "Go to " + oneLine(crumb.title));
  // The page is copied into the handler because `crumb` refers into `crumbs_`, which setCrumbs
  // replaces. Tracking the bar disconnects the handler once the bar is gone.
  button->signal_clicked().connect(sigc::track_object([this, page = *crumb.page] { onSelect_(page); }, *this));
  return button;
}

Gtk::Widget* BreadcrumbBar::overflowMenu(const std::vector<const Crumb*>& hidden) {
  auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
  list->add_css_class("quor-crumb-menu");
  auto* popover = Gtk::make_managed<Gtk::Popover>();
  for (const auto* crumb : hidden) {
    // A hidden crumb with no page would give an entry that does nothing, so it is left out.
    if (!crumb->page) continue;
    auto* label = Gtk::make_managed<Gtk::Label>(oneLine(crumb->title));
    label->set_xalign(0);
    auto* button = Gtk::make_managed<Gtk::Button>();
    button->set_child(*label);
    AccessibleName::from(*button, *label);
    button->signal_clicked().connect(sigc::track_object(
        [this, popover, page = *crumb->page] {
          // The menu closes before the callback runs, since the callback may lead to new crumbs,
          // and the rebuild would destroy this popover.
          popover->popdown();
          onSelect_(page);
        },
        *this));
    list->append(*button);
  }
  // A deep folder hides many crumbs: the menu scrolls rather than run off the screen.
  auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
  scroller->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  // Lets a short list take just the height it needs. Without it the scroller would ask for little
  // more than its minimum, however many entries it has. The maximum set next stops the growth at
  // 420 px, and the list scrolls beyond that.
  scroller->set_propagate_natural_height(true);
  scroller->set_max_content_height(overflowMenuHeight);
  scroller->set_child(*list);
  popover->set_child(*scroller);
  // The row owns this button once it is appended; `overflow_` only points to it until the next
  // rebuild.
  overflow_ = Gtk::make_managed<Gtk::MenuButton>();
  overflow_->set_label("…");
  Tooltip::set(*overflow_, "More folders");
  AccessibleName::makeMenuButton(*overflow_);
  // The visible label is a bare ellipsis, which says little when spoken, so the name comes from
  // the tooltip set above.
  AccessibleName::fromTooltip(*overflow_);
  overflow_->set_always_show_arrow(false);
  overflow_->add_css_class("quor-crumb-more");
  overflow_->set_popover(*popover);
  return overflow_;
}

}  // namespace quor
