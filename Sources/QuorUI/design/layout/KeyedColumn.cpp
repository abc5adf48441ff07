#include "QuorUI/design/layout/KeyedColumn.hpp"

#include <glibmm/main.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/viewport.h>
#include <gtkmm/root.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "QuorUI/design/layout/Children.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"

namespace quor {
namespace {

// Children are made this far beyond the visible part, so a scroll rarely shows an empty place,
// and let go only this much farther, so a small scroll back and forth makes nothing anew.
constexpr double makeReach = 600;
constexpr double keepReach = 2400;
// Before the column knows where the screen is: as much of it as a tall window shows.
constexpr double firstReach = 1600;

// A column's width does not follow from a height: asked for one, it answers with its children's
// widths for any height. A wrapping label asked for its width at a height searches for it, laying
// its text out a dozen times, and the height a column is offered changes with every layout.
int widthFree(Gtk::Orientation orientation, int forSize) {
  return orientation == Gtk::Orientation::HORIZONTAL ? -1 : forSize;
}

}  // namespace

// One child and how present it is, 0 to 1. It stands as high as that share of its child; an
// entering child hangs from the slot's bottom edge, so it comes down from above, clipped at
// the slot's top; a leaving one stays where it is and fades while the room under it closes.
class KeyedColumn::Slot : public Gtk::Widget {
 public:
  Slot(std::string key, Gtk::Widget& child) : Glib::ObjectBase("QuorKeyedSlot"), key_(std::move(key)) {
    child.set_parent(*this);
    signal_destroy().connect(sigc::track_object(
        [this] {
          if (auto* inner = get_first_child()) inner->unparent();
        },
        *this));
  }
  ~Slot() override {
    if (!gobj()) return;
    if (auto* inner = get_first_child()) inner->unparent();
  }

  const std::string& key() const { return key_; }
  Gtk::Widget& inner() const { return *const_cast<Slot*>(this)->get_first_child(); }
  double presence() const { return presence_; }
  bool leaving() const { return leaving_; }
  // Counts the comings and goings, so a removal asked for by an earlier leave is told apart.
  int turn() const { return turn_; }
  // Where the last layout put it in the column.
  int top = 0;
  int height = 0;

  void enter(std::optional<Motion::Spring> motion) {
    ++turn_;
    leaving_ = false;
    set_can_target(true);
    set_can_focus(true);
    // Clipped while it opens; once there, a card's shadow falls past its edges.
    set_overflow(Gtk::Overflow::HIDDEN);
    moveTo(1, motion, [this] { set_overflow(Gtk::Overflow::VISIBLE); });
  }

  void passFocusOn() {
    if (FocusSuccession::holds(*this)) FocusSuccession::toNeighbour(*this);
  }

  void leave(std::optional<Motion::Spring> motion, std::function<void()> gone) {
    ++turn_;
    leaving_ = true;
    set_can_target(false);
    // Tab passes over a leaving child, and the focus it held goes to the child nearest it.
    set_can_focus(false);
    passFocusOn();
    set_overflow(Gtk::Overflow::VISIBLE);
    moveTo(0, motion, std::move(gone));
  }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override {
    inner().measure(orientation, widthFree(orientation, forSize), minimum, natural, minimumBaseline, naturalBaseline);
    minimumBaseline = naturalBaseline = -1;
    if (orientation == Gtk::Orientation::VERTICAL) minimum = natural = share(natural);
  }

  void size_allocate_vfunc(int width, int height, int) override {
    int minimum = 0, natural = 0, ignored = -1;
    inner().measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
    const int full = std::max(natural, height);
    inner().size_allocate(Gtk::Allocation(0, leaving_ ? 0 : height - full, width, full), -1);
  }

 private:
  int share(int full) const { return static_cast<int>(std::lround(full * std::clamp(presence_, 0.0, 1.0))); }

  void moveTo(double target, std::optional<Motion::Spring> motion, std::function<void()> done) {
    if (!motion) {
      spring_.reset();
      apply(target);
      if (done) done();
      return;
    }
    spring_ = std::make_unique<SpringValue>(*this, *motion, presence_, [this](double value) { apply(value); });
    spring_->animateTo(target, std::move(done));
  }

  void apply(double presence) {
    presence_ = presence;
    inner().set_opacity(std::clamp(presence, 0.0, 1.0));
    queue_resize();
  }

  std::string key_;
  double presence_ = 0;
  bool leaving_ = false;
  int turn_ = 0;
  std::unique_ptr<SpringValue> spring_;
};

KeyedColumn::KeyedColumn(int spacing, Making making)
    : Glib::ObjectBase("QuorKeyedColumn"), spacing_(spacing), making_(making) {
  destroyed_ = signal_destroy().connect(sigc::track_object([this] { removeAll(); }, *this));
  if (making_ == Making::nearScreen) {
    signal_map().connect(sigc::mem_fun(*this, &KeyedColumn::onMap));
    signal_unmap().connect(sigc::mem_fun(*this, &KeyedColumn::onUnmap));
  }
}

KeyedColumn::~KeyedColumn() {
  // The C side is let go after the members are gone: its destroy must not reach them then.
  destroyed_.disconnect();
  onUnmap();
  if (gobj()) removeAll();
}

void KeyedColumn::removeAll() {
  check_.disconnect();
  entries_.clear();
  made_.clear();
  leaving_ = 0;
  unparentChildren(*this);
}

void KeyedColumn::show(const std::vector<std::string>& keys, const Make& make, std::optional<Motion::Spring> motion) {
  make_ = make;
  const bool same = leaving_ == 0 && keys.size() == entries_.size() &&
                    std::equal(keys.begin(), keys.end(), entries_.begin(),
                               [](const std::string& key, const Entry& entry) { return key == entry.key; });
  if (same) return;

  // Each key once, in the order given.
  std::unordered_map<std::string_view, std::size_t> position;
  position.reserve(keys.size());
  std::vector<Entry> next;
  next.reserve(keys.size());
  for (const auto& key : keys)
    if (position.emplace(key, next.size()).second) next.push_back(Entry{key});
  std::vector<bool> isNew(next.size(), true);

  // Entries that stay keep their child and height; children whose keys went leave, and keep
  // their place after the entry that stood before them.
  std::vector<std::pair<std::ptrdiff_t, Entry>> leaving;
  std::ptrdiff_t lastKept = -1;
  for (auto& entry : entries_) {
    if (const auto found = position.find(entry.key); found != position.end()) {
      const std::size_t at = found->second;
      Slot* slot = entry.slot;
      next[at].slot = slot;
      next[at].height = entry.height;
      next[at].top = entry.top;
      isNew[at] = false;
      lastKept = static_cast<std::ptrdiff_t>(at);
      if (slot && slot->leaving()) {
        --leaving_;
        slot->enter(motion);
      }
    } else if (Slot* slot = entry.slot) {
      if (!slot->leaving()) {
        ++leaving_;
        slot->leave(motion, [this, slot] {
          // The spring may end inside this very call; the child goes from the main loop, unless
          // it has come back by then.
          Glib::signal_idle().connect_once(
              sigc::track_object([this, key = slot->key(), slot, turn = slot->turn()] { drop(key, slot, turn); }, *this));
        });
      }
      leaving.emplace_back(lastKept, std::move(entry));
    }
  }
  std::stable_sort(leaving.begin(), leaving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  entries_.clear();
  entries_.reserve(next.size() + leaving.size());
  std::vector<bool> entryIsNew;
  entryIsNew.reserve(next.size() + leaving.size());
  auto waiting = leaving.begin();
  const auto placeLeaving = [&](std::ptrdiff_t after) {
    for (; waiting != leaving.end() && waiting->first == after; ++waiting) {
      entries_.push_back(std::move(waiting->second));
      entryIsNew.push_back(false);
    }
  };
  placeLeaving(-1);
  for (std::size_t at = 0; at < next.size(); ++at) {
    entries_.push_back(std::move(next[at]));
    entryIsNew.push_back(isNew[at]);
    placeLeaving(static_cast<std::ptrdiff_t>(at));
  }

  // New keys near the screen come now, in the motion of the change; the rest when they near it.
  double top = 0;
  std::optional<std::pair<double, double>> near;
  if (making_ == Making::nearScreen) near = nearRange(makeReach).value_or(std::pair<double, double>{0, firstReach});
  std::vector<Slot*> entering;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    auto& entry = entries_[index];
    entry.top = static_cast<int>(top);
    const double height = entry.slot ? entry.slot->height : heightOf(entry);
    const bool wanted = !near || (top + height >= near->first && top <= near->second);
    if (!entry.slot && wanted) {
      Slot* slot = makeSlot(entry);
      if (slot && entryIsNew[index]) entering.push_back(slot);
      else if (slot) slot->enter(std::nullopt);
    }
    top += height + spacing_;
  }
  placeSlots();
  for (Slot* slot : entering) slot->enter(motion);
  queue_resize();
  scheduleCheck();
}

KeyedColumn::Slot* KeyedColumn::makeSlot(Entry& entry) {
  Gtk::Widget* widget = make_ ? make_(entry.key) : nullptr;
  if (!widget) return nullptr;
  auto* slot = Gtk::make_managed<Slot>(entry.key, *widget);
  entry.slot = slot;
  made_[entry.key] = slot;
  return slot;
}

// The children stand in the order of their entries; one already in place is not moved, so it
// keeps its focus.
void KeyedColumn::placeSlots() {
  Gtk::Widget* previous = nullptr;
  for (auto& entry : entries_) {
    if (!entry.slot) continue;
    Slot& slot = *entry.slot;
    const bool inPlace = slot.get_parent() == this && slot.get_prev_sibling() == previous;
    if (!inPlace) {
      if (previous) slot.insert_after(*this, *previous);
      else slot.insert_at_start(*this);
    }
    previous = &slot;
  }
}

void KeyedColumn::release(Entry& entry) {
  Slot* slot = entry.slot;
  entry.height = slot->height;
  entry.slot = nullptr;
  made_.erase(entry.key);
  slot->unparent();
}

void KeyedColumn::drop(const std::string& key, Slot* slot, int turn) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.slot == slot && entry.key == key; });
  if (found == entries_.end() || !slot->leaving() || slot->turn() != turn) return;
  entries_.erase(found);
  made_.erase(key);
  --leaving_;
  // A menu closed after its item removed the child may have given the focus back to it.
  slot->passFocusOn();
  slot->unparent();
  queue_resize();
}

Gtk::Widget* KeyedColumn::child(const std::string& key) const {
  const auto found = made_.find(key);
  if (found == made_.end() || found->second->leaving()) return nullptr;
  return &found->second->inner();
}

Gtk::Widget* KeyedColumn::makeNow(const std::string& key) {
  if (Gtk::Widget* shown = child(key)) return shown;
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.key == key && !entry.slot; });
  if (found == entries_.end()) return nullptr;
  Slot* slot = makeSlot(*found);
  if (!slot) return nullptr;
  slot->enter(std::nullopt);
  placeSlots();
  queue_resize();
  return &slot->inner();
}

std::vector<Gtk::Widget*> KeyedColumn::madeChildren() const {
  std::vector<Gtk::Widget*> children;
  for (const auto& entry : entries_)
    if (entry.slot && !entry.slot->leaving()) children.push_back(&entry.slot->inner());
  return children;
}

std::vector<std::string> KeyedColumn::keys() const {
  std::vector<std::string> shown;
  shown.reserve(entries_.size() - leaving_);
  for (const auto& entry : entries_)
    if (!entry.slot || !entry.slot->leaving()) shown.push_back(entry.key);
  return shown;
}

int KeyedColumn::heightOf(const Entry& entry) const {
  if (entry.height >= 0) return entry.height;
  if (estimate_) return estimate_(entry.key);
  return typicalHeight_;
}

std::vector<double> KeyedColumn::gaps() const {
  std::vector<double> result;
  result.reserve(entries_.size());
  double presentBefore = 0;  // the most present entry so far
  for (const auto& entry : entries_) {
    const double presence = entry.slot ? std::clamp(entry.slot->presence(), 0.0, 1.0) : 1.0;
    result.push_back(spacing_ * std::min(presence, presentBefore));
    presentBefore = std::max(presentBefore, presence);
  }
  return result;
}

Gtk::SizeRequestMode KeyedColumn::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void KeyedColumn::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    for (const auto& [key, slot] : made_) {
      int childMinimum = 0, childNatural = 0, ignored = -1;
      slot->measure(orientation, widthFree(orientation, forSize), childMinimum, childNatural, ignored, ignored);
      minimum = std::max(minimum, childMinimum);
      natural = std::max(natural, childNatural);
    }
    return;
  }
  const auto gapAbove = gaps();
  double height = 0;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const auto& entry = entries_[index];
    height += gapAbove[index];
    if (entry.slot) {
      int childMinimum = 0, childNatural = 0, ignored = -1;
      entry.slot->measure(orientation, forSize, childMinimum, childNatural, ignored, ignored);
      height += childNatural;
    } else {
      height += heightOf(entry);
    }
  }
  minimum = natural = static_cast<int>(std::ceil(height));
}

void KeyedColumn::size_allocate_vfunc(int width, int, int) {
  const auto gapAbove = gaps();
  double y = 0;
  long measured = 0, count = 0;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    auto& entry = entries_[index];
    y += gapAbove[index];
    entry.top = static_cast<int>(std::lround(y));
    if (Slot* slot = entry.slot) {
      int minimum = 0, natural = 0, ignored = -1;
      slot->measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
      slot->size_allocate(Gtk::Allocation(0, entry.top, width, natural), -1);
      slot->top = entry.top;
      slot->height = natural;
      if (!slot->leaving() && slot->presence() >= 1) {
        entry.height = natural;
        measured += natural;
        ++count;
      }
      y += natural;
    } else {
      y += heightOf(entry);
    }
  }
  if (count > 0) typicalHeight_ = static_cast<int>(measured / count);
  if (making_ == Making::nearScreen) scheduleCheck();
}

std::optional<std::pair<double, double>> KeyedColumn::nearRange(double reach) const {
  if (!scroller_) return std::nullopt;
  // Measured within the scrolled content and offset by the scroll itself: a scroll moves the
  // content only at the next layout, and the check may run before it.
  auto* content = const_cast<Gtk::Widget*>(scroller_->get_child());
  if (auto* viewport = dynamic_cast<Gtk::Viewport*>(content)) content = viewport->get_child();
  if (!content) return std::nullopt;
  graphene_rect_t bounds;
  auto* self = const_cast<KeyedColumn*>(this);
  if (!gtk_widget_compute_bounds(self->gobj(), content->gobj(), &bounds)) return std::nullopt;
  const double top = scroller_->get_vadjustment()->get_value() - bounds.origin.y;
  return std::pair{top - reach, top + scroller_->get_height() + reach};
}

void KeyedColumn::onMap() {
  scrolled_.disconnect();
  scroller_ = dynamic_cast<Gtk::ScrolledWindow*>(get_ancestor(GTK_TYPE_SCROLLED_WINDOW));
  if (scroller_) {
    // A scroll moves the column without laying it out again.
    scrolled_ = scroller_->get_vadjustment()->signal_value_changed().connect(
        sigc::mem_fun(*this, &KeyedColumn::scheduleCheck));
  }
  scheduleCheck();
}

void KeyedColumn::onUnmap() {
  scrolled_.disconnect();
  check_.disconnect();
  scroller_ = nullptr;
}

// Between frames, not inside layout: making children asks for a new one. Ahead of redraws, as a
// view's sync: while frames come back to back a plain idle would never run.
void KeyedColumn::scheduleCheck() {
  if (making_ != Making::nearScreen || check_.connected() || !get_mapped()) return;
  check_ = Glib::signal_idle().connect(sigc::track_object(
                                           [this] {
                                             makeNearScreen();
                                             return false;
                                           },
                                           *this),
                                       Glib::PRIORITY_HIGH_IDLE);
}

void KeyedColumn::makeNearScreen() {
  check_.disconnect();
  if (making_ != Making::nearScreen || !get_mapped()) return;
  const auto near = nearRange(makeReach);
  const auto far = nearRange(keepReach);
  bool changed = false;
  // Far children go, unless they hold the focus or their owner keeps them.
  Gtk::Widget* focus = nullptr;
  if (auto* root = get_root()) focus = root->get_focus();
  if (far) {
    for (auto& entry : entries_) {
      Slot* slot = entry.slot;
      if (!slot || slot->leaving()) continue;
      const bool isFar = slot->top + slot->height < far->first || slot->top > far->second;
      if (!isFar || (focus && focus->is_ancestor(*slot)) || (keep_ && keep_(slot->inner()))) continue;
      release(entry);
      changed = true;
    }
  }
  // Entries stand in order of their tops: the first near one is found by halving.
  auto first = entries_.begin();
  if (near) {
    first = std::upper_bound(entries_.begin(), entries_.end(), near->first,
                             [](double value, const Entry& entry) { return value < entry.top; });
    if (first != entries_.begin()) --first;
  }
  for (auto entry = first; entry != entries_.end(); ++entry) {
    if (near && entry->top > near->second) break;
    if (entry->slot) continue;
    if (near && entry->top + heightOf(*entry) < near->first) continue;
    if (Slot* slot = makeSlot(*entry)) {
      slot->enter(std::nullopt);
      changed = true;
    }
  }
  if (!changed) return;
  placeSlots();
  queue_resize();
}

}  // namespace quor
