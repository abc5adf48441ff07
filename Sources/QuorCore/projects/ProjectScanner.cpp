#include "QuorCore/projects/ProjectScanner.hpp"

#include <algorithm>

#include "QuorKit/Async.hpp"
#include "QuorKit/FileURL.hpp"
#include "QuorKit/Utf8.hpp"
#include "QuorCore/devices/FlutterHostDevice.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using Collected = ProjectScanner::ScanCache::Collected;
using TargetLists = std::vector<const std::vector<ServiceTarget>*>;

ServiceTarget targetFrom(const DetectedStack& stack, const fs::path& folder) {
  std::string run = stack.run;
  if (stack.kind == ServiceKind::flutter) run += CommandBuilder::flutterDeviceSuffix(flutterHostDevice);
  return ServiceTarget{stack.kind, folder, stack.framework,
                       "cd " + CommandBuilder::quote(folder.string()) + " && " + run, std::nullopt};
}

std::vector<ServiceTarget> targetsFrom(const std::vector<DetectedStack>& stacks, const fs::path& folder) {
  std::vector<ServiceTarget> targets;
  targets.reserve(stacks.size());
  for (const auto& stack : stacks) targets.push_back(targetFrom(stack, folder));
  return targets;
}

bool holdsFullStack(const TargetLists& targetLists) {
  bool frontend = false, backend = false;
  for (const auto* targets : targetLists)
    for (const auto& target : *targets) {
      frontend = frontend || target.kind == ServiceKind::frontend;
      backend = backend || target.kind == ServiceKind::backend;
    }
  return frontend && backend;
}

std::vector<ServiceTarget> flattened(const TargetLists& targetLists) {
  std::vector<ServiceTarget> targets;
  for (const auto* list : targetLists) targets.insert(targets.end(), list->begin(), list->end());
  return targets;
}

// Whether `folder` holds a repository of its own. Its listing answers most folders without a
// stat; it is listed by the walk or the nested node anyway.
bool holdsRepository(const std::string& folder, StackDetector::Memo& memo) {
  const auto& listing = memo.listing(folder);
  if (listing.complete && !std::binary_search(listing.names.begin(), listing.names.end(), std::string(".git")))
    return false;
  return memo.exists(joinedPath(folder, ".git"));
}

// The last name of a folder of the scan: each is a name listed in the folder above, joined to it.
std::string_view lastName(std::string_view folder) { return folder.substr(folder.rfind('/') + 1); }

ProjectNode folderNode(const std::string& folder, ProjectNode::Kind kind) {
  ProjectNode node;
  node.id = folder;
  node.url = folder;
  // A folder's name may be any bytes; what every label shows is its readable form.
  node.name = lossyUTF8(lastName(folder));
  node.kind = kind;
  return node;
}

ProjectNode appNode(const std::string& folder, std::vector<ServiceTarget> targets, std::vector<ProjectNode> children) {
  auto node = folderNode(folder, ProjectNode::Kind::app);
  node.project = Project{node.id, node.name, node.url, std::move(targets)};
  node.children = std::move(children);
  return node;
}

ProjectNode collectionNode(const std::string& folder, std::vector<ProjectNode> children) {
  auto node = folderNode(folder, ProjectNode::Kind::collection);
  node.children = std::move(children);
  return node;
}

// The parameters live in the coroutine frame until the worker is done with them. The lambda
// captures references only: g++ 12 destroys a lambda made inside a co_await expression twice,
// which frees owning captures twice.
Task<std::vector<ProjectNode>> scanOnWorker(ProjectScanner scanner, fs::path root) {
  auto nodes = co_await onWorker([&scanner, &root] { return scanner.scanTree(root); });
  co_return nodes;
}

}  // namespace

// Never destroyed: a scan still running on a worker when the process exits goes on reading it.
const SkipNames& ProjectScanner::defaultSkips() {
  static const auto* names = new SkipNames{"node_modules", ".git",    "build",   "dist",        ".next", ".dart_tool",
                                           "venv",         ".venv",   "Brantic", "__pycache__", "Pods",  ".gradle"};
  return *names;
}

ProjectScanner::ProjectScanner(std::shared_ptr<const OverrideStore> overrides)
    : ProjectScanner(defaultSkips(), std::move(overrides)) {}

ProjectScanner::ProjectScanner(SkipNames skipNames, std::shared_ptr<const OverrideStore> overrides)
    : skipNames_(std::move(skipNames)), overrides_(std::move(overrides)) {}

Task<std::vector<ProjectNode>> ProjectScanner::scanTreeInBackground(fs::path root) const {
  return scanOnWorker(*this, std::move(root));
}

std::vector<ProjectNode> ProjectScanner::scanTree(const fs::path& root) const {
  ScanCache cache;
  return scanTree(root, cache);
}

std::vector<ProjectNode> ProjectScanner::scanTree(const fs::path& root, ScanCache& cache) const {
  cache.memo.setProjectsFolder(root);
  std::vector<ProjectNode> nodes;
  for (const auto& folder : subdirectories(withoutTrailingSlash(root).native(), cache))
    if (auto built = node(folder, 1, cache)) nodes.push_back(std::move(*built));
  return nodes;
}

std::vector<Project> ProjectScanner::scan(const fs::path& root) const {
  std::vector<Project> projects;
  for (const auto& node : scanTree(root))
    for (auto& project : node.apps()) projects.push_back(std::move(project));
  return projects;
}

std::vector<ServiceTarget> ProjectScanner::detect(const fs::path& dir, bool allowFallbacks) {
  const auto folder = withoutTrailingSlash(dir);
  return targetsFrom(StackDetector::detect(folder, allowFallbacks), folder);
}

// A scan reads a project's subfolders without the fallback stacks, its own folder with them.
ServiceTarget ProjectScanner::redetected(const ServiceTarget& target, const fs::path& projectsFolder) const {
  ScanCache cache;
  cache.memo.setProjectsFolder(projectsFolder);
  const auto folder = withoutTrailingSlash(target.directory).native();
  for (const bool allowFallbacks : {false, true})
    for (const auto& now : detectedTargets(folder, cache, allowFallbacks))
      if (now.kind == target.kind) return now;
  return target;
}

const std::vector<std::string>& ProjectScanner::subdirectories(const std::string& folder, ScanCache& cache) const {
  auto& known = cache.folders[folder].subfolders;
  if (known) return *known;
  auto& subfolders = known.emplace();
  if (!cache.stop.stop_requested()) {
    const auto names = subfolderNames(folder, skipNames_, false, cache.memo);
    subfolders.reserve(names.size());
    for (const auto name : names) subfolders.push_back(joinedPath(folder, name));
  }
  return subfolders;
}

const std::vector<ServiceTarget>& ProjectScanner::detectedTargets(const std::string& folder, ScanCache& cache,
                                                                  bool allowFallbacks) const {
  auto& known = cache.folders[folder].detected[allowFallbacks ? 1 : 0];
  if (known) return *known;
  auto& targets = known.emplace();
  // Most folders hold no stack: only those with one have their path made.
  if (const auto stacks = StackDetector::detect(folder, allowFallbacks, cache.memo); !stacks.empty()) {
    targets = targetsFrom(stacks, folder);
    for (auto& target : targets) target = finalize(std::move(target), cache.memo);
  }
  return targets;
}

ServiceTarget ProjectScanner::finalize(ServiceTarget target, StackDetector::Memo& memo) const {
  if (!overrides_) return target;
  // The key resolves links outside the store's lock; the lookup is all the lock covers.
  const auto found = overrides_->override(OverrideStore::key(target.directory, target.kind));
  if (!found) return target;
  const ServiceKind kind = found->kind.value_or(target.kind);
  if (found->command) target.command = *found->command;
  else if (kind != target.kind)
    target.command = CommandBuilder::command(kind, target.directory, target.framework,
                                             std::string(flutterHostDevice), memo);
  target.kind = kind;
  target.port = found->port;
  return target;
}

const Collected& ProjectScanner::collectTargets(const std::string& folder, int depth, ScanCache& cache) const {
  auto& known = cache.collected[static_cast<std::size_t>(depth)];
  if (auto found = known.find(folder); found != known.end()) return found->second;
  Collected result;
  // The fallback rules (a Procfile, a Makefile, an index.html) count for the folder the walk
  // starts at and, when it has no services, for the folders of its group, as they count for a
  // candidate of a group: a folder shown as a project beside a sibling is shown alone too. Below
  // a folder with services they never count (an app's docs/index.html is no service of its own).
  auto walk = [&](auto& self, const std::string& at, int rel, int abs, bool fallbacks) -> void {
    const auto& found = detectedTargets(at, cache, fallbacks);
    if (!found.empty()) result.targets.push_back(&found);
    if (rel >= maxDepth || abs >= maxTreeDepth) return;
    // Below a subfolder with services go no deeper; one found by the fallback rules alone is
    // walked on as a candidate is.
    if (rel > 0 && !(fallbacks ? detectedTargets(at, cache, false) : found).empty()) return;
    for (const auto& sub : subdirectories(at, cache)) {
      if (holdsRepository(sub, cache.memo)) result.nested.push_back({sub, abs + 1});
      else self(self, sub, rel + 1, abs + 1, fallbacks && found.empty());
    }
  };
  walk(walk, folder, 0, depth, true);
  return known.emplace(folder, std::move(result)).first->second;
}

std::optional<ProjectNode> ProjectScanner::node(const std::string& folder, int depth, ScanCache& cache) const {
  const auto& own = detectedTargets(folder, cache, true);
  // A build of modules is one project, whatever its modules run.
  if (own.empty() && depth < maxTreeDepth && !StackDetector::buildsOnlyModules(folder, cache.memo)) {
    std::vector<const std::string*> candidates;
    TargetLists candidateTargets;
    for (const auto& sub : subdirectories(folder, cache)) {
      const auto& collected = collectTargets(sub, depth + 1, cache);
      if (collected.targets.empty() && collected.nested.empty()) continue;
      candidates.push_back(&sub);
      candidateTargets.insert(candidateTargets.end(), collected.targets.begin(), collected.targets.end());
    }
    if (candidates.size() >= 2 && !holdsFullStack(candidateTargets)) {
      std::vector<ProjectNode> children;
      for (const auto* candidate : candidates)
        if (auto built = node(*candidate, depth + 1, cache)) children.push_back(std::move(*built));
      if (children.size() >= 2) return collectionNode(folder, std::move(children));
    }
  }

  const auto& collected = collectTargets(folder, depth, cache);
  std::vector<ProjectNode> children;
  for (const auto& nested : collected.nested)
    if (auto built = node(nested.folder, nested.depth, cache)) children.push_back(std::move(*built));
  if (!collected.targets.empty()) return appNode(folder, flattened(collected.targets), std::move(children));

  std::vector<Project> apps;
  for (const auto& child : children)
    for (auto& project : child.apps()) apps.push_back(std::move(project));
  if (apps.empty()) return std::nullopt;
  TargetLists appTargets;
  for (const auto& app : apps) appTargets.push_back(&app.targets);
  if (children.size() >= 2 && !holdsFullStack(appTargets)) return collectionNode(folder, std::move(children));
  return appNode(folder, flattened(appTargets), {});
}

}  // namespace quor
