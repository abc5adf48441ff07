#pragma once
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/window/DeferredSync.hpp"
#include "QuorUI/window/ShelfCard.hpp"

namespace quor {

// The pinned projects, in pin order, as cards with a run button; absent while there are none
// or while the list is narrowed by a filter or a search. Each card says after its name what the
// project's card in the grid says (its run or why it ended, its git summary), as that changes.
class PinnedShelf : public ShelfRow {
 public:
  explicit PinnedShelf(AppModel& model);
  static bool shows(const AppModel& model) { return !model.pinnedProjects().empty() && !model.isFiltering(); }

 private:
  void sync();
  void addCards();
  void describeCards();

  AppModel& model_;
  DeferredSync deferred_;
};

}  // namespace quor
