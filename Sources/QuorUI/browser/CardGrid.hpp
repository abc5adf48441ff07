#pragma once
#include <gtkmm.h>

#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {

// The adaptive grid of node cards on the collection page and the overview tab: as many columns
// of at least 340 points as fit with 20 between them, each growing to at most 520, 20 between
// rows. Rebuilt only when the nodes change (a scan), never per state change of a card.
class CardGrid : public Gtk::FlowBox {
 public:
  static constexpr int minimumColumn = 340;
  static constexpr int maximumColumn = 520;
  static constexpr int spacing = 20;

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
