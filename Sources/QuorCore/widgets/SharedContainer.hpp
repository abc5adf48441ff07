#pragma once
#include <filesystem>
#include <string_view>

#include "QuorCore/widgets/WidgetSnapshot.hpp"

namespace quor {

// The file through which the application hands the widgets their snapshot. Writing replaces
// the file atomically, so a reader sees the old snapshot or the new one, whole; neither
// operation ever fails toward its caller (a missing or bad file reads as the empty snapshot).
namespace SharedContainer {

inline constexpr std::string_view fileName = "widget-snapshot.json";

// The support folder, worked out anew on every call; nothing is created.
std::filesystem::path defaultDirectory();

void write(const WidgetSnapshot& snapshot, const std::filesystem::path& directory);

WidgetSnapshot read(const std::filesystem::path& directory);

// The snapshot in one given file, by the same rules as `read`.
WidgetSnapshot readFile(const std::filesystem::path& file);

// What the widgets show: as `read`, but a file that lacks any of the four keys is taken for
// an unreadable one (`WidgetSnapshot::decodedWhole`).
WidgetSnapshot readForWidgets(const std::filesystem::path& directory);

}  // namespace SharedContainer
}  // namespace quor
