#pragma once
#include <gtkmm/widget.h>

namespace quor {

// A row of a main part and an aside at its end (a drawing beside a card's text), the aside shown
// only while the row is at least `wideFrom` wide: in a narrower row it gives its room to the main
// part, which then wraps its text in fewer lines instead of being cut. Owns its parts (managed
// widgets): they go with the row.
class AsideRow : public Gtk::Widget {
 public:
  AsideRow(Gtk::Widget& main, Gtk::Widget& aside, int wideFrom, int spacing);
  ~AsideRow() override;

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  bool showsAside(int width) const { return width < 0 || width >= wideFrom_; }
  int asideWidth() const;
  void releaseParts();

  Gtk::Widget& main_;
  Gtk::Widget& aside_;
  int wideFrom_;
  int spacing_;
};

}  // namespace quor
