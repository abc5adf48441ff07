#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/design/Motion.hpp"

namespace quor {

// Holds the window's current page and brings a new one in over it: the new page fades in from
// 18 points to the right while the old one fades out towards the right, on one critically
// damped spring. The old page is dropped, and so destroyed, once the spring has settled, or at
// once when yet another page comes in first. A page that comes in while the focus is on the
// old one takes it, on its heading (`PageHeading`) where it has one.
class PageTransition : public Gtk::Widget {
 public:
  static constexpr double slide = 18;

  PageTransition();
  ~PageTransition() override;

  // `page` is a managed widget; it takes the place of the current one.
  void switchTo(Gtk::Widget& page);
  // Drops every page at once.
  void clear();
  Gtk::Widget* current() { return current_; }
  // Pages held right now: two while one is leaving, else one (none before the first).
  int pageCount() const;
  bool transitioning() const { return leaving_ != nullptr; }
  double progress() const { return spring_.value(); }

 protected:
  // For transitions of their own kind: their spring, and how they draw a page.
  explicit PageTransition(Motion::Spring spring);
  // Draws `page` `shown` of the way in (0 gone, 1 in place), coming in or `leaving`.
  virtual void snapshotPage(Gtk::Widget& page, double shown, bool leaving,
                            const Glib::RefPtr<Gtk::Snapshot>& snapshot);

  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  void dropLeaving();

  Gtk::Widget* current_ = nullptr;
  Gtk::Widget* leaving_ = nullptr;
  // How far the leaving page had come in when it began to leave.
  double leavingFrom_ = 1;
  SpringValue spring_;
};

}  // namespace quor
