/*
 * Keeps one placeholder box per key and fills it with its row once it lies near the visible part
 * of the scroller. show() reconciles the placeholders with a new key list; mapping, allocation and
 * changes of the scroll adjustment lead to scheduleBuild(), which folds them into one idle
 * callback that runs buildVisible(). order_ holds the distinct keys in display order and slots_
 * one entry for each, so the two must change together: buildVisible() looks keys up with at(),
 * which throws on a missing one.
 */
#include "QuorUI/settings/LazyRows.hpp"

#include <glibmm/main.h>
#include <gtkmm/adjustment.h>

#include <algorithm>

namespace quor {
namespace {

// Rows are made this far beyond the visible part, so a scroll rarely shows an empty slot.
constexpr double lookAhead = 600;

}  // namespace

LazyRows::LazyRows(int estimatedHeight, int spacing)
    : Gtk::Box(Gtk::Orientation::VERTICAL, spacing), estimatedHeight_(estimatedHeight) {
  signal_map().connect(sigc::mem_fun(*this, &LazyRows::onMap));
}

LazyRows::~LazyRows() {
  // Holders are owned here, not by the box: they leave it before they go.
  for (auto& [key, slot] : slots_)
    if (slot.holder->get_parent()) remove(*slot.holder);
}

void LazyRows::show(std::vector<std::string> keys, MakeRow make) {
  // Replaced even when the keys are the same, so slots still empty use the new maker while built
  // rows stay as they are.
  make_ = std::move(make);
  if (keys == order_) return;
  std::map<std::string, Slot> kept;
  for (const auto& key : keys) {
    // A repeated key counts once, at its first place: a, b, a gives a, b.
    if (kept.contains(key)) continue;
    auto found = slots_.find(key);
    if (found != slots_.end()) {
      kept.emplace(key, std::move(found->second));
      slots_.erase(found);
    } else {
      Slot slot{std::make_unique<Gtk::Box>(Gtk::Orientation::VERTICAL), nullptr};
      slot.holder->set_size_request(-1, estimatedHeight_);
      kept.emplace(key, std::move(slot));
    }
  }
  // What is left in slots_ has no key in the new list. It must leave the box before the assignment
  // below destroys the holders.
  for (auto& [key, slot] : slots_)
    if (slot.holder->get_parent()) remove(*slot.holder);
  slots_ = std::move(kept);
  order_.clear();
  for (const auto& key : keys)
    if (std::find(order_.begin(), order_.end(), key) == order_.end()) order_.push_back(key);
  // Put the holders in the new order; one already in place stays, so its focus is kept.
  Gtk::Widget* previous = nullptr;
  for (const auto& key : order_) {
    auto& holder = *slots_.at(key).holder;
    if (!holder.get_parent()) {
      if (previous) insert_child_after(holder, *previous);
      else prepend(holder);
    } else if (holder.get_prev_sibling() != previous) {
      if (previous) reorder_child_after(holder, *previous);
      else reorder_child_at_start(holder);
    }
    previous = &holder;
  }
  scheduleBuild();
}

std::size_t LazyRows::builtCount() const {
  std::size_t built = 0;
  for (const auto& [key, slot] : slots_) built += slot.row != nullptr;
  return built;
}

Gtk::Widget* LazyRows::row(const std::string& key) const {
  auto found = slots_.find(key);
  return found == slots_.end() ? nullptr : found->second.row;
}

void LazyRows::onMap() {
  // A widget can be mapped again, perhaps under another scroller, so the old connections go first.
  scrolled_.disconnect();
  resized_.disconnect();
  scroller_ = dynamic_cast<Gtk::ScrolledWindow*>(get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
  if (scroller_) {
    auto adjustment = scroller_->get_vadjustment();
    scrolled_ = adjustment->signal_value_changed().connect(sigc::mem_fun(*this, &LazyRows::scheduleBuild));
    resized_ = adjustment->signal_changed().connect(sigc::mem_fun(*this, &LazyRows::scheduleBuild));
  }
  scheduleBuild();
}

void LazyRows::size_allocate_vfunc(int width, int height, int baseline) {
  Gtk::Box::size_allocate_vfunc(width, height, baseline);
  scheduleBuild();
}

// Between frames, not inside layout: building rows queues a new one.
void LazyRows::scheduleBuild() {
  if (pending_.connected()) return;
  pending_ = Glib::signal_idle().connect(sigc::track_object(
      [this] {
        buildVisible();
        return false;
      },
      *this));
}

bool LazyRows::nearView(Gtk::Widget& holder) const {
  // Outside a scrolling page every row is visible.
  if (!scroller_) return true;
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(holder.gobj(), GTK_WIDGET(scroller_->gobj()), &bounds)) return false;
  const double page = scroller_->get_vadjustment()->get_page_size();
  // With a page of 800, a holder ending at -650 or starting at 1401 is too far away; one ending at
  // -600 or starting at 1400 is built.
  return bounds.origin.y + bounds.size.height >= -lookAhead && bounds.origin.y <= page + lookAhead;
}

void LazyRows::buildVisible() {
  pending_.disconnect();
  if (!get_mapped() || !make_) return;
  for (const auto& key : order_) {
    auto& slot = slots_.at(key);
    if (!slot.row && nearView(*slot.holder)) build(key, slot);
  }
}

void LazyRows::build(const std::string& key, Slot& slot) {
  slot.row = make_(key);
  // A maker that returns null leaves the slot empty at its estimated height, and the next pass
  // asks again.
  if (!slot.row) return;
  slot.holder->set_size_request(-1, -1);
  slot.holder->append(*slot.row);
}

}  // namespace quor
