/*
 * Turns a list of titles into toggle buttons of which at most one is on. Clicks and keys meet in
 * `toggled()`, which stores the selection, has `sync()` write it to the buttons and then emits the
 * pick; `setSelected()` goes through `sync()` too but emits nothing. Layout works at two levels:
 * `SteadyTitle` inside each button reserves the width of the bold title, and `SqueezingSegments`,
 * installed by `squeezeWhenNarrow()`, arranges the buttons by those measured widths.
 */
#include "QuorUI/browser/SegmentedPicker.hpp"

#include <algorithm>
#include <numeric>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"

namespace quor {
namespace {

constexpr int segmentSpacing = 4;
// The side room a segment has beyond its own padding while the picker is not squeezed.
constexpr int segmentSideRoom = 8;

// A segment whose title is cut shows it whole on hover; a screen reader reads it whole anyway.
void showTitleWhenCut(Gtk::Widget& segment) {
  auto* title = dynamic_cast<Gtk::Label*>(segment.get_first_child());
  if (!title) return;
  int least = 0, whole = 0, ignored = 0;
  title->measure(Gtk::Orientation::HORIZONTAL, -1, least, whole, ignored, ignored);
  // This runs right after `size_allocate()`, so the width is the current one. A tooltip already in
  // the right state is left alone, since every layout pass comes through here.
  const bool cut = title->get_width() < whole;
  if (cut == title->get_has_tooltip()) return;
  if (cut) return Spoken::showWholeOnHover(*title, title->get_text());
  // Null also clears has-tooltip, which the comparison above reads on the next layout.
  gtk_widget_set_tooltip_text(GTK_WIDGET(title->gobj()), nullptr);
}

// Measuring and allocating both take their rows from `segmentsOf()` and `rowStarts()`, so the
// height asked for a width matches the rows placed in it. Change one and the other must follow.
class SqueezingSegments : public Gtk::LayoutManager {
 public:
  static Glib::RefPtr<SqueezingSegments> create() {
    return Glib::make_refptr_for_instance<SqueezingSegments>(new SqueezingSegments());
  }

 protected:
  // GtkLayoutManager is abstract; the name makes glibmm register a concrete type for this class.
  SqueezingSegments() : Glib::ObjectBase("QuorSqueezingSegments") {}

  struct Segments {
    std::vector<Gtk::Widget*> widgets;
    std::vector<int> least, ideal;
    int height = 0;
  };

  // Collects the children that take part in layout, with index-aligned widths. The tallest natural
  // height becomes the height of every row.
  static Segments segmentsOf(const Gtk::Widget& widget) {
    Segments segments;
    for (auto* child = const_cast<Gtk::Widget&>(widget).get_first_child(); child; child = child->get_next_sibling()) {
      if (!child->should_layout()) continue;
      int childMinimum = 0, childNatural = 0, ignored = 0;
      child->measure(Gtk::Orientation::HORIZONTAL, -1, childMinimum, childNatural, ignored, ignored);
      segments.widgets.push_back(child);
      segments.least.push_back(childMinimum);
      segments.ideal.push_back(childNatural);
      child->measure(Gtk::Orientation::VERTICAL, -1, ignored, childNatural, ignored, ignored);
      segments.height = std::max(segments.height, childNatural);
    }
    return segments;
  }

  // The height depends on how many rows a width needs, so GTK has to settle the width first and
  // pass it on as `forSize`.
  Gtk::SizeRequestMode get_request_mode_vfunc(const Gtk::Widget&) const override {
    return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH;
  }

  void measure_vfunc(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override {
    minimumBaseline = naturalBaseline = -1;
    const Segments segments = segmentsOf(widget);
    const int count = static_cast<int>(segments.widgets.size());
    if (orientation == Gtk::Orientation::VERTICAL) {
      // Without a given width the segments count as one row. Two rows of height 30 ask for 2 * 30
      // + 4 = 64.
      const int rows = forSize < 0 ? std::min(count, 1)
                                   : static_cast<int>(SegmentedPicker::rowStarts(segments.ideal, forSize, segmentSpacing).size());
      minimum = natural = rows * segments.height + std::max(0, rows - 1) * segmentSpacing;
      return;
    }
    // Narrowed, the segments go onto more rows, and a title is cut only where its segment alone
    // is wider than the picker.
    minimum = count == 0 ? 0 : *std::max_element(segments.least.begin(), segments.least.end());
    // Ideal widths 50 and 60 ask for 110, plus 32 of side room and 4 between them: 146. Rows break
    // on the ideal widths alone, so the side room goes before a second row appears.
    natural = std::accumulate(segments.ideal.begin(), segments.ideal.end(), 0) + 2 * segmentSideRoom * count +
              segmentSpacing * std::max(0, count - 1);
  }

  void allocate_vfunc(const Gtk::Widget& widget, int width, int, int baseline) override {
    const Segments segments = segmentsOf(widget);
    const auto starts = SegmentedPicker::rowStarts(segments.ideal, width, segmentSpacing);
    int y = 0;
    for (std::size_t row = 0; row < starts.size(); ++row) {
      // A row ends where the next one starts, the last at the end of the list.
      const std::size_t first = starts[row], end = row + 1 < starts.size() ? starts[row + 1] : segments.widgets.size();
      const std::vector<int> least(segments.least.begin() + first, segments.least.begin() + end);
      const std::vector<int> ideal(segments.ideal.begin() + first, segments.ideal.begin() + end);
      const auto widths = SegmentedPicker::squeezedWidths(least, ideal, width, segmentSpacing, segmentSideRoom);
      int x = 0;
      for (std::size_t index = first; index < end; ++index) {
        Gtk::Widget& segment = *segments.widgets[index];
        // The picker's baseline fits only its first row; -1 gives the rows below none.
        segment.size_allocate(Gtk::Allocation(x, y, widths[index - first], segments.height), row == 0 ? baseline : -1);
        showTitleWhenCut(segment);
        x += widths[index - first] + segmentSpacing;
      }
      y += segments.height + segmentSpacing;
    }
  }
};

// The weight of the picked segment's title (`.quor-capsules > button:checked`).
constexpr PangoWeight pickedWeight = PANGO_WEIGHT_SEMIBOLD;

// How much wider `label`'s whole text is in the picked weight than in its own; 0 for a title
// that is picked already.
int pickedExtraWidth(GtkLabel* label) {
  // Works on a copy, so the label's own layout stays as it is. The copy brings the label's width
  // and ellipsis along, and both must go before the whole text can be measured.
  PangoLayout* whole = pango_layout_copy(gtk_label_get_layout(label));
  pango_layout_set_width(whole, -1);
  pango_layout_set_ellipsize(whole, PANGO_ELLIPSIZE_NONE);
  const PangoFontDescription* own = pango_layout_get_font_description(whole);
  // A layout without a font of its own takes the context's. The copy belongs to this function,
  // `own` does not.
  PangoFontDescription* heavier =
      pango_font_description_copy(own ? own : pango_context_get_font_description(pango_layout_get_context(whole)));
  int extra = 0;
  if (pango_font_description_get_weight(heavier) < pickedWeight) {
    int regular = 0, picked = 0;
    pango_layout_get_pixel_size(whole, &regular, nullptr);
    pango_font_description_set_weight(heavier, pickedWeight);
    pango_layout_set_font_description(whole, heavier);
    pango_layout_get_pixel_size(whole, &picked, nullptr);
    // A title 40 pixels wide that grows to 43 gives 3; a heavier face that runs narrower gives 0,
    // never a negative reserve.
    extra = std::max(0, picked - regular);
  }
  pango_font_description_free(heavier);
  g_object_unref(whole);
  return extra;
}

// A segment laid out as a button lays out its title, but as wide as the title is when picked:
// the picked title turns bold, and neither it nor the segments after it move.
class SteadyTitle : public Gtk::LayoutManager {
 public:
  static Glib::RefPtr<SteadyTitle> create() { return Glib::make_refptr_for_instance<SteadyTitle>(new SteadyTitle()); }

 protected:
  SteadyTitle() : Glib::ObjectBase("QuorSteadyTitle") {}

  Gtk::SizeRequestMode get_request_mode_vfunc(const Gtk::Widget& widget) const override {
    const Gtk::Widget* child = widget.get_first_child();
    return child ? child->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
  }

  void measure_vfunc(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override {
    minimum = natural = 0;
    minimumBaseline = naturalBaseline = -1;
    const Gtk::Widget* child = widget.get_first_child();
    if (!child || !child->should_layout()) return;
    child->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    auto* label = GTK_IS_LABEL(child->gobj()) ? GTK_LABEL(const_cast<GtkWidget*>(child->gobj())) : nullptr;
    // The reserve goes on the natural width alone, and only for a text child; height and other
    // children are measured as they are.
    if (orientation != Gtk::Orientation::HORIZONTAL || !label) return;
    // Only where there is room: squeezed, a segment may give up the reserve before its title.
    natural += pickedExtraWidth(label);
  }

  void allocate_vfunc(const Gtk::Widget& widget, int width, int height, int baseline) override {
    auto* child = const_cast<Gtk::Widget&>(widget).get_first_child();
    if (child && child->should_layout()) child->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
  }
};

}  // namespace

// With ideals 50, 60, 40, width 120 and spacing 4, the second ends at 54 + 60 = 114 and fits; the
// third would end at 118 + 40 = 158 and starts a new row, giving {0, 2}. Spacing after a row's
// last segment does not count. A segment wider than `width` gets a row to itself, and an empty
// list gives no rows.
std::vector<std::size_t> SegmentedPicker::rowStarts(const std::vector<int>& ideal, int width, int spacing) {
  std::vector<std::size_t> starts;
  int x = 0;
  for (std::size_t index = 0; index < ideal.size(); ++index) {
    if (starts.empty() || x + ideal[index] > width) {
      starts.push_back(index);
      x = 0;
    }
    x += ideal[index] + spacing;
  }
  return starts;
}

std::vector<int> SegmentedPicker::squeezedWidths(const std::vector<int>& least, const std::vector<int>& ideal,
                                                 int width, int spacing, int extra) {
  const int count = static_cast<int>(ideal.size());
  if (count == 0) return {};
  const int room = width - spacing * (count - 1);
  const int idealTotal = std::accumulate(ideal.begin(), ideal.end(), 0);
  std::vector<int> widths(ideal);
  // Rows of two or more from `rowStarts()` always end in this branch, as they were broken to fit;
  // only a lone segment wider than the picker is squeezed below.
  if (room >= idealTotal) {
    // Side room, shared evenly, at most `extra` on each side.
    const int share = std::min(2 * extra * count, room - idealTotal);
    // Pixels that do not divide evenly go to the first segments. Ideals 50 and 60 in a room of
    // 127, with `extra` 8, share min(32, 17) = 17 as 9 and 8: 59 and 68.
    for (int index = 0; index < count; ++index) widths[index] += share / count + (index < share % count ? 1 : 0);
    return widths;
  }
  // Each segment gets its least width, then what is left, the smallest wants first.
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return ideal[a] - least[a] < ideal[b] - least[b]; });
  // Least widths 20, 20 and ideals 30, 80 in a room of 90 leave 50. The first wants 10 of its half
  // of 25 and gets it; the remaining 40 go to the second, giving 30 and 60. Small wants go first
  // so that what they leave over reaches the larger ones.
  int left = room - std::accumulate(least.begin(), least.end(), 0);
  for (int position = 0; position < count; ++position) {
    const int index = order[position];
    // Each ideal must be at least its least width, or the clamp's bounds cross. When `left` is
    // negative, the segments keep their least widths and the row is wider than `width`.
    const int given = std::clamp(left / (count - position), 0, ideal[index] - least[index]);
    widths[index] = least[index] + given;
    left -= given;
  }
  return widths;
}

// Quiet capsule toggles, as every other control of the design; not the platform's grey linked
// buttons, which outshout the run pill.
SegmentedPicker::SegmentedPicker() : Gtk::Box(Gtk::Orientation::HORIZONTAL, segmentSpacing) {
  add_css_class("quor-capsules");
  set_halign(Gtk::Align::START);
}

void SegmentedPicker::setTitles(const std::vector<std::string>& titles) {
  if (titles == titles_) return;
  // The box lets go of each button before the `unique_ptr` that owns it deletes it.
  for (auto& button : buttons_) remove(*button);
  buttons_.clear();
  titles_ = titles;
  for (std::size_t index = 0; index < titles.size(); ++index) {
    auto button = std::make_unique<Gtk::ToggleButton>(titles[index]);
    button->set_layout_manager(SteadyTitle::create());
    AccessibleName::makeOption(*button);
    if (auto* title = dynamic_cast<Gtk::Label*>(button->get_child())) fitTitle(*title);
    // The captured index stays right because a change of titles rebuilds all the buttons.
    button->signal_toggled().connect(sigc::track_object([this, index] { toggled(index); }, *this));
    append(*button);
    buttons_.push_back(std::move(button));
  }
  // The selection is kept by position, not by title: 2 survives a change to three other titles,
  // but is dropped when only two remain.
  if (selected_ && *selected_ >= titles.size()) selected_.reset();
  nameSegments();
  // The old buttons are gone, so the key handling needs the new pointers before `sync()` tells it
  // which one is chosen.
  keepOptions();
  sync();
}

void SegmentedPicker::keepOptions() {
  if (!radioKeys_) return;
  std::vector<Gtk::Widget*> options;
  for (auto& button : buttons_) options.push_back(button.get());
  radioKeys_->setOptions(std::move(options));
}

void SegmentedPicker::nameAfterGroup(std::string group) {
  group_ = std::move(group);
  nameSegments();
}

void SegmentedPicker::nameAsGroup(const std::string& name) {
  g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_RADIO_GROUP, nullptr);
  AccessibleName::set(*this, name);
  // Keys take the same way as clicks, so a choice made with them emits `signalPicked` too.
  // `keepOptions()` then hands over segments that already exist; later ones come from
  // `setTitles()`.
  radioKeys_ = std::make_unique<RadioGroupKeys>(*this, [this](std::size_t index) { toggled(index); });
  keepOptions();
  sync();
}

void SegmentedPicker::nameSegments() {
  // Called when either the group or the titles change, so the two may be set in any order.
  if (group_.empty()) return;
  for (std::size_t index = 0; index < buttons_.size(); ++index)
    AccessibleName::set(*buttons_[index], group_ + ": " + titles_[index]);
}

void SegmentedPicker::squeezeWhenNarrow() {
  // The class is also the flag `fitTitle()` reads, so it has to be there before `fitTitles()` runs
  // and for segments made later.
  add_css_class("squeezes");
  set_layout_manager(SqueezingSegments::create());
  fitTitles();
}

void SegmentedPicker::wrapTitles() {
  wrapsTitles_ = true;
  fitTitles();
}

void SegmentedPicker::fitTitles() {
  for (auto& button : buttons_)
    if (auto* title = dynamic_cast<Gtk::Label*>(button->get_child())) fitTitle(*title);
}

void SegmentedPicker::fitTitle(Gtk::Label& title) const {
  // An ellipsis lets a title's least width fall below its text, without which there would be
  // nothing to squeeze.
  if (has_css_class("squeezes")) title.set_ellipsize(Pango::EllipsizeMode::END);
  if (!wrapsTitles_) return;
  title.set_wrap(true);
  title.set_wrap_mode(Pango::WrapMode::WORD);
  title.set_justify(Gtk::Justification::CENTER);
}

void SegmentedPicker::setSelected(std::optional<std::size_t> index) {
  // An index past the last segment selects none.
  if (index && *index >= buttons_.size()) index.reset();
  selected_ = index;
  sync();
}

void SegmentedPicker::toggled(std::size_t index) {
  // `set_active()` in `sync()` fires the same signal as a click; without this return it would come
  // back here and change the selection.
  if (syncing_) return;
  // A segment that is on stays on when clicked again, as a segmented control does.
  const bool changed = selected_ != index;
  selected_ = index;
  // Clicking the chosen segment makes GTK switch it off; this switches it on again, and nothing is
  // emitted as the index is the same.
  sync();
  // Emitted last, so a handler finds `selected()` and the buttons already agreeing.
  if (changed) picked_.emit(index);
}

void SegmentedPicker::sync() {
  syncing_ = true;
  for (std::size_t index = 0; index < buttons_.size(); ++index) {
    buttons_[index]->set_active(selected_ == index);
    AccessibleName::setChosen(*buttons_[index], selected_ == index);
  }
  if (radioKeys_) radioKeys_->setChosen(selected_);
  syncing_ = false;
}

}  // namespace quor
