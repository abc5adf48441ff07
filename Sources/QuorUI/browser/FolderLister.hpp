#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "QuorCore/projects/FolderTree.hpp"

namespace quor {

// Lists one folder for the outline on a worker thread (the listing runs stack detection on
// every subfolder) and hands the entries back on the main thread, only when no later listing
// was started by the same lister and the lister still exists: a stale listing never replaces a
// newer one. Main thread only.
class FolderLister {
 public:
  FolderLister() = default;
  FolderLister(const FolderLister&) = delete;
  FolderLister& operator=(const FolderLister&) = delete;

  void list(const std::filesystem::path& folder, std::function<void(std::vector<FolderEntry>)> done);

 private:
  std::shared_ptr<std::uint64_t> newest_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace quor
