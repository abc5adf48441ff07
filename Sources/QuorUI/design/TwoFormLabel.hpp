#pragma once
#include <gtkmm/label.h>
#include <gtkmm/widget.h>

#include <string>

namespace quor {

// A line of text in a long and a short form ("Running · localhost:51730", "localhost:51730"):
// the long one where it fits whole, else the short one. It asks for the short form's whole
// width, so the texts beside it give way before it is cut; given less all the same, the short
// form gives way from its start, so its end stays in sight. Only the form shown is read out.
class TwoFormLabel : public Gtk::Widget {
 public:
  TwoFormLabel(const std::string& longForm, const std::string& shortForm);
  ~TwoFormLabel() override;

  void addCssClass(const Glib::ustring& name);
  Gtk::Label& shown() { return showsLong_ ? long_ : short_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void show(bool longForm);
  void releaseChildren();

  Gtk::Label long_;
  Gtk::Label short_;
  bool showsLong_ = true;
};

}  // namespace quor
