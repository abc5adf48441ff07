#pragma once
#include <gtkmm/widget.h>

#include <vector>

#include "QuorUI/browser/CardColumns.hpp"

namespace quor {

// The AI page's agent tiles side by side: as many columns as fit, each 230 to 320 wide and 14
// apart, spare width on the trailing side; the tiles of a row share the tallest one's height.
class AgentTileGrid : public Gtk::Widget {
 public:
  static constexpr int minimumTileWidth = 230, maximumTileWidth = 320, spacing = 14;
  static CardColumns::Layout layout(int width);

  AgentTileGrid();
  ~AgentTileGrid() override;

  // The grid owns the tile from now on.
  void append(Gtk::Widget& tile);
  int columns() const { return columns_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  std::vector<Gtk::Widget*> children() const;
  // The height of each row of tiles at this width.
  std::vector<int> rowHeights(const CardColumns::Layout& layout) const;

  int columns_ = 0;
};

}  // namespace quor
