#pragma once
#include <chrono>

#include "QuorCore/widgets/WidgetSnapshot.hpp"

namespace quor {

// What a widget shows at one moment: the only input of the three widget views.
struct SnapshotEntry {
  std::chrono::system_clock::time_point date;
  WidgetSnapshot snapshot;
};

// The entries a widget shows until `reloadAfter`, when it asks for a new timeline.
struct Timeline {
  std::vector<SnapshotEntry> entries;
  std::chrono::system_clock::time_point reloadAfter;
};

}  // namespace quor
