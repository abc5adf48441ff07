// tasks FILE   the bytes a save of the loaded task list would write
#include <cstdio>

#include "Probe.hpp"
#include "QuorCore/tasks/TaskStore.hpp"

namespace {

int tasks(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return quor::probe::usageError("tasks FILE");
  quor::TaskStore store(arguments[0]);
  std::fputs(quor::TaskStore::fileText(store.tasks()).c_str(), stdout);
  return 0;
}

quor::probe::Registration tasksVerb{"tasks", "FILE", tasks};

}  // namespace
