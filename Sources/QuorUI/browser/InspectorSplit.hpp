#pragma once
#include <gtkmm/widget.h>

#include "QuorUI/browser/AIPanelColumn.hpp"
#include "QuorUI/browser/RevealBin.hpp"

namespace quor {

// A page beside its inspector, which opens and closes in `reveal`. The inspector takes the
// width its column was given while the page keeps `pageRoom` beside it; with less room it gives
// way down to its least width, then the page narrows. The window is never widened for it.
// Owns both (they go with the split).
class InspectorSplit : public Gtk::Widget {
 public:
  InspectorSplit(Gtk::Widget& page, RevealBin& reveal, const AIPanelColumn& column, int pageRoom);
  ~InspectorSplit() override;

  // How wide a fully open inspector is in `width`.
  static int inspectorWidth(int width, int chosen, int least, int pageRoom);

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void releaseChildren();

  Gtk::Widget& page_;
  RevealBin& reveal_;
  const AIPanelColumn& column_;
  int pageRoom_;
};

}  // namespace quor
