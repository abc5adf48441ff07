#include "QuorUI/design/TwoFormLabel.hpp"

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {
namespace {

int naturalWidth(const Gtk::Widget& widget) {
  int minimum = 0, natural = 0, ignored = 0;
  widget.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  return natural;
}

}  // namespace

TwoFormLabel::TwoFormLabel(const std::string& longForm, const std::string& shortForm)
    : Glib::ObjectBase("QuorTwoFormLabel"), long_(longForm), short_(shortForm) {
  for (auto* form : {&long_, &short_}) {
    form->set_xalign(0);
    form->set_single_line_mode(true);
    form->set_parent(*this);
  }
  // The long form shows only where it fits whole; cut, it would ask for its whole width.
  long_.set_ellipsize(Pango::EllipsizeMode::END);
  short_.set_ellipsize(Pango::EllipsizeMode::START);
  show(true);
  // A custom container lets go of its children while it is disposed: for a managed label that is
  // before its C++ destructor runs.
  signal_destroy().connect(sigc::track_object([this] { releaseChildren(); }, *this));
}

TwoFormLabel::~TwoFormLabel() {
  if (gobj()) releaseChildren();
}

void TwoFormLabel::releaseChildren() { unparentChildren(*this); }

void TwoFormLabel::addCssClass(const Glib::ustring& name) {
  long_.add_css_class(name);
  short_.add_css_class(name);
}

Gtk::SizeRequestMode TwoFormLabel::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void TwoFormLabel::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
                                 int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = natural = naturalWidth(short_);
    return;
  }
  minimum = natural = 0;
  for (const auto* form : {&long_, &short_}) {
    int formMinimum = 0, formNatural = 0, ignored = 0;
    form->measure(orientation, -1, formMinimum, formNatural, ignored, ignored);
    minimum = std::max(minimum, formMinimum);
    natural = std::max(natural, formNatural);
  }
}

// Which form shows changes no size: only whether each is drawn and read out.
void TwoFormLabel::size_allocate_vfunc(int width, int height, int baseline) {
  show(width >= naturalWidth(long_));
  for (auto* form : {&long_, &short_}) form->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

void TwoFormLabel::show(bool longForm) {
  showsLong_ = longForm;
  long_.set_child_visible(longForm);
  short_.set_child_visible(!longForm);
  gtk_accessible_update_state(GTK_ACCESSIBLE(long_.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, !longForm, -1);
  gtk_accessible_update_state(GTK_ACCESSIBLE(short_.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, longForm, -1);
}

}  // namespace quor
