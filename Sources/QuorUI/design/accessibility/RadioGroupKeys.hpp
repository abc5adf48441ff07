#pragma once
#include <gtkmm/widget.h>
#include <sigc++/trackable.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quor {

// The keys of a group of options of which one is chosen (the appearance's segments), as radio
// groups on this desktop take them: the group is one stop of Tab, on the option
// chosen (the first while none is), and the arrows go to the option before it (Left, Up) or
// after it (Right, Down) and choose it, never out of the group.
class RadioGroupKeys : public sigc::trackable {
 public:
  // `group` holds the options; `choose` chooses the option at an index, as a click on it does.
  RadioGroupKeys(Gtk::Widget& group, std::function<void(std::size_t)> choose);

  // The options, in their order; each lives as long as the group.
  void setOptions(std::vector<Gtk::Widget*> options);
  // The option chosen now, however it was: only it takes Tab.
  void setChosen(std::optional<std::size_t> chosen);

 private:
  bool onKey(unsigned key);

  std::function<void(std::size_t)> choose_;
  std::vector<Gtk::Widget*> options_;
  std::optional<std::size_t> chosen_;
};

}  // namespace quor
