#pragma once
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/widget.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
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
//
// A column of `Making::nearScreen` makes a child only while it lies near the visible part of
// the scrolling page around it, and lets it go again far from it: until then a key stands as
// tall as it was when last made, or as estimated. So a list of a hundred thousand keys costs
// the keys and a screenful of children; what a person sees comes and goes as in a short one.
class KeyedColumn : public Gtk::Widget {
 public:
  using Make = std::function<Gtk::Widget*(const std::string& key)>;
  enum class Making { all, nearScreen };

  explicit KeyedColumn(int spacing, Making making = Making::all);
  ~KeyedColumn() override;

  // `make` gives a new (managed) child for a key not shown yet; a column that makes children
  // near the screen keeps it to make them later. Repeated keys count once.
  void show(const std::vector<std::string>& keys, const Make& make, std::optional<Motion::Spring> motion);
  // How tall a key not made yet is thought to be; without it, as tall as the children made.
  void setEstimate(std::function<int(const std::string& key)> estimate) { estimate_ = std::move(estimate); }
  // Children kept however far they are from the screen (besides one that holds the focus).
  void setKeep(std::function<bool(Gtk::Widget& child)> keep) { keep_ = std::move(keep); }

  // The child shown for `key`; none while it is not made or once it has started to leave.
  Gtk::Widget* child(const std::string& key) const;
  // The child shown for `key`, made now wherever it stands if it is not made yet (far from the
  // screen it goes again at the next look, unless it holds the focus by then); none for a key
  // not shown.
  Gtk::Widget* makeNow(const std::string& key);
  // The children made and not leaving, in order.
  std::vector<Gtk::Widget*> madeChildren() const;
  // The keys shown, in order, without those leaving.
  std::vector<std::string> keys() const;
  std::size_t size() const { return entries_.size() - leaving_; }
  // Children still fading out.
  std::size_t leavingCount() const { return leaving_; }
  // Makes the children near the screen and lets the far ones go now, not after the next frame.
  void makeNearScreen();

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  class Slot;
  struct Entry {
    std::string key;
    Slot* slot = nullptr;
    int height = -1;  // as tall as when last measured whole
    int top = 0;      // where it stood at the last layout
  };

  // The gaps above each entry: a gap opens and closes with the entries on both sides of it, so
  // nothing jumps when the first child comes or goes.
  std::vector<double> gaps() const;
  int heightOf(const Entry& entry) const;
  Slot* makeSlot(Entry& entry);
  void placeSlots();
  void drop(const std::string& key, Slot* slot, int turn);
  void release(Entry& entry);
  void removeAll();
  // The part of the column near the screen, in its own coordinates, once it has been laid out.
  std::optional<std::pair<double, double>> nearRange(double reach) const;
  void onMap();
  void onUnmap();
  void scheduleCheck();

  int spacing_;
  Making making_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, Slot*> made_;
  std::size_t leaving_ = 0;
  Make make_;
  std::function<int(const std::string&)> estimate_;
  std::function<bool(Gtk::Widget&)> keep_;
  mutable int typicalHeight_ = 60;
  Gtk::ScrolledWindow* scroller_ = nullptr;
  sigc::connection scrolled_;
  sigc::connection check_;
  sigc::connection destroyed_;
};

}  // namespace quor
