#pragma once
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/window/DeferredSync.hpp"
#include "QuorUI/window/ShelfCard.hpp"

namespace quor {

// "Running now": a card per project with a running or starting service, its localhost
// addresses, Open and Stop; absent while nothing runs.
class RunningShelf : public ShelfRow {
 public:
  explicit RunningShelf(AppModel& model);

 private:
  // What one card shows.
  struct Card {
    Project project;
    std::string detail;
    std::optional<int> openPort;
    bool operator==(const Card&) const = default;
  };

  void sync();
  ShelfCard& card(const Card& shown);

  AppModel& model_;
  // The project whose Stop was pressed last, heard when its card goes.
  std::optional<Project> stopping_;
  std::optional<std::vector<Card>> shown_;
  DeferredSync deferred_;
};

}  // namespace quor
