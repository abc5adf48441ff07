#include "QuorUI/browser/ActiveFilterBar.hpp"

#include <algorithm>
#include <cmath>

#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/FilterChips.hpp"
#include "QuorUI/browser/FilterPanel.hpp"
#include "QuorUI/browser/FlowLayout.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

// Every change of the filters moves the bar and the badge on this spring.
constexpr Motion::Spring filtersSpring{0.3, 1.0};
constexpr int barSpacing = 8;
constexpr int badgeOffset = 3;

std::vector<FlowSize> idealSizes(const std::vector<Gtk::Widget*>& children) {
  return FlowLayout::idealSizes(std::vector<const Gtk::Widget*>(children.begin(), children.end()));
}

bool samePlace(const FlowPlacement& a, const FlowPlacement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

Gtk::Allocation allocationOf(const FlowPlacement& at) {
  return Gtk::Allocation(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                         static_cast<int>(std::lround(at.width)), static_cast<int>(std::lround(at.height)));
}

}  // namespace

ActiveFilterBar::ActiveFilterBar(AppModel& model)
    : Glib::ObjectBase("QuorActiveFilterBar"),
      model_(model),
      glide_(*this, filtersSpring, 1, [this](double) { queue_allocate(); }) {
  BrowserStyle::install();
  clear_.add_css_class("flat");
  clear_.add_css_class("quor-clear-all");
  clear_.signal_clicked().connect(sigc::track_object([this] { model_.clearFilters(); }, *this));
  clear_.set_parent(*this);
  // A custom container lets go of its children while it is disposed.
  signal_destroy().connect(sigc::track_object(
      [this] {
        while (Gtk::Widget* child = get_first_child()) child->unparent();
      },
      *this));
  model_.filters.signalChanged().connect(sigc::mem_fun(*this, &ActiveFilterBar::sync));
  sync();
  glideNextLayout_ = false;  // the first chips are simply there
}

ActiveFilterBar::~ActiveFilterBar() {
  if (gobj())
    while (Gtk::Widget* child = get_first_child()) child->unparent();
}

ActiveFilterBar::Chip ActiveFilterBar::makeChip(const std::string& key, const std::string& title) {
  auto* button = Gtk::make_managed<Gtk::Button>();
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  auto* label = Gtk::make_managed<Gtk::Label>(title);
  row->append(*label);
  auto* cross = Gtk::make_managed<Gtk::Image>();
  cross->set_from_icon_name(Symbols::iconName("xmark"));
  cross->set_pixel_size(9);
  row->append(*cross);
  button->set_child(*row);
  button->add_css_class("quor-active-chip");
  Tooltip::set(*button, "Remove this filter");
  AccessibleName::set(*button, "Remove filter " + title);
  // The chip stays a while after its click to shrink away, so removing its value right away is
  // safe.
  button->signal_clicked().connect(sigc::track_object([this, key] { remove(key); }, *this));
  auto* press = Gtk::make_managed<MotionBin>(*button);
  press->pressable(*button);
  auto* presence = Gtk::make_managed<PresenceBin>(*press, filtersSpring, false);
  presence->insert_before(*this, clear_);
  presence->setPresent(true);
  return {key, presence, label};
}

void ActiveFilterBar::leave(Chip chip) {
  // A chip taken back before the bar ever laid it out was never seen, and has no place to
  // shrink away from: laid out where it had none, it would be given no room at all.
  if (!glides_.contains(chip.presence)) return chip.presence->unparent();
  leaving_.push_back(chip);
  chip.presence->set_can_target(false);  // a chip on its way out takes no more clicks
  chip.presence->setPresent(false, [this, presence = chip.presence] {
    // Out of the spring's own callback before the chip is taken apart.
    Glib::signal_idle().connect_once(sigc::track_object(
        [this, presence] {
          std::erase_if(leaving_, [&](const Chip& gone) { return gone.presence == presence; });
          glides_.erase(presence);
          presence->unparent();
        },
        *this));
  });
}

void ActiveFilterBar::sync() {
  const std::vector<FilterChips::Active> active = FilterChips::active(model_.filters.get());
  std::vector<Chip> staying;
  for (const FilterChips::Active& wanted : active) {
    const auto found = std::find_if(chips_.begin(), chips_.end(), [&](const Chip& c) { return c.key == wanted.key; });
    if (found == chips_.end()) {
      staying.push_back(makeChip(wanted.key, wanted.title));
      continue;
    }
    found->label->set_text(wanted.title);
    staying.push_back(*found);
    chips_.erase(found);
  }
  for (Chip& gone : chips_) leave(gone);
  chips_ = std::move(staying);
  for (Chip& chip : chips_) chip.presence->insert_before(*this, clear_);
  glideNextLayout_ = true;
  queue_resize();
}

void ActiveFilterBar::remove(const std::string& key) {
  ProjectFilterSet filters = model_.filters.get();
  for (const FilterChips::Active& chip : FilterChips::active(filters))
    if (chip.key == key) {
      chip.remove(filters);
      model_.filters.set(std::move(filters));
      return;
    }
}

std::vector<Gtk::Widget*> ActiveFilterBar::stayingChildren() const {
  std::vector<Gtk::Widget*> children;
  for (const Chip& chip : chips_) children.push_back(chip.presence);
  children.push_back(const_cast<Gtk::Button*>(&clear_));
  return children;
}

Gtk::SizeRequestMode ActiveFilterBar::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

// Chips that are leaving take no room: the bar already has the size of what stays.
void ActiveFilterBar::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                    int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  FlowLayout::measureFlow(idealSizes(stayingChildren()), barSpacing, orientation, forSize, minimum, natural);
}

// Only the place glides; a chip whose text changed takes its new size at once, so its text
// never overflows its capsule.
FlowPlacement ActiveFilterBar::shownPlacement(const Glide& glide) const {
  const double amount = glide_.value();
  return {Motion::between(glide.from.x, glide.to.x, amount), Motion::between(glide.from.y, glide.to.y, amount), glide.to.width,
          glide.to.height};
}

void ActiveFilterBar::size_allocate_vfunc(int width, int, int) {
  const std::vector<Gtk::Widget*> children = stayingChildren();
  const std::vector<FlowPlacement> targets = FlowArrangement(idealSizes(children), width, barSpacing).placements();
  bool moved = false;
  for (std::size_t index = 0; index < children.size(); ++index) {
    // A new chip grows in where it belongs.
    const auto [known, added] = glides_.try_emplace(children[index], Glide{targets[index], targets[index]});
    moved = moved || !samePlace(known->second.to, targets[index]);
  }
  // Only a change of the filters glides, from wherever each child is shown now; a bar that is
  // resized follows at once.
  const bool glide = moved && glideNextLayout_;
  for (std::size_t index = 0; moved && index < children.size(); ++index) {
    Glide& place = glides_[children[index]];
    place = {glide ? shownPlacement(place) : targets[index], targets[index]};
  }
  for (const Chip& chip : leaving_) {
    Glide& place = glides_[chip.presence];
    place = {shownPlacement(place), shownPlacement(place)};
  }
  if (glide) {
    glide_.jumpTo(0);
    glide_.animateTo(1);
  }
  glideNextLayout_ = false;
  for (Gtk::Widget* child : children) child->size_allocate(allocationOf(shownPlacement(glides_[child])), -1);
  for (const Chip& chip : leaving_) chip.presence->size_allocate(allocationOf(glides_[chip.presence].to), -1);
}

std::vector<std::string> ActiveFilterBar::chipTitles() const {
  std::vector<std::string> titles;
  for (const Chip& chip : chips_) titles.push_back(chip.label->get_text());
  return titles;
}

std::size_t ActiveFilterBar::shownChipCount() const { return chips_.size() + leaving_.size(); }

void ActiveFilterBar::press(std::size_t chip) {
  const std::vector<FilterChips::Active> chips = FilterChips::active(model_.filters.get());
  if (chip < chips.size()) remove(chips[chip].key);
}

PresenceBin* ActiveFilterBar::chipNamed(const std::string& title) const {
  for (const std::vector<Chip>* group : {&chips_, &leaving_})
    for (const Chip& chip : *group)
      if (chip.label->get_text() == Glib::ustring(title)) return chip.presence;
  return nullptr;
}

HeaderFilterButton::HeaderFilterButton(AppModel& model)
    : model_(model), badgePresence_(badge_, filtersSpring, false) {
  BrowserStyle::install();
  auto* icon = Gtk::make_managed<Gtk::Image>();
  icon->set_from_icon_name(Symbols::iconName("line.3.horizontal.decrease"));
  button_.set_child(*icon);
  button_.add_css_class("quor-header-circle");
  Tooltip::set(button_, "Filter projects");
  AccessibleName::fromTooltip(button_);
  button_.signal_clicked().connect(sigc::track_object(
      [this] {
        if (popover_.get_visible()) return popover_.popdown();
        // The panel is made as it first opens, not with the page, whose first frame never shows it.
        if (!popover_.get_child()) popover_.set_child(*Gtk::make_managed<FilterPanel>(model_));
        popover_.popup();
      },
      *this));
  face_.set_child(button_);
  setChild(face_);
  pressable(button_);

  badge_.add_css_class("quor-filter-badge");
  badgePresence_.set_can_target(false);
  face_.add_overlay(badgePresence_);
  face_.signal_get_child_position().connect(sigc::mem_fun(*this, &HeaderFilterButton::placeBadge), false);

  popover_.set_position(Gtk::PositionType::BOTTOM);
  popover_.set_parent(button_);
  AccessibleName::placePopover(popover_);
  model_.filters.signalChanged().connect(sigc::mem_fun(*this, &HeaderFilterButton::sync));
  sync();
}

HeaderFilterButton::~HeaderFilterButton() { popover_.unparent(); }

// On the face's top-trailing corner, moved out past it by 3 points each way.
bool HeaderFilterButton::placeBadge(Gtk::Widget* child, Gdk::Rectangle& allocation) {
  if (child != &badgePresence_) return false;
  int minimum = 0, width = 0, height = 0, ignored = -1;
  badgePresence_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, width, ignored, ignored);
  badgePresence_.measure(Gtk::Orientation::VERTICAL, width, minimum, height, ignored, ignored);
  allocation = Gdk::Rectangle(face_.get_width() - width + badgeOffset, -badgeOffset, width, height);
  return true;
}

void HeaderFilterButton::sync() {
  const int count = model_.filters.get().activeCount();
  // A badge on its way out keeps the last count it stood for.
  if (count > 0) badge_.set_text(std::to_string(count));
  badgePresence_.setPresent(count > 0);
  // The badge is only drawn: the button says it too.
  Spoken::describe(button_, FilterChips::filtersOn(count));
}

}  // namespace quor
