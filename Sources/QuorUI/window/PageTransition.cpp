#include "QuorUI/window/PageTransition.hpp"

#include <gtkmm/snapshot.h>

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/window/PageHeading.hpp"

namespace quor {
namespace {

constexpr Motion::Spring pageSpring{0.3, 1.0};

}  // namespace

PageTransition::PageTransition() : PageTransition(pageSpring) {}

PageTransition::PageTransition(Motion::Spring spring)
    : Glib::ObjectBase("QuorPageTransition"), spring_(*this, spring, 1, [this](double) { queue_draw(); }) {
  set_overflow(Gtk::Overflow::HIDDEN);
  // Tracked: the handler must not outlive a transition deleted from code.
  signal_destroy().connect(sigc::mem_fun(*this, &PageTransition::clear));
}

PageTransition::~PageTransition() {
  if (gobj()) clear();
}

void PageTransition::clear() {
  unparentChildren(*this);
  current_ = leaving_ = nullptr;
}

void PageTransition::switchTo(Gtk::Widget& page) {
  const double cameIn = std::clamp(spring_.value(), 0.0, 1.0);
  dropLeaving();
  Gtk::Widget* previous = std::exchange(current_, &page);
  page.set_parent(*this);
  if (!previous) {
    spring_.jumpTo(1);
    return;
  }
  // A page opened from the keyboard (a card's Enter) is where the keys go on, from its title.
  if (FocusSuccession::holds(*previous) && !PageHeading::focusOn(page))
    FocusSuccession::handOver(*previous, page);
  leaving_ = previous;
  leavingFrom_ = cameIn;
  leaving_->set_can_target(false);
  leaving_->set_can_focus(false);
  spring_.jumpTo(0);
  spring_.animateTo(1, [this] { dropLeaving(); });
}

void PageTransition::dropLeaving() {
  if (!leaving_) return;
  std::exchange(leaving_, nullptr)->unparent();
  queue_draw();
}

int PageTransition::pageCount() const {
  int count = 0;
  for (auto* child = get_first_child(); child; child = child->get_next_sibling()) ++count;
  return count;
}

Gtk::SizeRequestMode PageTransition::get_request_mode_vfunc() const {
  return current_ ? current_->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void PageTransition::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                   int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  for (auto* child = get_first_child(); child; child = child->get_next_sibling()) {
    // A page that wraps its texts is asked its width for no height in particular: its width for
    // a given height (what a box asks of the children it lays out along its length) would make
    // every wrapping text in it search for the width that fits, layout after layout, while a
    // page takes the width it is given whatever its height.
    const bool heightForWidth = child->get_request_mode() == Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH;
    const int childFor = orientation == Gtk::Orientation::HORIZONTAL && heightForWidth ? -1 : forSize;
    int childMinimum = 0, childNatural = 0, ignored = 0;
    child->measure(orientation, childFor, childMinimum, childNatural, ignored, ignored);
    minimum = std::max(minimum, childMinimum);
    natural = std::max(natural, childNatural);
  }
}

void PageTransition::size_allocate_vfunc(int width, int height, int baseline) {
  for (auto* child = get_first_child(); child; child = child->get_next_sibling())
    child->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

void PageTransition::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  // Opacity and offset are applied here, over the pages' cached renderings, so a frame of the
  // transition lays nothing out and redraws no page.
  const double progress = spring_.value();
  if (leaving_) snapshotPage(*leaving_, leavingFrom_ * (1 - progress), true, snapshot);
  if (current_) snapshotPage(*current_, progress, false, snapshot);
}

void PageTransition::snapshotPage(Gtk::Widget& page, double shown, bool, const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  shown = std::clamp(shown, 0.0, 1.0);
  if (shown >= 1) {
    snapshot_child(page, snapshot);
    return;
  }
  if (shown <= 0) return;
  graphene_point_t offset = GRAPHENE_POINT_INIT(static_cast<float>(slide * (1 - shown)), 0);
  gtk_snapshot_save(snapshot->gobj());
  gtk_snapshot_translate(snapshot->gobj(), &offset);
  gtk_snapshot_push_opacity(snapshot->gobj(), shown);
  snapshot_child(page, snapshot);
  gtk_snapshot_pop(snapshot->gobj());
  gtk_snapshot_restore(snapshot->gobj());
}

}  // namespace quor
