#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/StackDetector.hpp"

namespace quor {

// What a JavaScript workspace root's own script starts, read from its package.json without
// running anything: its packages' servers, through the tools that run them across a workspace
// (`concurrently` over `npm:` scripts, `pnpm -r`/`--filter`, npm's `--workspaces`/`-w`/`--prefix`,
// `yarn workspaces foreach`, `turbo`, `nx`, `lerna run`, a `cd` into a package), whether through
// other scripts of the root or directly; and whether it runs anything of the root's own besides.
// A package counts as started only where its server is: its `dev`, `start` or `serve` script (or
// one of their kinds, "dev:web"), the `serve` or `dev` target of nx, a program run in its folder;
// an install, a build, a test in it, or a comment, starts nothing of it. The reading is bounded:
// a script past the bound counts as running work of its own.
struct WorkspaceScript {
  bool everyPackage = false;
  // The packages it names: folders below the root ("client", "./apps/web") or package names
  // ("@shop/web"), as the tools take them (a `*` matches within one name).
  std::vector<std::string> packages;
  // It also runs something that is none of the packages' (a server, a watcher, an install).
  bool ownWork = false;

  bool runsPackages() const { return everyPackage || !packages.empty(); }
  // Whether it runs the package in `folder` (relative to the root) whose package.json is named
  // `name`.
  bool reaches(const std::filesystem::path& folder, const std::optional<std::string>& name) const;
  // Whether it runs the package of `target`: one in a folder below the workspace `root`.
  bool reachesTarget(const ServiceTarget& target, const std::filesystem::path& root, StackDetector::Memo& memo) const;

  // The script `name` of `scripts`, a package.json's "scripts".
  static WorkspaceScript of(const nlohmann::json& scripts, const std::string& name);

  // The targets of one run, each service started once: where a workspace root's target runs a
  // script that starts packages whose targets the run starts too, only one side starts: the
  // packages, each with its own log and port, or, when the root's script also runs work of its
  // own, the root's script alone. A target whose command the user set is never dropped (a root's
  // is never read).
  // `projectsFolder`: the root of the scan that found them.
  static std::vector<ServiceTarget> startedOnce(std::vector<ServiceTarget> targets,
                                                const std::filesystem::path& projectsFolder);
  // What a run that starts `started` sets up before it starts anything: those targets, then each
  // of `projectTargets` a started root's script runs, which needs its packages as much as if it
  // ran on its own.
  static std::vector<ServiceTarget> setUpBefore(const std::vector<ServiceTarget>& started,
                                                const std::vector<ServiceTarget>& projectTargets,
                                                const std::filesystem::path& projectsFolder);
};

}  // namespace quor
