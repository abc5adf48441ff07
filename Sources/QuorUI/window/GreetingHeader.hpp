#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <string>

namespace quor {

// The top of the unfiltered home page: today's date in small capitals, the greeting (at most two
// lines, a longer one cut and whole on hover) and the summary line. The date is read each time the texts are set; no timer.
class GreetingHeader : public Gtk::Box {
 public:
  GreetingHeader(const std::string& greeting, const std::string& subtitle);
  void setTexts(const std::string& greeting, const std::string& subtitle);

  Gtk::Label& dateLine() { return date_; }
  Gtk::Label& greetingLine() { return greeting_; }
  Gtk::Label& subtitleLine() { return subtitle_; }

 private:
  Gtk::Label date_;
  Gtk::Label greeting_;
  Gtk::Label subtitle_;
};

}  // namespace quor
