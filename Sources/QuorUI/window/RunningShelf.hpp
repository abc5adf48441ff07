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
  void sync();

  AppModel& model_;
  DeferredSync deferred_;
};

}  // namespace quor
