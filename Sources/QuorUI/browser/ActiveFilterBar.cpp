#include "QuorUI/browser/ActiveFilterBar.hpp"

#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/FilterChips.hpp"
#include "QuorUI/browser/FilterPanel.hpp"
#include "QuorUI/design/Symbols.hpp"

namespace quor {
namespace {

std::unique_ptr<Gtk::Button> removableChip(const std::string& title) {
  auto chip = std::make_unique<Gtk::Button>();
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  row->append(*Gtk::make_managed<Gtk::Label>(title));
  auto* cross = Gtk::make_managed<Gtk::Image>();
  cross->set_from_icon_name(Symbols::iconName("xmark"));
  cross->set_pixel_size(9);
  row->append(*cross);
  chip->set_child(*row);
  chip->add_css_class("quor-active-chip");
  chip->set_tooltip_text("Remove this filter");
  return chip;
}

}  // namespace

ActiveFilterBar::ActiveFilterBar(AppModel& model) : FlowContainer(8), model_(model) {
  BrowserStyle::install();
  clear_.add_css_class("flat");
  clear_.add_css_class("quor-clear-all");
  clear_.signal_clicked().connect([this] { model_.clearFilters(); });
  append(clear_);
  model_.filters.signalChanged().connect(sigc::mem_fun(*this, &ActiveFilterBar::sync));
  sync();
}

// The chips leave the bar before the vector that owns them deletes them.
ActiveFilterBar::~ActiveFilterBar() { removeAll(); }

void ActiveFilterBar::sync() {
  std::vector<std::string> titles;
  for (const auto& chip : FilterChips::active(model_.filters.get())) titles.push_back(chip.title);
  if (titles == titles_) return;
  titles_ = std::move(titles);
  for (auto& chip : chips_) FlowContainer::remove(*chip);
  chips_.clear();
  FlowContainer::remove(clear_);
  for (std::size_t index = 0; index < titles_.size(); ++index) {
    chips_.push_back(removableChip(titles_[index]));
    chips_.back()->signal_clicked().connect([this, index] {
      // The chip goes with the change, so the change waits until its click has returned.
      Glib::signal_idle().connect_once(sigc::track_object([this, index] { remove(index); }, *this));
    });
    append(*chips_.back());
  }
  append(clear_);
}

void ActiveFilterBar::remove(std::size_t chip) {
  std::vector<FilterChips::Active> chips = FilterChips::active(model_.filters.get());
  if (chip >= chips.size()) return;
  ProjectFilterSet filters = model_.filters.get();
  chips[chip].remove(filters);
  model_.filters.set(std::move(filters));
}

std::vector<std::string> ActiveFilterBar::chipTitles() const { return titles_; }

void ActiveFilterBar::press(std::size_t chip) { remove(chip); }

HeaderFilterButton::HeaderFilterButton(AppModel& model) : model_(model) {
  BrowserStyle::install();
  auto* icon = Gtk::make_managed<Gtk::Image>();
  icon->set_from_icon_name(Symbols::iconName("line.3.horizontal.decrease"));
  button_.set_child(*icon);
  button_.add_css_class("quor-header-circle");
  button_.set_tooltip_text("Filter projects");
  button_.signal_clicked().connect([this] {
    if (popover_.get_visible()) popover_.popdown();
    else popover_.popup();
  });
  set_child(button_);

  badge_.add_css_class("quor-filter-badge");
  badge_.set_halign(Gtk::Align::END);
  badge_.set_valign(Gtk::Align::START);
  badge_.set_margin_end(-3);
  badge_.set_margin_top(-3);
  badge_.set_can_target(false);
  add_overlay(badge_);

  popover_.set_child(*Gtk::make_managed<FilterPanel>(model_));
  popover_.set_position(Gtk::PositionType::BOTTOM);
  popover_.set_parent(button_);
  model_.filters.signalChanged().connect(sigc::mem_fun(*this, &HeaderFilterButton::sync));
  sync();
}

HeaderFilterButton::~HeaderFilterButton() { popover_.unparent(); }

void HeaderFilterButton::sync() {
  const int count = model_.filters.get().activeCount();
  badge_.set_text(std::to_string(count));
  badge_.set_visible(count > 0);
}

}  // namespace quor
