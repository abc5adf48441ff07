#pragma once
#include <gtkmm/widget.h>

#include <cstddef>

namespace quor {

// The rows of a widget's list, top-aligned: as many whole rows as the height holds are shown,
// in order, and the rest are left out, so a row is never cut in half at the widget's edge.
// Asks for no height of its own; it takes what the widget has left.
class RowStack : public Gtk::Widget {
 public:
  explicit RowStack(int spacing);
  ~RowStack() override;

  // Takes a managed row.
  void append(Gtk::Widget& row);
  // How many rows the last layout showed.
  std::size_t shownRows() const { return shown_; }
  // Told, between frames, when a layout showed another number of rows than the one before.
  sigc::signal<void(std::size_t)>& signalShownChanged() { return shownChanged_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  int spacing_;
  std::size_t shown_ = 0;
  std::size_t told_ = 0;
  sigc::signal<void(std::size_t)> shownChanged_;
  sigc::connection telling_;
};

}  // namespace quor
