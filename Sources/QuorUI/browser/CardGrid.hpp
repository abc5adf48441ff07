#pragma once
#include <gtkmm.h>

#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/CardColumns.hpp"

namespace quor {

// The small grid of node cards on the overview tab, built whole: the columns of `CardColumns`
// (the long lists of the home and collection pages use the lazy `CardRows`). Rebuilt only when
// the nodes change (a scan), never per state change of a card.
class CardGrid : public Gtk::FlowBox {
 public:

  explicit CardGrid(AppModel& model);
  void setNodes(const std::vector<ProjectNode>& nodes);
  std::size_t cardCount() const { return cards_; }

 private:
  AppModel& model_;
  std::vector<ProjectNode> nodes_;
  std::size_t cards_ = 0;
  bool built_ = false;
};

}  // namespace quor
