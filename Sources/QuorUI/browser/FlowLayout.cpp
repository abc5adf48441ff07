/*
 * Sizes and places a widget's children in wrapping rows, leaving the row breaking itself to
 * `FlowArrangement`. Measuring and allocating take the same route: collect the children that take
 * part in layout, ask each for its ideal size, and build an arrangement from those sizes and the
 * width at hand. Allocation can first switch the children between their full and compact form, and
 * then sizes them afresh. The container widget installs the layout manager and handles the
 * parenting of its children.
 */
#include "QuorUI/browser/FlowLayout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "QuorUI/browser/FlowArrangement.hpp"
#include "QuorUI/design/layout/Children.hpp"

namespace quor {
namespace {

// Children are always measured at their ideal size: the container never squeezes them.
FlowSize idealSize(const Gtk::Widget& child) {
  // The height is asked for at the natural width, not at -1, so a child whose text wraps reports
  // the height it has at the width it will get.
  int minimum = 0, natural = 0, minimumBaseline = -1, naturalBaseline = -1;
  child.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, minimumBaseline, naturalBaseline);
  const int width = natural;
  child.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, minimumBaseline, naturalBaseline);
  return {static_cast<double>(width), static_cast<double>(natural)};
}

std::vector<const Gtk::Widget*> visibleChildren(const Gtk::Widget& widget) {
  std::vector<const Gtk::Widget*> children;
  for (const Gtk::Widget* child = widget.get_first_child(); child; child = child->get_next_sibling())
    if (child->should_layout()) children.push_back(child);
  return children;
}

}  // namespace

FlowLayout::FlowLayout(int spacing) : Glib::ObjectBase("QuorFlowLayout"), spacing_(spacing) {}

Glib::RefPtr<FlowLayout> FlowLayout::create(int spacing) {
  return Glib::make_refptr_for_instance<FlowLayout>(new FlowLayout(spacing));
}

Gtk::SizeRequestMode FlowLayout::get_request_mode_vfunc(const Gtk::Widget&) const {
  return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH;
}

std::vector<FlowSize> FlowLayout::idealSizes(const std::vector<const Gtk::Widget*>& children) {
  std::vector<FlowSize> sizes;
  sizes.reserve(children.size());
  for (const Gtk::Widget* child : children) sizes.push_back(idealSize(*child));
  return sizes;
}

void FlowLayout::measureFlow(const std::vector<FlowSize>& sizes, double spacing, Gtk::Orientation orientation,
                             int forSize, int& minimum, int& natural) {
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    // GTK cannot hand a widget less than its minimum, so the widest child is the minimum: a
    // child never runs past the container's edge.
    double widest = 0;
    for (const FlowSize& size : sizes) widest = std::max(widest, size.width);
    minimum = static_cast<int>(std::ceil(widest));
    // Without a width limit everything lands in one row: widths 40, 60 and 50 with spacing 8 give
    // a natural width of 166, against a minimum of 60.
    natural = static_cast<int>(
        std::ceil(FlowArrangement(sizes, std::numeric_limits<double>::infinity(), spacing).naturalWidth()));
    return;
  }
  // A negative `forSize` means that no width is given, so the height is that of a single row.
  const double width = forSize < 0 ? std::numeric_limits<double>::infinity() : forSize;
  minimum = natural = static_cast<int>(std::ceil(FlowArrangement(sizes, width, spacing).height()));
}

void FlowLayout::measure_vfunc(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize, int& minimum,
                               int& natural, int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  measureFlow(idealSizes(visibleChildren(widget)), spacing_, orientation, forSize, minimum, natural);
}

// The new form queues a resize, which the frame clock's layout phase runs before it paints.
void FlowLayout::fitForm(const std::vector<const Gtk::Widget*>& children, int width) {
  // The row's width is taken only in the full form and kept while compact, since compact children
  // cannot tell whether the full ones would fit again. A full row of 300 in a width of 250 goes
  // compact, stays so at 280 and returns to full at 300.
  if (form_ == ControlForm::full)
    fullRowWidth_ =
        FlowArrangement(idealSizes(children), std::numeric_limits<double>::infinity(), spacing_).naturalWidth();
  const ControlForm form = fullRowWidth_ <= width ? ControlForm::full : ControlForm::compact;
  if (form == form_) return;
  form_ = form;
  setForm_(form);
}

void FlowLayout::allocate_vfunc(const Gtk::Widget& widget, int width, int, int) {
  const std::vector<const Gtk::Widget*> children = visibleChildren(widget);
  if (setForm_) fitForm(children, width);
  // Sized again here, because `fitForm` may just have changed the children's form.
  const std::vector<FlowPlacement> placed = FlowArrangement(idealSizes(children), width, spacing_).placements();
  for (std::size_t index = 0; index < children.size(); ++index) {
    const FlowPlacement& at = placed[index];
    Gtk::Allocation allocation(static_cast<int>(at.x), static_cast<int>(std::round(at.y)),
                               static_cast<int>(at.width), static_cast<int>(at.height));
    const_cast<Gtk::Widget*>(children[index])->size_allocate(allocation, -1);
  }
}

FlowContainer::FlowContainer(int spacing) : Glib::ObjectBase("QuorFlowContainer") {
  set_layout_manager(FlowLayout::create(spacing));
}

// GTK expects a widget to have no children left when it is finalized.
FlowContainer::~FlowContainer() { removeAll(); }

void FlowContainer::append(Gtk::Widget& child) { child.insert_at_end(*this); }

void FlowContainer::remove(Gtk::Widget& child) {
  if (child.get_parent() == this) child.unparent();
}

void FlowContainer::removeAll() {
  unparentChildren(*this);
}

void FlowContainer::givesWay(std::function<void(ControlForm)> setForm) {
  if (auto layout = std::dynamic_pointer_cast<FlowLayout>(get_layout_manager()))
    layout->setGivesWay(std::move(setForm));
}

}  // namespace quor
