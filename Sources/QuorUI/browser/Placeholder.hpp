#pragma once
#include <gtkmm.h>

#include <string>

namespace quor {

// A content-unavailable placeholder: a faint symbol, a title and one line of explanation,
// centred in the space it is given.
class Placeholder : public Gtk::Box {
 public:
  Placeholder(const std::string& symbol, const std::string& title, const std::string& description);

 private:
  Gtk::Image icon_;
  Gtk::Label title_;
  Gtk::Label description_;
};

}  // namespace quor
