/*
 * Sets a text widget and its controls side by side and switches the controls between two forms by
 * the width at hand. The choice falls during allocation, which compares the wanted widths, reports
 * a change through the callback and then measures the controls again before placing both widgets.
 * Allocation also remembers how wide the full form is, and measuring relies on that.
 */
#include "QuorUI/design/layout/FittingRow.hpp"

#include <algorithm>

#include "QuorUI/design/layout/Children.hpp"

namespace quor {

ControlForm fittingForm(int rowWidth, int textWidth, int fullControlsWidth, int spacing) {
  // An exact fit counts: text 180, spacing 10 and controls 110 stay full in a row of 300 and turn
  // compact at 299.
  return textWidth + spacing + fullControlsWidth <= rowWidth ? ControlForm::full : ControlForm::compact;
}

FittingRow::FittingRow(Gtk::Widget& text, Gtk::Widget& controls, std::function<void(ControlForm)> setForm, int spacing)
    : Glib::ObjectBase("QuorFittingRow"), text_(text), controls_(controls), mustFit_(&text), setForm_(std::move(setForm)), spacing_(spacing) {
  text_.set_parent(*this);
  controls_.set_parent(*this);
  // A custom container lets go of its children while it is disposed: for a managed row that is
  // before its C++ destructor runs.
  signal_destroy().connect(sigc::track_object([this] { releaseChildren(); }, *this));
}

FittingRow::~FittingRow() {
  if (gobj()) releaseChildren();
}

void FittingRow::releaseChildren() {
  unparentChildren(*this);
}

Gtk::SizeRequestMode FittingRow::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

int FittingRow::naturalWidth(const Gtk::Widget& widget) const {
  int minimum = 0, natural = 0, ignored = 0;
  widget.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  return natural;
}

void FittingRow::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
                               int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  int textMinimum = 0, textNatural = 0, controlsMinimum = 0, controlsNatural = 0, ignored = 0;
  text_.measure(orientation, -1, textMinimum, textNatural, ignored, ignored);
  controls_.measure(orientation, -1, controlsMinimum, controlsNatural, ignored, ignored);
  if (orientation == Gtk::Orientation::VERTICAL) {
    minimum = std::max(textMinimum, controlsMinimum);
    natural = std::max(textNatural, controlsNatural);
    return;
  }
  // A compact row still asks for the room its full form needs, or it might never be offered enough
  // to open up again: 110 remembered against 40 measured now gives 110.
  const int fullControls = form_ == ControlForm::full ? controlsNatural : std::max(fullControlsWidth_, controlsNatural);
  minimum = textMinimum + spacing_ + controlsMinimum;
  natural = textNatural + spacing_ + fullControls;
}

void FittingRow::size_allocate_vfunc(int width, int height, int) {
  if (form_ == ControlForm::full) fullControlsWidth_ = naturalWidth(controls_);
  const ControlForm form = fittingForm(width, naturalWidth(*mustFit_), fullControlsWidth_, spacing_);
  // The new form queues a resize, which the frame clock's layout phase runs before it paints.
  if (form != form_) {
    // Stored ahead of the call, so a callback that reads form() gets the new one. It hears of
    // changes only, so the controls must start out full.
    form_ = form;
    setForm_(form);
  }
  int minimum = 0, natural = 0, ignored = 0;
  controls_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  // The upper bound is raised to the minimum because std::clamp needs its bounds in order: natural
  // 200 and minimum 40 give 120 in a width of 120, but 40 in a width of 30.
  const int controlsWidth = std::clamp(natural, minimum, std::max(minimum, width));
  int controlsHeight = 0, controlsNaturalHeight = 0;
  controls_.measure(Gtk::Orientation::VERTICAL, controlsWidth, controlsHeight, controlsNaturalHeight, ignored, ignored);
  controlsHeight = std::min(controlsNaturalHeight, height);
  const int textWidth = std::max(0, width - controlsWidth - spacing_);
  int textMinimum = 0, textNatural = 0;
  text_.measure(Gtk::Orientation::HORIZONTAL, -1, textMinimum, textNatural, ignored, ignored);
  // The text gets at least its minimum width, even where that reaches under the controls.
  text_.size_allocate(Gtk::Allocation(0, 0, std::max(textWidth, textMinimum), height), -1);
  controls_.size_allocate(Gtk::Allocation(width - controlsWidth, (height - controlsHeight) / 2, controlsWidth, controlsHeight), -1);
}

}  // namespace quor
