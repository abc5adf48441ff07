#pragma once
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "QuorKit/RawValue.hpp"
#include "QuorCore/projects/Project.hpp"

namespace quor {

// Project types of the filter panel; the raw value is the chip's label.
enum class KindFilter { fullStack, frontend, backend, flutter, docker, app };
// The git state to keep.
enum class GitFilter { any, changes, clean };
// How collections appear on the home grid (restricts no project by itself).
enum class CollectionMode { show, expand, hide, only };

template <>
struct RawValues<KindFilter> {
  static constexpr std::array<std::pair<KindFilter, std::string_view>, 6> table{{
      {KindFilter::fullStack, "Full-stack"},
      {KindFilter::frontend, "Frontend"},
      {KindFilter::backend, "Backend"},
      {KindFilter::flutter, "Flutter"},
      {KindFilter::docker, "Docker"},
      {KindFilter::app, "App"},
  }};
};

template <>
struct RawValues<GitFilter> {
  static constexpr std::array<std::pair<GitFilter, std::string_view>, 3> table{{
      {GitFilter::any, "Any"},
      {GitFilter::changes, "Unsaved changes"},
      {GitFilter::clean, "Clean"},
  }};
};

template <>
struct RawValues<CollectionMode> {
  static constexpr std::array<std::pair<CollectionMode, std::string_view>, 4> table{{
      {CollectionMode::show, "As cards"},
      {CollectionMode::expand, "Show their apps"},
      {CollectionMode::hide, "Hide"},
      {CollectionMode::only, "Only collections"},
  }};
};

// Whether a project is of that type: full-stack needs a frontend and a backend, the others a
// target of their kind.
bool matches(KindFilter kind, const Project& project);

// The filter panel's settings; chosen kinds (and frameworks) are alternatives, the other
// fields each narrow further.
struct ProjectFilterSet {
  std::set<KindFilter> kinds;
  std::set<std::string> frameworks;
  GitFilter git = GitFilter::any;
  bool onlyRunning = false;
  bool onlyPinned = false;
  CollectionMode collections = CollectionMode::show;

  bool operator==(const ProjectFilterSet&) const = default;

  // Some setting can drop a project (the collection mode cannot).
  bool narrowsProjects() const;
  // Anything differs from the defaults.
  bool isActive() const;
  // How many fields differ from their defaults (0...6).
  int activeCount() const;
};

}  // namespace quor
