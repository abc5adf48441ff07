#pragma once
#include <gtkmm/widget.h>

#include <string>

#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// A project's square tile: a gradient in colours derived from its name, its white symbol and a
// faint white edge.
class IconTile : public Gtk::Widget {
 public:
  IconTile(std::string name, std::string glyph, double size = 56);
  void setName(std::string name);
  void setGlyph(std::string glyph);
  // The side in points; a page that tightens shrinks its tile.
  void setSize(double size);
  double size() const { return size_; }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  void appendSymbol(GtkSnapshot* snapshot, float side);

  std::string name_;
  std::string glyph_;
  double size_;
  bool dark_ = false;
  ThemeFollower theme_;
};

}  // namespace quor
