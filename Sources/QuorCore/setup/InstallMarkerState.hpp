#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace quor {

// How the install markers of a setup (node_modules, a Python environment, vendor ...) look:
// for each, whether it exists and the newest change within its first levels. An install made
// some other way (in a terminal, by an editor) adds or rewrites entries there, so a state
// taken after a failed setup tells whether the packages have been installed since.
struct InstallMarkerState {
  // Per marker, in order: the newest modification time in nanoseconds of the marker and its
  // entries down to `levels` below it; none when the marker does not exist.
  std::vector<std::optional<std::int64_t>> newestChanges;

  // A package folder holds thousands of entries: its top levels are where an install shows
  // (a Python environment's packages lie three levels down), and no more than `maxEntries` of
  // them are looked at, the shallowest first.
  static constexpr int levels = 3;
  static constexpr std::size_t maxEntries = 5000;

  static InstallMarkerState of(const std::vector<std::filesystem::path>& markers);

  bool operator==(const InstallMarkerState&) const = default;
};

}  // namespace quor
