#pragma once
#include <filesystem>
#include <set>

#include "QuorKit/StoreFile.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"

namespace quor {

// The installs whose last run failed or was stopped. Their install markers may exist all the
// same (a Python environment made before pip failed, half a node_modules), so a run offers
// them again until one of them succeeds. Kept in a file of the support folder, so a restart
// does not forget them; written whole at every change. Main thread only.
class UnfinishedSetups {
 public:
  explicit UnfinishedSetups(std::filesystem::path file);

  bool contains(const CommandBuilder::InstallPlan& plan) const { return plans_.contains(plan); }
  void remember(const CommandBuilder::InstallPlan& plan);
  void forget(const CommandBuilder::InstallPlan& plan);

 private:
  void load();
  void save();

  StoreFile file_;
  std::set<CommandBuilder::InstallPlan> plans_;
};

}  // namespace quor
