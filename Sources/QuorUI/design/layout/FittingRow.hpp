#pragma once
#include <gtkmm/widget.h>

#include <functional>

namespace quor {

// The two forms of a row's controls: their titles, or the compact form (symbols with a
// tooltip and an accessible name).
enum class ControlForm { full, compact };

// Names and addresses win the room: the controls keep their titles only while the text beside
// them shows whole.
ControlForm fittingForm(int rowWidth, int textWidth, int fullControlsWidth, int spacing);

// A row of a text column and its controls at the end. When the text and the controls' full
// form do not fit side by side, the row tells the controls to take their compact form, during
// the same layout (nothing flickers); the text gets what is left and ellipsizes the rest.
class FittingRow : public Gtk::Widget {
 public:
  FittingRow(Gtk::Widget& text, Gtk::Widget& controls, std::function<void(ControlForm)> setForm, int spacing = 10);
  ~FittingRow() override;

  ControlForm form() const { return form_; }
  // The part of the text that must show whole (a name, an address); all of it by default.
  void setMustFit(Gtk::Widget& widget) { mustFit_ = &widget; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void releaseChildren();
  int naturalWidth(const Gtk::Widget& widget) const;

  Gtk::Widget& text_;
  Gtk::Widget& controls_;
  Gtk::Widget* mustFit_;
  std::function<void(ControlForm)> setForm_;
  int spacing_;
  ControlForm form_ = ControlForm::full;
  int fullControlsWidth_ = 0;
};

}  // namespace quor
