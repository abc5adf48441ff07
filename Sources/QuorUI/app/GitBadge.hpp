#pragma once

namespace quor {

// The git summary of one project, summed over the repositories found in its folder;
// `repoCount` also counts repositories whose status could not be read.
struct GitBadge {
  int changes = 0;
  int ahead = 0;
  int behind = 0;
  int repoCount = 0;

  bool isClean() const { return changes == 0 && ahead == 0 && behind == 0; }
  bool operator==(const GitBadge&) const = default;
};

}  // namespace quor
