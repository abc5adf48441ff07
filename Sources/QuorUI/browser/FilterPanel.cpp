#include "QuorUI/browser/FilterPanel.hpp"

#include <algorithm>

#include "QuorKit/RawValue.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/FilterChips.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

// A chip turns on this spring; everything else in the panel eases over 0.2 s (its style rules
// hold the same time).
constexpr Motion::Spring chipSpring{0.25, 1.0};
constexpr unsigned panelEaseMs = 200;
// The groups of options, whose headings their options carry in their names.
constexpr const char* collectionsGroup = "Collections";
constexpr const char* gitGroup = "Git";

template <class E>
std::vector<std::string> rawTitles() {
  std::vector<std::string> titles;
  for (const auto& entry : RawValues<E>::table) titles.emplace_back(entry.second);
  return titles;
}

template <class E>
std::size_t position(E value) {
  std::size_t index = 0;
  for (const auto& entry : RawValues<E>::table) {
    if (entry.first == value) return index;
    ++index;
  }
  return 0;
}

// `row` stays as tall as `tallest` makes it while `tallest` is hidden.
void keepHeightOf(Gtk::Widget& row, Gtk::Widget& tallest) {
  int minimum = 0, natural = 0, ignored = 0;
  tallest.measure(Gtk::Orientation::VERTICAL, -1, minimum, natural, ignored, ignored);
  row.set_size_request(-1, natural);
}

}  // namespace

FilterChip::FilterChip(const std::string& title, bool selected, std::function<void()> action)
    : action_(std::move(action)), check_(checkImage_, chipSpring, selected), label_(title) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
  checkImage_.set_from_icon_name(Symbols::iconName("checkmark"));
  checkImage_.set_pixel_size(9);
  checkImage_.set_margin_end(4);  // the gap to the title opens and closes with the checkmark
  row->append(check_);
  row->append(label_);
  button_.set_child(*row);
  AccessibleName::from(button_, label_);
  AccessibleName::makeCheckable(button_);
  button_.add_css_class("quor-filter-chip");
  button_.signal_clicked().connect(sigc::track_object([this] { action_(); }, *this));
  setChild(button_);
  pressable(button_);
  setSelected(selected);
}

void FilterChip::setSelected(bool selected) {
  selected_ = selected;
  check_.setRevealed(selected);
  if (selected) button_.add_css_class("selected");
  else button_.remove_css_class("selected");
  AccessibleName::setChosen(button_, selected);
}

FilterPanel::FilterPanel(AppModel& model) : Glib::ObjectBase("QuorFilterPanel"), model_(model) {
  BrowserStyle::install();
  add_css_class("quor-filter-panel");
  column_.set_margin(18);
  column_.set_parent(*this);
  // A custom container lets go of its child while it is disposed: for a managed panel (the
  // popover's) that is before its C++ destructor runs.
  signal_destroy().connect(sigc::track_object(
      [this] {
        if (auto* child = get_first_child()) child->unparent();
      },
      *this));

  auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
  auto* title = Gtk::make_managed<Gtk::Label>("Filter projects");
  title->add_css_class("quor-filter-title");
  title->set_hexpand(true);
  title->set_xalign(0);
  clear_.add_css_class("flat");
  clear_.add_css_class("quor-clear-all");
  clear_.signal_clicked().connect(sigc::track_object([this] { model_.clearFilters(); }, *this));
  clearPlace_.set_transition_type(Gtk::RevealerTransitionType::CROSSFADE);
  clearPlace_.set_transition_duration(panelEaseMs);
  clearPlace_.set_child(clear_);
  clearPlace_.property_child_revealed().signal_changed().connect(
      sigc::mem_fun(*this, &FilterPanel::hideClearAllOnceFaded));
  header->append(*title);
  header->append(clearPlace_);
  column_.append(*header);
  keepHeightOf(*header, clear_);

  for (const auto& [kind, title] : RawValues<KindFilter>::table) {
    kindChips_.push_back(std::make_unique<FilterChip>(std::string(title), false, [this, kind = kind] {
      change([kind](ProjectFilterSet& set) { FilterChips::toggle(set.kinds, kind); });
    }));
    kinds_.append(*kindChips_.back());
  }
  column_.append(*section("Type", kinds_));
  frameworkScroller_.set_child(frameworks_);
  frameworkScroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  frameworkScroller_.set_propagate_natural_height(true);
  frameworkScroller_.set_max_content_height(frameworkAreaHeight);
  frameworkScroller_.add_css_class("quor-framework-scroller");
  frameworkSection_ = section("Framework", frameworkScroller_);
  column_.append(*frameworkSection_);

  collections_.setTitles(rawTitles<CollectionMode>());
  collections_.nameAfterGroup(collectionsGroup);
  collections_.signalPicked().connect(sigc::track_object(
      [this](std::size_t index) {
        change([index](ProjectFilterSet& set) { set.collections = RawValues<CollectionMode>::table[index].first; });
      },
      *this));
  collectionsNote_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  collectionsNote_.set_transition_duration(panelEaseMs);
  for (const auto& [mode, name] : RawValues<CollectionMode>::table) {
    auto* note = Gtk::make_managed<Gtk::Label>(FilterChips::describe(mode));
    note->add_css_class("quor-filter-note");
    note->set_xalign(0);
    collectionsNote_.add(*note, std::string(name));
  }
  auto* collectionsColumn = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
  collectionsColumn->append(collections_);
  collectionsColumn->append(collectionsNote_);
  column_.append(*section(collectionsGroup, *collectionsColumn));

  git_.setTitles(rawTitles<GitFilter>());
  git_.nameAfterGroup(gitGroup);
  git_.signalPicked().connect(sigc::track_object(
      [this](std::size_t index) {
        change([index](ProjectFilterSet& set) { set.git = RawValues<GitFilter>::table[index].first; });
      },
      *this));
  column_.append(*section(gitGroup, git_));

  auto* checks = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 18);
  running_.signal_toggled().connect(sigc::track_object(
      [this] {
        if (!syncing_) change([on = running_.get_active()](ProjectFilterSet& set) { set.onlyRunning = on; });
      },
      *this));
  pinned_.signal_toggled().connect(sigc::track_object(
      [this] {
        if (!syncing_) change([on = pinned_.get_active()](ProjectFilterSet& set) { set.onlyPinned = on; });
      },
      *this));
  for (Gtk::CheckButton* box : {&running_, &pinned_}) AccessibleName::offerClick(*box);
  checks->append(running_);
  checks->append(pinned_);
  column_.append(*checks);

  model_.filters.signalChanged().connect(sigc::mem_fun(*this, &FilterPanel::sync));
  model_.signalDerivedChanged().connect(sigc::mem_fun(*this, &FilterPanel::sync));
  sync();
}

// The chips leave their rows before the vectors that own them delete them.
FilterPanel::~FilterPanel() {
  kinds_.removeAll();
  frameworks_.removeAll();
  if (gobj() && column_.get_parent() == this) column_.unparent();
}

Gtk::SizeRequestMode FilterPanel::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

// The width never follows the content: rows of chips wrap within it instead.
void FilterPanel::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = natural = width;
    return;
  }
  column_.measure(orientation, width, minimum, natural, minimumBaseline, naturalBaseline);
}

void FilterPanel::size_allocate_vfunc(int, int height, int baseline) {
  fitFrameworkArea();
  column_.size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

// GTK 4.8's scrolled window measures its child without a width, so wrapping chips count as one
// row and the rest hide behind a scroll bar. The area takes the height of its rows at its own
// width (the panel's, inside the column's margins), up to `frameworkAreaHeight`, before it
// scrolls. Set before the column is laid out, which then measures the area anew.
void FilterPanel::fitFrameworkArea() {
  const int areaWidth = width - column_.get_margin_start() - column_.get_margin_end();
  int minimum = 0, natural = 0, ignored = 0;
  frameworks_.measure(Gtk::Orientation::VERTICAL, areaWidth, minimum, natural, ignored, ignored);
  const int wanted = std::min(frameworkAreaHeight, natural);
  if (wanted != frameworkScroller_.get_min_content_height()) frameworkScroller_.set_min_content_height(wanted);
}

Gtk::Box* FilterPanel::section(const std::string& title, Gtk::Widget& content) {
  auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
  auto* label = Gtk::make_managed<Gtk::Label>();
  AccessibleName::showInCapitals(*label, title);
  label->add_css_class("quor-filter-section");
  label->set_xalign(0);
  column->append(*label);
  column->append(content);
  return column;
}

void FilterPanel::change(const std::function<void(ProjectFilterSet&)>& edit) {
  ProjectFilterSet filters = model_.filters.get();
  edit(filters);
  model_.filters.set(std::move(filters));
}

// Only a scan changes the names, never a click, so no chip goes while its click runs.
void FilterPanel::rebuildFrameworkChips() {
  frameworks_.removeAll();
  frameworkChips_.clear();
  frameworkNames_ = FilterChips::frameworkChoices(model_.availableFrameworks());
  for (const std::string& name : frameworkNames_) {
    frameworkChips_.push_back(std::make_unique<FilterChip>(name, false, [this, name] {
      change([name](ProjectFilterSet& set) { FilterChips::toggle(set.frameworks, name); });
    }));
    frameworks_.append(*frameworkChips_.back());
  }
}

void FilterPanel::sync() {
  const ProjectFilterSet& filters = model_.filters.get();
  syncing_ = true;
  showClearAll(filters.isActive());

  std::size_t index = 0;
  for (const auto& entry : RawValues<KindFilter>::table)
    kindChips_[index++]->setSelected(filters.kinds.count(entry.first) > 0);
  if (FilterChips::frameworkChoices(model_.availableFrameworks()) != frameworkNames_) rebuildFrameworkChips();
  for (std::size_t at = 0; at < frameworkNames_.size(); ++at)
    frameworkChips_[at]->setSelected(filters.frameworks.count(frameworkNames_[at]) > 0);
  frameworkSection_->set_visible(!frameworkNames_.empty());

  collections_.setSelected(position(filters.collections));
  collectionsNote_.set_visible_child(std::string(rawValue(filters.collections)));
  git_.setSelected(position(filters.git));
  running_.set_active(filters.onlyRunning);
  pinned_.set_active(filters.onlyPinned);
  syncing_ = false;
}

// "Clear all" fades in and out in a place kept for it, so the header row never changes height.
// Fading out it takes no clicks and no focus, and once faded it is hidden: a screen reader
// would otherwise still find a button that is not drawn.
void FilterPanel::showClearAll(bool shown) {
  if (shown) clear_.set_visible(true);
  clear_.set_can_target(shown);
  clear_.set_can_focus(shown);
  clearPlace_.set_reveal_child(shown);
  hideClearAllOnceFaded();
}

void FilterPanel::hideClearAllOnceFaded() {
  if (!clearPlace_.get_reveal_child() && !clearPlace_.get_child_revealed()) clear_.set_visible(false);
}

bool FilterPanel::offersClearAll() const { return clearPlace_.get_reveal_child(); }

std::string FilterPanel::collectionsNote() const {
  const auto* note = dynamic_cast<const Gtk::Label*>(collectionsNote_.get_visible_child());
  return note ? std::string(note->get_text()) : std::string();
}

std::vector<FilterChip*> FilterPanel::kindChips() const {
  std::vector<FilterChip*> chips;
  for (const auto& chip : kindChips_) chips.push_back(chip.get());
  return chips;
}

std::vector<FilterChip*> FilterPanel::frameworkChips() const {
  std::vector<FilterChip*> chips;
  for (const auto& chip : frameworkChips_) chips.push_back(chip.get());
  return chips;
}

}  // namespace quor
