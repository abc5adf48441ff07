#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor::test {

// A service that prints its process group ("group <pid>") and then waits on a child.
inline ServiceID startLongService(ProcessManager& manager, const TempDir& root, const std::string& name) {
  const auto folder = root.makeFolder(name);
  const ServiceTarget target{ServiceKind::app, folder, std::nullopt,
                             "cd " + CommandBuilder::quote(folder.string()) + " && echo group $$ && sleep 600 & wait",
                             std::nullopt};
  manager.start(target, name);
  return ProcessManager::id(target, name);
}

// The group the service announced in its log, once it has.
inline std::optional<pid_t> announcedGroup(const ProcessManager& manager, const ServiceID& id) {
  auto log = manager.logs().find(id);
  if (log == manager.logs().end()) return std::nullopt;
  for (const auto& line : log->second)
    if (line.starts_with("group ")) return static_cast<pid_t>(std::stol(line.substr(6)));
  return std::nullopt;
}

}  // namespace quor::test
