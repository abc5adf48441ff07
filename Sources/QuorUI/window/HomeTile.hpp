#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <memory>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/MotionBin.hpp"

namespace quor {

// One cell of the home grid: a project with its stack line and run button, or a collection
// with the number of apps inside; a click opens its page. Cells are recycled: `show` retargets
// one to another item.
class HomeTile : public MotionBin {
 public:
  explicit HomeTile(AppModel& model);
  void show(const HomeItem& item);
  const std::string& itemID() const { return id_; }
  Gtk::Label& title() { return title_; }

 private:
  void open();
  void onReleased(int presses, double x, double y);

  AppModel& model_;
  std::optional<HomeItem> item_;
  std::string id_;
  CardSurface card_;
  Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 14};
  std::unique_ptr<IconTile> tile_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 3};
  Gtk::Label title_;
  Gtk::Label detail_;
  Gtk::Box controls_;
};

}  // namespace quor
