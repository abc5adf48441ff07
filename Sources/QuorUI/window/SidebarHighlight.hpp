#pragma once
#include <gtkmm/box.h>
#include <gtkmm/widget.h>

#include <optional>

#include "QuorUI/design/Motion.hpp"

namespace quor {

// The sidebar's column of rows with one rounded highlight drawn behind them, which springs
// from the row it was on to the newly selected row, fades in where nothing was selected and
// fades out where nothing is.
class SidebarHighlight : public Gtk::Widget {
 public:
  explicit SidebarHighlight(Gtk::Widget& column);
  ~SidebarHighlight() override;

  // A row of the column, or none.
  void select(Gtk::Widget* row);
  Gtk::Widget* selected() { return selected_; }
  // Where the highlight is drawn now, in the column's coordinates.
  double top() const { return top_.value(); }
  double height() const { return height_.value(); }
  double opacity() const { return shown_.value(); }
  Gtk::Widget& highlight() { return highlight_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  struct Place {
    double left;
    double top;
    double width;
    double height;
  };
  std::optional<Place> placeOf(Gtk::Widget* row) const;
  void moveTo(Gtk::Widget* row, bool animated);
  void releaseChildren();

  Gtk::Widget& column_;
  Gtk::Box highlight_;
  Gtk::Widget* selected_ = nullptr;
  bool moving_ = false;
  bool unplaced_ = false;
  // Across, the highlight keeps to the rows' column.
  double left_ = 0;
  double width_ = 0;
  SpringValue top_;
  SpringValue height_;
  SpringValue shown_;
};

}  // namespace quor
