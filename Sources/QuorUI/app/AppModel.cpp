/*
 * Builds the application's state object from the parts handed in or their defaults, and ties the
 * stores and the process manager to it. Store trouble becomes a status message, and a change in
 * the processes publishes the widget snapshot before the service states are looked at. The rest
 * answers questions from that state, such as what runs and which project has an id, and reaches
 * the desktop through callbacks that may be absent.
 */
#include "QuorUI/app/AppModel.hpp"

#include <glibmm/datetime.h>

#include <algorithm>
#include <cstdio>

#include "QuorCore/devices/DeviceParsers.hpp"
#include "QuorCore/settings/Greeter.hpp"
#include "QuorCore/settings/XdgAutostartLoginItem.hpp"
#include "QuorProcess/SystemDeviceShell.hpp"
#include "QuorUI/app/SystemNotifier.hpp"

namespace quor {
namespace {

// Calls make only when the part is absent, so a part handed in never causes its default to be
// built.
template <class T, class Make>
auto orDefault(T part, Make make) {
  return part ? std::move(part) : make();
}

std::filesystem::path supportFile(const char* name) { return AppSettings::supportDirectory() / name; }

// Searches depth first, a node before its children. The pointer leads into the given tree, so it
// is good only while that tree stays unchanged.
const ProjectNode* findNode(const std::vector<ProjectNode>& nodes, const std::string& id) {
  for (const auto& node : nodes) {
    if (node.id == id) return &node;
    if (auto* found = findNode(node.children, id)) return found;
  }
  return nullptr;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. Two of
// them depend on it: tasks refers to the list inside taskStore_, and the default agent catalog
// takes a reference to *agentShell_. Moving either declaration would use a member before it
// exists.
AppModel::AppModel(GitService git, Parts parts)
    : taskStore_(std::make_unique<TaskStore>(parts.tasksFile.value_or(supportFile("tasks.json")))),
      tasks(taskStore_->list()),
      git_(std::move(git)),
      settings_(orDefault(std::move(parts.settings),
                          [] { return std::make_unique<SettingsStore>(supportFile("settings.json")); })),
      overrides_(orDefault(std::move(parts.overrides),
                           [] { return std::make_shared<OverrideStore>(supportFile("overrides.json")); })),
      processes_(orDefault(std::move(parts.processes), [] {
        return std::make_unique<ProcessManager>(ProcessManager::Seconds(killTimeoutSeconds));
      })),
      login_(std::make_unique<LaunchAtLogin>(orDefault(std::move(parts.login), [] {
        return std::unique_ptr<LoginItemControlling>(std::make_unique<XdgAutostartLoginItem>());
      }))),
      terminals_(orDefault(std::move(parts.terminals), [] { return std::make_unique<TerminalTabs>(); })),
      notifier_(orDefault(std::move(parts.notifier),
                          [] { return std::shared_ptr<Notifying>(std::make_shared<SystemNotifier>()); })),
      desktop_(parts.desktop ? std::move(*parts.desktop) : DesktopActions::system()),
      devices_(orDefault(std::move(parts.devices), [] {
        return std::make_unique<DevicesModel>(std::make_shared<SystemDeviceShell>(), DeviceParsers::androidSDK());
      })),
      agentShell_(orDefault(std::move(parts.agentShell),
                            [] { return std::shared_ptr<DeviceShell>(std::make_shared<SystemDeviceShell>()); })),
      agents_(orDefault(std::move(parts.agents),
                        [&] { return std::make_unique<AgentCatalog>(*agentShell_, defaultAntigravityApp()); })),
      snapshotDirectory_(parts.snapshotDirectory.value_or(AppSettings::supportDirectory())),
      antigravityApp_(defaultAntigravityApp()),
      unfinishedSetups_(supportFile("unfinished-setups.json")) {
  reloadWidgets.set([] {});
  followStores();
  processes_->signalStatesChanged().connect(sigc::track_object([this] { forgetStoppedDeparted(); }, *this));
  // This is a plain callback, which sigc does not disconnect when the model goes, so it checks a
  // weak pointer before touching the model.
  processes_->onChange = [this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    publishSnapshot();
    processStatesChanged();
  };
  connectDerivedInputs();
}

// What a store could not do reaches the window: a change shown as made must not be lost without
// a word at the next start, and a file not read whole must not look like no data at all (no
// tasks, the default settings): it is said at start, when the data is first seen missing, with
// where the file is, and again when it goes aside, with where it went. Another program's file
// whose changes clashed with ours is said with where it is kept. The overrides outlive the
// model (the scan holds them too): each handler ends with the model.
void AppModel::followStores() {
  // Makes a handler for one store: text turns the store's name and the signal's detail into the
  // message. The inner lambda is generic because the signals may carry different types.
  const auto tell = [this](const char* what, auto text) {
    return sigc::track_object(
        [this, what, text](const auto& detail) { statusMessage.set(StatusMessage::make(text(what, detail), true)); },
        *this);
  };
  std::vector<StatusMessage::UnreadFile> unread;
  // The requires checks are settled at compile time for each store type, so a store without one of
  // those two signals is still followed for the rest. The set-aside signal and unreadableFile()
  // are demanded of every store.
  const auto follow = [&](const char* what, auto& store) {
    if constexpr (requires { store.signalSaveFailed(); })
      store.signalSaveFailed().connect(tell(what, StatusMessage::unsaved));
    store.signalSetAside().connect(tell(what, StatusMessage::setAside));
    if constexpr (requires { store.signalKeptBeside(); })
      store.signalKeptBeside().connect(tell(what, StatusMessage::keptBeside));
    // Collected first because statusMessage holds one message: with tasks and settings both
    // unread, setting it twice would leave only the settings named.
    if (auto file = store.unreadableFile()) unread.push_back({what, std::move(*file)});
  };
  follow("tasks", *taskStore_);
  follow("settings", *settings_);
  follow("service settings", *overrides_);
  follow("unfinished setups", unfinishedSetups_);
  if (unread.empty()) return;
  messageFromStart_ = StatusMessage::make(StatusMessage::unread(unread), true);
  statusMessage.set(messageFromStart_);
}

AppModel::~AppModel() {
  // Members are destroyed after this body, so the callback is cleared while the model is still
  // whole. Resetting alive_ then expires the weak pointers held by asynchronous work.
  processes_->onChange = nullptr;
  alive_.reset();
}

std::string AppModel::greeting() const {
  return Greeter::greeting(Glib::DateTime::create_now_local(), currentSettings().displayName);
}

// With 0 active services the title is empty; with 3 it is "3".
std::string AppModel::menuBarTitle() const {
  int count = processes_->runningCount();
  return count < 1 ? std::string() : std::to_string(count);
}

bool AppModel::shouldConfirmQuit() const { return processes_->runningCount() > 0; }

bool AppModel::isRunning(const Project& project) const {
  // The states cover the services of all projects, so an entry counts only when both its project
  // id matches and it is active.
  return std::ranges::any_of(processes_->states(), [&](const auto& entry) {
    return entry.first.projectID == project.id && entry.second.isActive();
  });
}

void AppModel::applyDockIconPolicy() {
  if (desktop_.showInTaskbar) desktop_.showInTaskbar(currentSettings().showDockIcon);
}

std::optional<Project> AppModel::project(const std::string& id) const {
  // The current scan is searched first, so its entry wins if an id is in both lists. The caller
  // gets a copy, which later scans do not change.
  for (const auto* list : {&projects.get(), &departedProjects.get()})
    for (const auto& candidate : *list)
      if (candidate.id == id) return candidate;
  return std::nullopt;
}

// The copy includes the node's children, so it stays valid when the tree is replaced.
std::optional<ProjectNode> AppModel::node(const std::string& id) const {
  if (auto* found = findNode(tree.get(), id)) return *found;
  return std::nullopt;
}

std::vector<std::shared_ptr<AgentRun>> AppModel::agentRunsFor(const Project& project) const {
  std::vector<std::shared_ptr<AgentRun>> runs;
  // Keeps the order of agentRuns; the runs themselves are shared, not copied.
  for (const auto& run : agentRuns.get())
    if (run->projectID == project.id) runs.push_back(run);
  return runs;
}

void AppModel::openAddress(const std::string& address) {
  if (!desktop_.openURI) return;
  // A value here is the text of the failure, and none means the address was handed over. The
  // detail goes to standard error, while the window gets a plain sentence with the address.
  if (const auto failure = desktop_.openURI(address)) {
    std::fprintf(stderr, "Brantic: could not open %s: %s\n", address.c_str(), failure->c_str());
    statusMessage.set(StatusMessage::make("No web browser could open " + address + ".", true));
  }
}

void AppModel::showMainWindow() {
  // A window that could be raised ends the call, so a second one is not opened. Without a raise
  // callback, or when it answers false, the open action runs if one is set.
  if (desktop_.raiseExistingWindow && desktop_.raiseExistingWindow()) return;
  if (openMainWindowAction.get()) openMainWindowAction.get()();
}

}  // namespace quor
