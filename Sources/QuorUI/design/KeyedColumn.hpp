#pragma once
#include <gtkmm/widget.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuorUI/design/Motion.hpp"

namespace quor {

// A column of keyed children that come and go in place. Shown a new list of keys, it keeps
// the children whose keys stay (untouched, only moved where the order changed), makes the
// new ones and lets the others go. With a spring, a new child slides down from its top edge
// while it fades in, a leaving one fades out, and the column opens and closes the room and
// the gaps as they do; without one, changes show at once. A leaving child no longer takes
// clicks and is dropped from a later turn of the main loop, never while the change that
// removed it is still running.
class KeyedColumn : public Gtk::Widget {
 public:
  using Make = std::function<Gtk::Widget*(const std::string& key)>;

  explicit KeyedColumn(int spacing);
  ~KeyedColumn() override;

  // `make` gives a new (managed) child for a key not shown yet. Repeated keys count once.
  void show(const std::vector<std::string>& keys, const Make& make, std::optional<Motion::Spring> motion);

  // The child shown for `key`; none once it has started to leave.
  Gtk::Widget* child(const std::string& key) const;
  // The keys shown, in order, without those leaving.
  std::vector<std::string> keys() const;
  // Children still fading out.
  std::size_t leavingCount() const;

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  class Slot;

  // The gaps above each slot, in child order: a gap opens and closes with the slots on both
  // sides of it, so nothing jumps when the first child comes or goes.
  std::vector<double> gaps() const;
  void place(Slot& slot, Slot* previous);
  void drop(const std::string& key, Slot* slot, int turn);
  void removeAll();

  int spacing_;
  std::map<std::string, Slot*> slots_;
};

}  // namespace quor
