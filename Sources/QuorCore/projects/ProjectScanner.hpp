#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QuorKit/Task.hpp"
#include "QuorCore/projects/FolderListing.hpp"
#include "QuorCore/projects/OverrideStore.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/StackDetector.hpp"

namespace quor {

// Turns the projects folder into a tree of apps and collections. Per folder it decides whether
// the services found below belong to one project (a monorepo with a frontend and a backend, a
// folder with one service somewhere inside) or to several side by side, and applies the user's
// per-folder override to every target before anyone sees it. It reads only the file system,
// writes nothing and reports nothing: an unreadable folder counts as empty. A scan is a pure
// function of the folder tree and the overrides; everything it learns lives in a memo that
// belongs to that one scan, so each folder is listed and each file read at most once per scan
// and nothing is remembered between scans. Ids and folders are paths as listed under the root
// (links not resolved), never with a trailing slash.
class ProjectScanner {
 public:
  static constexpr int maxDepth = 2;      // a walk looks at its folder, subfolders and theirs
  static constexpr int maxTreeDepth = 4;  // nothing deeper below the root is examined
  static const SkipNames& defaultSkips();

  // What one scan has learnt so far. Handed in only by tests and benchmarks that read the
  // memo's counts; otherwise every scan makes its own. Folders are kept as their paths' text
  // (as listed under the root, no trailing slash), the key of every table here.
  struct ScanCache {
    struct Nested {
      std::string folder;
      int depth;
    };
    struct Collected {
      // The targets of each folder met by the walk that has any, in the order met.
      std::vector<const std::vector<ServiceTarget>*> targets;
      std::vector<Nested> nested;  // repositories met by the walk, not entered
    };
    // What the scan learnt of one folder.
    struct Folder {
      std::optional<std::vector<std::string>> subfolders;
      // Without the fallback stacks, then with them.
      std::array<std::optional<std::vector<ServiceTarget>>, 2> detected;
    };
    StackDetector::Memo memo;
    std::unordered_map<std::string, Folder> folders;
    // By the depth below the root the walk started at.
    std::array<std::unordered_map<std::string, Collected>, maxTreeDepth + 1> collected;
    // Once requested, no further folder is listed, so an unwanted scan ends soon.
    std::stop_token stop;
  };

  // Without an override store, targets stay as detected.
  explicit ProjectScanner(std::shared_ptr<const OverrideStore> overrides);
  ProjectScanner(SkipNames skipNames, std::shared_ptr<const OverrideStore> overrides);

  // The tree of `root`, synchronously, on the calling thread: for callers already off the main
  // thread.
  std::vector<ProjectNode> scanTree(const std::filesystem::path& root) const;
  std::vector<ProjectNode> scanTree(const std::filesystem::path& root, ScanCache& cache) const;
  // The apps of every top-level node, in order.
  std::vector<Project> scan(const std::filesystem::path& root) const;

  // `scanTree` on a worker thread; the nodes come back on the main thread.
  Task<std::vector<ProjectNode>> scanTreeInBackground(std::filesystem::path root) const;

  // `target` as its folder reads now, the user's override applied as a scan applies it: what
  // was installed since the scan (a Python environment, whose python then runs the service)
  // shows in its command. `target` itself when the folder no longer holds a service of its kind.
  // `projectsFolder`: the root of the scan that found it.
  ServiceTarget redetected(const ServiceTarget& target, const std::filesystem::path& projectsFolder) const;

  // The stacks of one folder as targets: no overrides, no memo across calls.
  static std::vector<ServiceTarget> detect(const std::filesystem::path& dir, bool allowFallbacks = true);

 private:
  std::optional<ProjectNode> node(const std::string& folder, int depth, ScanCache& cache) const;
  const ScanCache::Collected& collectTargets(const std::string& folder, int depth, ScanCache& cache) const;
  const std::vector<ServiceTarget>& detectedTargets(const std::string& folder, ScanCache& cache,
                                                    bool allowFallbacks) const;
  ServiceTarget finalize(ServiceTarget target, StackDetector::Memo& memo) const;
  const std::vector<std::string>& subdirectories(const std::string& folder, ScanCache& cache) const;

  SkipNames skipNames_;
  std::shared_ptr<const OverrideStore> overrides_;
};

}  // namespace quor
