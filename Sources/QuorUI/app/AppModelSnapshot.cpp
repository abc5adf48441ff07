// The widget snapshot.
#include "QuorCore/widgets/SharedContainer.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/app/WidgetSnapshotBuilder.hpp"

namespace quor {

WidgetSnapshot AppModel::snapshot() const {
  return WidgetSnapshotBuilder::build(statesForDisplay(), projects.get(), currentSettings().pinnedProjectIDs,
                                      *taskStore_);
}

// Written before the widgets are told to reload, so that they find the new snapshot. The reload
// callback is optional.
void AppModel::publishSnapshot() {
  SharedContainer::write(snapshot(), snapshotDirectory_);
  if (reloadWidgets.get()) reloadWidgets.get()();
}

// Works on a copy, so the process manager's own states stay as they are. Only an installing
// service whose state has a port is shown as plainly running.
NotificationPlanner::ServiceStates AppModel::statesForDisplay() const {
  auto states = processes_->states();
  for (const auto& id : installing_)
    if (auto entry = states.find(id); entry != states.end() && entry->second.port())
      entry->second = ServiceState::running();
  return states;
}

}  // namespace quor
