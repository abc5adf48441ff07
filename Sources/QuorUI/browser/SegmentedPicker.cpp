#include "QuorUI/browser/SegmentedPicker.hpp"

namespace quor {

// Quiet capsule toggles, as every other control of the design; not the platform's grey linked
// buttons, which outshout the run pill.
SegmentedPicker::SegmentedPicker() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 4) {
  add_css_class("quor-capsules");
  set_halign(Gtk::Align::START);
}

void SegmentedPicker::setTitles(const std::vector<std::string>& titles) {
  if (titles == titles_) return;
  for (auto& button : buttons_) remove(*button);
  buttons_.clear();
  titles_ = titles;
  for (std::size_t index = 0; index < titles.size(); ++index) {
    auto button = std::make_unique<Gtk::ToggleButton>(titles[index]);
    button->signal_toggled().connect(sigc::track_object([this, index] { toggled(index); }, *this));
    append(*button);
    buttons_.push_back(std::move(button));
  }
  if (selected_ && *selected_ >= titles.size()) selected_.reset();
  sync();
}

void SegmentedPicker::setSelected(std::optional<std::size_t> index) {
  if (index && *index >= buttons_.size()) index.reset();
  selected_ = index;
  sync();
}

void SegmentedPicker::toggled(std::size_t index) {
  if (syncing_) return;
  // A segment that is on stays on when clicked again, as a segmented control does.
  const bool changed = selected_ != index;
  selected_ = index;
  sync();
  if (changed) picked_.emit(index);
}

void SegmentedPicker::sync() {
  syncing_ = true;
  for (std::size_t index = 0; index < buttons_.size(); ++index) buttons_[index]->set_active(selected_ == index);
  syncing_ = false;
}

}  // namespace quor
