#pragma once
#include <gtkmm/box.h>

#include <string>

namespace quor {

// One row of a widget's list: an item of the list that the keyboard reaches (Tab, and the
// arrows from row to row) and a screen reader reads by `name`, which says in words what the
// row shows in colours and marks. What it holds only draws.
class WidgetRow : public Gtk::Box {
 public:
  WidgetRow(const std::string& name, int spacing);
};

}  // namespace quor
