#pragma once
#include <chrono>
#include <filesystem>

#include "widgets/SnapshotEntry.hpp"

namespace quor {

// The widgets' data side: reads the snapshot the application writes, afresh on every call,
// and keeps nothing. A missing, unreadable or undecodable file gives the empty snapshot.
namespace SnapshotProvider {

inline constexpr std::chrono::seconds reloadInterval{900};

// The support folder, by the application's own rule (QuorSupportDir included), read anew on
// every use.
std::filesystem::path directory();

// What a widget shows before it has data, and in previews: two Mirelo services, three pins,
// two tasks, three open.
WidgetSnapshot placeholderSample();
SnapshotEntry placeholder();

// The entry for a one-off look at the widget; previews get the sample, never the file.
SnapshotEntry snapshot(bool isPreview);

// One entry read now, reloaded `reloadInterval` after a second look at the clock.
Timeline timeline();

}  // namespace SnapshotProvider
}  // namespace quor
