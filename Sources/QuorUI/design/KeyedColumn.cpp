/*
 * Keeps a vertical list of children in step with a list of keys, animating those that come and go.
 * `show` sends away the slots whose keys are gone, then reuses or makes a slot for each wanted key
 * in order. A spring moves a slot's presence, which sets its height and opacity, and the column
 * lays itself out from those heights. A slot that has finished leaving is removed later from the
 * main loop. The widget tree keeps the slots alive while `slots_` only points at them, so both
 * must change together.
 */
#include "QuorUI/tasks/KeyedColumn.hpp"

#include <glibmm/main.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "QuorUI/design/Children.hpp"

namespace quor {

// One child and how present it is, 0 to 1. It stands as high as that share of its child; an
// entering child hangs from the slot's bottom edge, so it comes down from above, clipped at
// the slot's top; a leaving one stays where it is and fades while the room under it closes.
class KeyedColumn::Slot : public Gtk::Widget {
 public:
  Slot(std::string key, Gtk::Widget& child) : Glib::ObjectBase("QuorKeyedSlot"), key_(std::move(key)) {
    child.set_parent(*this);
    // A GTK widget has to let go of its children before it is finalized. This serves a destroy
    // that comes from GTK, the destructor one that comes from C++.
    signal_destroy().connect(sigc::track_object(
        [this] {
          if (auto* inner = get_first_child()) inner->unparent();
        },
        *this));
  }
  ~Slot() override {
    // Null once the GTK object is already gone, with nothing left to unparent.
    if (!gobj()) return;
    if (auto* inner = get_first_child()) inner->unparent();
  }

  const std::string& key() const { return key_; }
  // Dereferences the first child, so it may be used only while the slot still holds one.
  Gtk::Widget& inner() const { return *const_cast<Slot*>(this)->get_first_child(); }
  double presence() const { return presence_; }
  bool leaving() const { return leaving_; }
  // Counts the comings and goings, so a removal asked for by an earlier leave is told apart.
  int turn() const { return turn_; }

  void enter(std::optional<Motion::Spring> motion) {
    // Voids a removal still waiting from an earlier leave.
    ++turn_;
    leaving_ = false;
    set_can_target(true);
    set_overflow(Gtk::Overflow::HIDDEN);
    moveTo(1, motion, {});
  }

  void leave(std::optional<Motion::Spring> motion, std::function<void()> gone) {
    ++turn_;
    leaving_ = true;
    // Clicks pass through a child on its way out.
    set_can_target(false);
    set_overflow(Gtk::Overflow::VISIBLE);
    moveTo(0, motion, std::move(gone));
  }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override {
    inner().measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    minimumBaseline = naturalBaseline = -1;
    // Minimum and natural are the same, so the column can't give the slot another height. A child
    // 40 high at presence 0.25 takes 10.
    if (orientation == Gtk::Orientation::VERTICAL) minimum = natural = share(natural);
  }

  void size_allocate_vfunc(int width, int height, int) override {
    int minimum = 0, natural = 0, ignored = -1;
    inner().measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
    // The child gets its full height even while the slot is shorter. With 40 in a slot of 10, an
    // entering child sits at -30 and shows its lowest 10; a leaving one sits at 0.
    const int full = std::max(natural, height);
    inner().size_allocate(Gtk::Allocation(0, leaving_ ? 0 : height - full, width, full), -1);
  }

 private:
  // A spring may overshoot its target, and the clamp keeps the height between nothing and the full
  // child.
  int share(int full) const { return static_cast<int>(std::lround(full * std::clamp(presence_, 0.0, 1.0))); }

  void moveTo(double target, std::optional<Motion::Spring> motion, std::function<void()> done) {
    if (!motion) {
      // Ends a spring still running, which would otherwise go on changing the presence after this
      // jump.
      spring_.reset();
      apply(target);
      if (done) done();
      return;
    }
    // Starts from the present value, so a child called back at 0.4 grows again from 0.4 without a
    // jump.
    spring_ = std::make_unique<SpringValue>(*this, *motion, presence_, [this](double value) { apply(value); });
    spring_->animateTo(target, std::move(done));
  }

  void apply(double presence) {
    presence_ = presence;
    inner().set_opacity(std::clamp(presence, 0.0, 1.0));
    // The presence changes the slot's height, so the column above has to be laid out again too.
    queue_resize();
  }

  std::string key_;
  double presence_ = 0;
  bool leaving_ = false;
  int turn_ = 0;
  std::unique_ptr<SpringValue> spring_;
};

KeyedColumn::KeyedColumn(int spacing) : Glib::ObjectBase("QuorKeyedColumn"), spacing_(spacing) {
  signal_destroy().connect(sigc::track_object([this] { removeAll(); }, *this));
}

KeyedColumn::~KeyedColumn() {
  if (gobj()) removeAll();
}

void KeyedColumn::removeAll() {
  // Cleared first, because unparenting may free the slots these pointers lead to.
  slots_.clear();
  unparentChildren(*this);
}

// A null `motion` makes every change at once. `make` is called only for a key without a slot and
// must not return null; a key that returns while its slot is still leaving gets its old child
// back, state and all.
void KeyedColumn::show(const std::vector<std::string>& keys, const Make& make, std::optional<Motion::Spring> motion) {
  const std::set<std::string> wanted(keys.begin(), keys.end());
  for (auto& [key, slot] : slots_)
    if (!wanted.contains(key) && !slot->leaving()) {
      slot->leave(motion, [this, slot] {
        // The spring may end inside this very call; the child goes from the main loop, unless
        // it has come back by then.
        Glib::signal_idle().connect_once(
            sigc::track_object([this, key = slot->key(), slot, turn = slot->turn()] { drop(key, slot, turn); }, *this));
      });
    }

  std::set<std::string> placed;
  Slot* previous = nullptr;
  for (const auto& key : keys) {
    // A repeated key counts once, at its first place: a, b, a shows a, b.
    if (!placed.insert(key).second) continue;
    Slot* slot = nullptr;
    if (const auto found = slots_.find(key); found != slots_.end()) {
      slot = found->second;
      place(*slot, previous);
      // A slot that was staying anyway is left alone, so its entrance isn't started again.
      if (slot->leaving()) slot->enter(motion);
    } else {
      slot = Gtk::make_managed<Slot>(key, *make(key));
      slots_[key] = slot;
      place(*slot, previous);
      slot->enter(motion);
    }
    previous = slot;
  }
  queue_resize();
}

// Children that are leaving keep their place; the others follow the order of the keys.
void KeyedColumn::place(Slot& slot, Slot* previous) {
  // Looks past leaving slots for the neighbour that counts. With a, x, b on screen and x leaving,
  // b already follows a and isn't moved.
  const Gtk::Widget* before = slot.get_parent() == this ? slot.get_prev_sibling() : nullptr;
  while (before && static_cast<const Slot*>(before)->leaving()) before = before->get_prev_sibling();
  if (slot.get_parent() == this && before == previous) return;
  // Inserts a new slot or moves one already here, directly after `previous` and so ahead of any
  // leaving slots that followed it.
  if (previous) slot.insert_after(*this, *previous);
  else slot.insert_at_start(*this);
}

void KeyedColumn::drop(const std::string& key, Slot* slot, int turn) {
  const auto found = slots_.find(key);
  // The order matters: `slot` may have been freed by now, so it is only compared as a pointer
  // until the map proves that it is still held. A changed turn means it came back, or left anew,
  // since this removal was asked for.
  if (found == slots_.end() || found->second != slot || slot->turn() != turn) return;
  // Erased before unparenting, which may free the slot.
  slots_.erase(found);
  slot->unparent();
  queue_resize();
}

// A leaving child counts as absent, though it is still on screen.
Gtk::Widget* KeyedColumn::child(const std::string& key) const {
  const auto found = slots_.find(key);
  if (found == slots_.end() || found->second->leaving()) return nullptr;
  return &found->second->inner();
}

std::vector<std::string> KeyedColumn::keys() const {
  std::vector<std::string> shown;
  // Walks the children rather than the map, to give the order on screen.
  for (const Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling())
    if (const auto* slot = static_cast<const Slot*>(child); !slot->leaving()) shown.push_back(slot->key());
  return shown;
}

std::size_t KeyedColumn::leavingCount() const {
  return static_cast<std::size_t>(std::ranges::count_if(slots_, [](const auto& entry) { return entry.second->leaving(); }));
}

// The gap above each slot, in child order. It is as wide as the less present of its slot and the
// most present one before it allows: with spacing 8 and presences 1, 0.5, 1 the gaps are 0, 4, 8.
// The first is always 0, and as a top slot fades the gap under it closes, so its removal causes no
// jump.
std::vector<double> KeyedColumn::gaps() const {
  std::vector<double> result;
  double presentBefore = 0;  // the most present slot so far
  for (const Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling()) {
    const double presence = std::clamp(static_cast<const Slot*>(child)->presence(), 0.0, 1.0);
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
  // One entry for each child in the same order, so `index` has to advance with every sibling.
  const auto gapAbove = gaps();
  double height = 0;
  std::size_t index = 0;
  for (const Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling(), ++index) {
    int childMinimum = 0, childNatural = 0, ignored = -1;
    child->measure(orientation, forSize, childMinimum, childNatural, ignored, ignored);
    if (orientation == Gtk::Orientation::HORIZONTAL) {
      minimum = std::max(minimum, childMinimum);
      natural = std::max(natural, childNatural);
    } else {
      height += gapAbove[index] + childNatural;
    }
  }
  // Rounded up, so that the last child, placed at a rounded position, still fits.
  if (orientation == Gtk::Orientation::VERTICAL) minimum = natural = static_cast<int>(std::ceil(height));
}

void KeyedColumn::size_allocate_vfunc(int width, int, int) {
  const auto gapAbove = gaps();
  double y = 0;
  std::size_t index = 0;
  for (Gtk::Widget* child = get_first_child(); child; child = child->get_next_sibling(), ++index) {
    int minimum = 0, natural = 0, ignored = -1;
    // Measured at the width really given, and the slot gets just this height; the column's own
    // allotted height isn't used.
    child->measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
    y += gapAbove[index];
    // `y` keeps its fraction and is rounded only for placing, so errors don't add up: two gaps of
    // 2.4 come to 5, not 4.
    child->size_allocate(Gtk::Allocation(0, static_cast<int>(std::lround(y)), width, natural), -1);
    y += natural;
  }
}

}  // namespace quor
