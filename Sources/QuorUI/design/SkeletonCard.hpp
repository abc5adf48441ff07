#pragma once
#include <gtkmm/box.h>

#include "QuorUI/design/CardSurface.hpp"

namespace quor {

// A placeholder in the shape of a project card that pulses while projects load.
class SkeletonCard : public CardSurface {
 public:
  SkeletonCard();

 private:
  Gtk::Box row_;
  Gtk::Box lines_;
};

}  // namespace quor
