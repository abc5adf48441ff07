#pragma once
#include <gtkmm/widget.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor {

// Where the quick panel's keyboard focus goes as its list is made anew (a run started or
// stopped, a task done): to the same place of the same row (Stop where its Run was), else to the
// same place of the row that now stands where that row stood (the last row, where the list got
// shorter: the next Stop for a Stop), and to `emptyListFocus` ("Open Brantic") once the list is
// empty. GTK 4.8 would leave
// the focus on the control taken out, where no key reaches it.
class QuickPanelFocus {
 public:
  QuickPanelFocus(Gtk::Widget& list, Gtk::Widget& emptyListFocus);

  // Call before the rows go: where the focus is among them, if it is there.
  void rememberPlace();
  // A row of the new list, by the key of what it shows (a project's id, a task's).
  void addRow(Gtk::Widget& row, std::string key);
  // Call once the new rows are in; true when the focus was in the list and has been placed.
  bool restorePlace();

 private:
  // A row's controls end with its Run or Stop, which a run turns into one another, after an
  // Open that comes and goes with it: a control is known by its place from the row's end.
  struct Place {
    std::string key;
    std::size_t row = 0;
    std::size_t fromEnd = 0;
  };

  Gtk::Widget& list_;
  Gtk::Widget& emptyListFocus_;
  std::vector<std::pair<Gtk::Widget*, std::string>> rows_;
  std::optional<Place> place_;
};

}  // namespace quor
