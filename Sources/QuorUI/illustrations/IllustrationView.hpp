#pragma once
#include <gtkmm/drawingarea.h>

#include "QuorCore/settings/Palette.hpp"
#include "QuorUI/illustrations/IllustrationKind.hpp"

namespace quor {

// An illustration drawn in the largest centred square of its allocation, in the colours of
// the palette it was given; hidden from accessibility.
class IllustrationView : public Gtk::DrawingArea {
 public:
  explicit IllustrationView(IllustrationKind kind);
  void setPalette(const Palette& palette);
  IllustrationKind kind() const { return kind_; }

 private:
  void onDraw(const Cairo::RefPtr<Cairo::Context>& context, int width, int height);

  IllustrationKind kind_;
  Palette palette_;
};

}  // namespace quor
