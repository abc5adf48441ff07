#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "QuorCore/projects/FolderListing.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"

namespace quor {

// One subfolder as the folder outline shows it. `id` is its path as listed (links not
// resolved), `isApp` whether the stack detector finds anything in it (fallback rules allowed, no
// overrides), `hasSubfolders` whether it can be expanded: not a link, and it has at least one
// listable subfolder that is not a link.
struct FolderEntry {
  std::string id;
  std::string name;
  std::filesystem::path url;
  bool isApp = false;
  bool hasSubfolders = false;

  bool operator==(const FolderEntry&) const = default;
};

// Lists one level of a folder for the folder outline. Unlike the scanner it lists symbolic
// links to folders, applies no overrides and remembers nothing between calls. It reads files, so
// callers run it off the main thread. A folder that cannot be listed gives no entries.
struct FolderTree {
  static std::vector<FolderEntry> entries(const std::filesystem::path& in,
                                          const SkipNames& skipNames = ProjectScanner::defaultSkips());
};

}  // namespace quor
