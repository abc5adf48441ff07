#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "QuorKit/StoreFile.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/setup/InstallMarkerState.hpp"

namespace quor {

// The installs whose last run failed or was stopped. Their install markers may exist all the
// same (a Python environment made before pip failed, half a node_modules), so a run offers
// them again, until one of them succeeds or the packages are installed some other way: each is
// remembered with the state its markers were left in, and markers changed since end the memory.
// Kept in a file of the support folder, so a restart does not forget them; written whole at
// every change. Main thread only.
class UnfinishedSetups {
 public:
  // `cap`: the largest file it reads, and so writes (`StoreFile`).
  explicit UnfinishedSetups(std::filesystem::path file, std::size_t cap = BoundedFile::storeCap);

  // Whether the install is still to be offered again, its markers (`markers`) looking as they
  // were left; a memory whose markers have changed since is forgotten here.
  bool isUnfinished(const CommandBuilder::InstallPlan& plan, const std::vector<std::filesystem::path>& markers);
  // `left`: the state the install left its markers in; none while it runs (if the program ends
  // meanwhile, the first look after the restart takes the state the markers were left in).
  void remember(const CommandBuilder::InstallPlan& plan, std::optional<InstallMarkerState> left);
  void forget(const CommandBuilder::InstallPlan& plan);

  // A write that failed (it was printed too), with the system's reason. The memory keeps the
  // change, and the next write carries it.
  sigc::signal<void(const std::string& reason)>& signalSaveFailed() { return file_.signalWriteFailed(); }
  // A file with unreadable records was moved aside, to this path, by the first write.
  sigc::signal<void(const std::filesystem::path& aside)>& signalSetAside() { return file_.signalSetAside(); }
  // The file, when it was not read whole and has not gone aside yet; loading leaves it in place.
  std::optional<std::filesystem::path> unreadableFile() const { return file_.unreadableFile(); }

 private:
  void load();
  void save();

  StoreFile file_;
  std::map<CommandBuilder::InstallPlan, std::optional<InstallMarkerState>> plans_;
};

}  // namespace quor
