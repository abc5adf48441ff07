#pragma once
#include <gtkmm.h>

#include <functional>
#include <vector>

#include "QuorUI/browser/FlowArrangement.hpp"
#include "QuorUI/design/layout/FittingRow.hpp"

namespace quor {

// The layout manager that sets a widget's children side by side in rows and starts a new row
// when the next child would not fit, like words in a paragraph (FlowBox aligns columns, which
// chips and pills must not do). The arrangement itself is `FlowArrangement`.
class FlowLayout : public Gtk::LayoutManager {
 public:
  static Glib::RefPtr<FlowLayout> create(int spacing);

  int spacing() const { return spacing_; }
  // Where the children do not fit on one line, they are first told to take their compact form
  // (`setForm`), during the same layout; only what still does not fit then starts a new line.
  void setGivesWay(std::function<void(ControlForm)> setForm) { setForm_ = std::move(setForm); }

  // For containers that place a flow's children themselves: each child's ideal size, and the
  // size the flow of them asks for.
  static std::vector<FlowSize> idealSizes(const std::vector<const Gtk::Widget*>& children);
  static void measureFlow(const std::vector<FlowSize>& sizes, double spacing, Gtk::Orientation orientation,
                          int forSize, int& minimum, int& natural);

 protected:
  explicit FlowLayout(int spacing);

  Gtk::SizeRequestMode get_request_mode_vfunc(const Gtk::Widget& widget) const override;
  void measure_vfunc(const Gtk::Widget& widget, Gtk::Orientation orientation, int forSize, int& minimum,
                     int& natural, int& minimumBaseline, int& naturalBaseline) const override;
  void allocate_vfunc(const Gtk::Widget& widget, int width, int height, int baseline) override;

 private:
  void fitForm(const std::vector<const Gtk::Widget*>& children, int width);

  int spacing_;
  std::function<void(ControlForm)> setForm_;
  ControlForm form_ = ControlForm::full;
  double fullRowWidth_ = 0;
};

// A plain container laid out by a `FlowLayout`: the filter chips, the filter bar and the
// detail page's control row.
class FlowContainer : public Gtk::Widget {
 public:
  explicit FlowContainer(int spacing);
  ~FlowContainer() override;

  void append(Gtk::Widget& child);
  void remove(Gtk::Widget& child);
  void removeAll();
  // See `FlowLayout::setGivesWay`.
  void givesWay(std::function<void(ControlForm)> setForm);
};

}  // namespace quor
