#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <sigc++/trackable.h>

#include "QuorKit/NewestRun.hpp"
#include "QuorKit/Observable.hpp"
#include "QuorKit/Task.hpp"
#include "QuorCore/agents/AgentCatalog.hpp"
#include "QuorCore/agents/AgentDraft.hpp"
#include "QuorCore/devices/DevicesModel.hpp"
#include "QuorCore/devices/FlutterDevice.hpp"
#include "QuorCore/notifications/NotificationPlanner.hpp"
#include "QuorCore/projects/OverrideStore.hpp"
#include "QuorCore/projects/Project.hpp"
#include "QuorCore/settings/LaunchAtLogin.hpp"
#include "QuorCore/settings/LoginItemControlling.hpp"
#include "QuorCore/settings/SettingsStore.hpp"
#include "QuorCore/setup/SetupSession.hpp"
#include "QuorCore/setup/UnfinishedSetups.hpp"
#include "QuorCore/tasks/TaskStore.hpp"
#include "QuorCore/widgets/WidgetSnapshot.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorProcess/AgentRun.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "QuorTerminal/TerminalTabs.hpp"
#include "QuorUI/app/AppPage.hpp"
#include "QuorUI/app/AppSheet.hpp"
#include "QuorUI/app/CTAID.hpp"
#include "QuorUI/app/Crumb.hpp"
#include "QuorUI/app/DesktopActions.hpp"
#include "QuorUI/app/QuickPanelReach.hpp"
#include "QuorUI/app/DetailTab.hpp"
#include "QuorUI/app/GitBadge.hpp"
#include "QuorUI/app/GitSettingsSnapshot.hpp"
#include "QuorUI/app/HomeItem.hpp"
#include "QuorUI/app/ModalContent.hpp"
#include "QuorUI/app/Notifying.hpp"
#include "QuorUI/app/PendingInstall.hpp"
#include "QuorUI/app/PinnedMenu.hpp"
#include "QuorUI/app/ProjectFilter.hpp"
#include "QuorUI/app/ProjectFilterSet.hpp"
#include "QuorUI/app/QuickGitReport.hpp"
#include "QuorUI/app/RunAction.hpp"
#include "QuorUI/app/ServiceEnding.hpp"
#include "QuorUI/app/Signalled.hpp"
#include "QuorUI/app/StatusMessage.hpp"

namespace quor {

class GitModel;

// The application's one state object. Every window, the tray and the quick panel hold it by
// reference and reach shared state only through it: the scanned projects, navigation, git
// badges, the first-install setup, status messages, tasks and agent runs. It owns the stores
// and services below it and publishes the widget snapshot after every change the widgets show.
//
// Observation: each public `Observable` member notifies its own `signalChanged()` only when an
// assigned value differs (or on an in-place `modify`); `Signalled` members notify on every
// assignment. Views connect to the members they read and never compute derived lists in
// drawing code: the derived lists (filtered projects, home tiles, running and pinned lists,
// counts, call-to-action facts) are recomputed once per change of what they read and announced
// together by `signalDerivedChanged()`.
//
// Plain C++ over the libraries, no widget code: what needs the desktop (windows, clipboard,
// taskbar) comes in through `DesktopActions`, so tests and the probe run it without a display.
// Main thread only; asynchronous work that outlives the model touches nothing of it.
class AppModel : public sigc::trackable {
 public:
  // Everything that may be handed in; an absent part gets the default on the support folder.
  struct Parts {
    std::unique_ptr<SettingsStore> settings;
    std::shared_ptr<OverrideStore> overrides;
    std::unique_ptr<ProcessManager> processes;
    std::unique_ptr<LoginItemControlling> login;
    std::unique_ptr<TerminalTabs> terminals;
    std::shared_ptr<Notifying> notifier;
    std::optional<DesktopActions> desktop;
    std::unique_ptr<DevicesModel> devices;
    std::optional<std::filesystem::path> tasksFile;
    // An agent catalog probes through a device shell that must live as long as it does.
    std::shared_ptr<DeviceShell> agentShell;
    std::unique_ptr<AgentCatalog> agents;
    std::optional<std::filesystem::path> snapshotDirectory;
  };

  static constexpr double killTimeoutSeconds = 3.0;
  static constexpr const char* quickPanelShortcutLabel = "Ctrl+Alt+Super+L";

  // What the views list, recomputed whenever one of its inputs changes.
  struct Derived {
    std::vector<Project> filteredProjects;  // search, sidebar filter, uncommitted switch
    // The filtered projects that also pass the filter panel: the home grid's flat list and the
    // folder outline's rows while anything narrows the list.
    std::vector<Project> matchingProjects;
    std::vector<HomeItem> homeItems;
    bool isFiltering = false;
    std::optional<EmptyStateKind> emptyState;
    std::vector<Project> runningProjects;
    std::vector<Project> pinnedProjects;  // pin order, each project once
    std::vector<std::string> availableFrameworks;
    std::set<std::string> appsInCollections;
    std::map<ProjectFilter, int> filterCounts;  // projects that pass each sidebar filter
    CTAContext ctaContext;
    bool hasScanned = false;  // the first scan has been applied

    bool operator==(const Derived&) const = default;
  };

  explicit AppModel(GitService git, Parts parts = {});
  ~AppModel();
  AppModel(const AppModel&) = delete;
  AppModel& operator=(const AppModel&) = delete;

 private:
  // Made before the state below, which shows its list as `tasks`.
  std::unique_ptr<TaskStore> taskStore_;

 public:
  // --- State (in the order views meet it) ---
  Observable<std::vector<Project>> projects;    // flat list of the last applied scan
  // Projects that left the scan (another projects folder, a moved folder) while services of
  // theirs run: kept until those stop, so what runs stays listed and stoppable. The running
  // lists and `project(id)` include them; the scan's own lists do not.
  Observable<std::vector<Project>> departedProjects;
  Observable<std::vector<ProjectNode>> tree;    // the scanned folder tree
  Observable<bool> isScanning{false};           // until the last overlapping scan ends
  // While a scan runs and until the first one has been applied: the pages show the scanning
  // state then, never an empty one.
  bool isLookingForProjects() const { return isScanning.get() || !hasScanned_.get(); }
  Observable<std::string> searchText;
  Observable<ProjectFilter> filter{ProjectFilter::all};
  Observable<ProjectFilterSet> filters;
  Signalled<std::optional<ModalContent>> modal;
  Observable<std::optional<std::string>> aiPanelProjectID;
  Observable<std::map<std::string, GitBadge>> gitBadges;
  Observable<std::optional<PendingInstall>> pendingInstall;
  Observable<std::optional<SetupSession>> setup;
  Observable<AppPage> page;
  Observable<std::optional<AppSheet>> sheet;
  Observable<bool> showOnlyUncommitted{false};
  Observable<std::optional<StatusMessage>> statusMessage;
  Observable<std::set<std::string>> gitBusy;
  Observable<DetailTab> detailTab{DetailTab::overview};
  Observable<int> refreshToken{0};              // counts applied scans
  Observable<bool> gitIdentitySet{true};
  Observable<std::optional<std::string>> installCommandOverride;  // no view sets it
  Signalled<std::function<void()>> openMainWindowAction;
  Signalled<std::function<bool(bool)>> applyQuickPanelShortcut;
  // The settings want the quick panel's key and the desktop refused it the last time it was
  // asked: another program holds it (or the desktop grabs no keys at all).
  Observable<bool> quickPanelShortcutRefused{false};
  // How the quick panel can be reached from outside the window in this session; the application
  // finds it out as it starts (nothing before it has).
  Observable<QuickPanelReach> quickPanelReach;
  Observable<NotificationPlanner::ServiceStates> lastServiceStates;
  Observable<NotificationAuthorization> notificationStatus{NotificationAuthorization::notDetermined};
  // Whether the desktop, last asked to show notifications, had no notification service running:
  // turning them on cannot work until one runs. A later look that finds one clears it.
  Observable<bool> noNotificationService{false};
  // The task store's list, changed in place one task at a time: a change never copies the list.
  Observable<std::vector<ProjectTask>>& tasks;
  Signalled<std::vector<std::shared_ptr<AgentRun>>> agentRuns;  // newest first
  Observable<std::optional<AgentDraft>> agentDraft;
  Observable<std::optional<std::string>> agentError;
  // Run after every snapshot write; the widgets program watches the file, so by default nothing.
  Signalled<std::function<void()>> reloadWidgets;

  // --- What the model owns ---
  SettingsStore& settings() { return *settings_; }
  const AppSettings& currentSettings() const { return settings_->settings().get(); }
  OverrideStore& overrides() { return *overrides_; }
  ProcessManager& processes() { return *processes_; }
  const GitService& git() const { return git_; }
  TerminalTabs& terminals() { return *terminals_; }
  Notifying& notifier() { return *notifier_; }
  LaunchAtLogin& login() { return *login_; }
  DevicesModel& devices() { return *devices_; }
  TaskStore& taskStore() { return *taskStore_; }
  AgentCatalog& agents() { return *agents_; }
  const std::filesystem::path& snapshotDirectory() const { return snapshotDirectory_; }
  const DesktopActions& desktop() const { return desktop_; }

  // --- Small members ---
  std::string greeting() const;
  // The number of active services, or "" when none is active.
  std::string menuBarTitle() const;
  bool shouldConfirmQuit() const;
  // At least one service of the project is starting or running.
  bool isRunning(const Project& project) const;
  // Shows or hides the taskbar entry as the settings say.
  void applyDockIconPolicy();

  // --- Scan ---
  // Scans the projects folder off the main thread and applies the tree when no later scan was
  // started meanwhile (and rescans when the folder changed during the scan); then publishes,
  // replays a link queued before the first scan and starts the git summary.
  Task<void> refresh();
  // Git summary of every project; only the newest-started summary is applied.
  Task<void> refreshGitBadges();

  // --- Widget snapshot ---
  WidgetSnapshot snapshot() const;
  void publishSnapshot();

  // --- Run link ---
  // Queued until the first scan; afterwards runs a pinned project named by a run link (Both
  // when it offers it, else its first action other than Flutter). Anything else is ignored with
  // one line on standard error.
  Task<void> handle(std::string url);

  // --- Runs ---
  std::vector<RunAction> availableActions(const Project& project) const;
  // Starts the project's targets of those kinds, or hands over to the first-install setup when
  // one still needs its dependencies.
  Task<void> run(Project project, std::set<ServiceKind> kinds, std::optional<std::string> flutterDevice);
  Task<void> stop(Project project);
  Task<void> stopAllServices();
  // Ends what the runs of an earlier Brantic that no longer runs left behind (it was killed, so
  // it could not end them: Brantic never leaves a service running when it quits) and says so.
  Task<void> endStrays();
  // The devices `flutter devices --machine` lists, through the device shell's time limit.
  Task<std::vector<FlutterDevice>> flutterDevices();
  static std::vector<FlutterDevice> parseFlutterDevices(const std::string& output);

  // --- First-install setup ---
  // The target's dependencies still need their install: its install markers are missing, or
  // the last run of its install failed or was stopped and nothing has installed them since.
  bool needsInstall(const ServiceTarget& target);
  Task<void> confirmInstall();
  void cancelInstall();
  // The last line of the running step that shows something, as plain text.
  std::optional<std::string> setupLastLine() const;
  // The last line of a service's log that shows something, as plain text (what a terminal shows
  // of it).
  std::optional<std::string> lastLogLine(const ServiceID& id) const;

  // --- The quick panel's key ---
  // Takes the key (true) or lets it go (false) through `applyQuickPanelShortcut`, keeping
  // `quickPanelShortcutRefused`; whether the key was taken, none before anything can take it.
  std::optional<bool> switchQuickPanelShortcut(bool enabled);
  // Asks for the key again while the settings want it and it was refused: the program that
  // held it may have let it go.
  void retakeQuickPanelShortcut();

  // --- Notifications ---
  void post(const NotificationEvent& event);
  void processStatesChanged();
  // A service ended while nobody had asked it to stop (`ServiceEnding`); told on the main thread.
  sigc::signal<void(const ServiceEnding&)>& signalServiceEnded() { return serviceEnded_; }
  // The project's page on its Logs tab.
  void showLogs(const std::string& projectID);
  Task<void> refreshNotificationStatus();
  // Asks the desktop for permission to notify, as turning notifications on does; answers its
  // word, also told in `notificationStatus` and `noNotificationService`.
  Task<NotificationAuthorization> askForNotifications();
  Task<void> setNotificationsEnabled(bool on);
  Task<void> sendTestNotification();
  void openFromNotification(const std::string& projectID);

  // --- Tasks ---
  void setTaskDone(const ProjectTask& task, bool done);
  std::optional<ProjectTask> addTask(const std::string& title, const std::string& notes, const Project& project);
  void deleteTask(const ProjectTask& task);
  void renameTask(const ProjectTask& task, const std::string& title, const std::string& notes);
  std::vector<ProjectTask> tasksFor(const Project& project) const;
  int openTaskCount() const;

  // --- Agents ---
  std::shared_ptr<AgentRun> startAgent(AgentKind kind, const std::string& task, const Project& project,
                                       const std::optional<ProjectTask>& linkedTask = std::nullopt,
                                       std::optional<AgentAutonomy> autonomy = std::nullopt,
                                       const std::shared_ptr<AgentRun>& replyingTo = nullptr);
  std::shared_ptr<AgentRun> continueAgent(const std::shared_ptr<AgentRun>& run, const std::string& message);
  Task<void> stopAgent(std::shared_ptr<AgentRun> run);
  Task<void> stopAllAgents();
  int runningAgentCount() const;
  void signIn(AgentKind kind);
  void startAgentInTerminal(AgentKind kind, const std::string& task, const Project& project);
  void draftAgentTask(const ProjectTask& task, const Project& project);

  // --- Derived lists (see `Derived`) ---
  const Derived& derived() const { return derived_; }
  sigc::signal<void()>& signalDerivedChanged() { return derivedChanged_; }
  const std::vector<Project>& filteredProjects() const { return derived_.filteredProjects; }
  const std::vector<Project>& matchingProjects() const { return derived_.matchingProjects; }
  const std::vector<HomeItem>& homeItems() const { return derived_.homeItems; }
  bool isFiltering() const { return derived_.isFiltering; }
  std::optional<EmptyStateKind> emptyState() const { return derived_.emptyState; }
  // What narrows the home list now, for the empty state of a page it leaves without results.
  NoResultsCause noResultsCause() const;
  const std::vector<Project>& runningProjects() const { return derived_.runningProjects; }
  const std::vector<Project>& pinnedProjects() const { return derived_.pinnedProjects; }
  const std::vector<std::string>& availableFrameworks() const { return derived_.availableFrameworks; }
  const std::set<std::string>& appsInCollections() const { return derived_.appsInCollections; }
  const CTAContext& ctaContext() const { return derived_.ctaContext; }

  // --- Filters and home grid ---
  bool passesFilters(const Project& project) const;
  bool passesSidebarFilter(ProjectFilter filter, const Project& project) const;
  void clearFilters();
  void select(ProjectFilter filter);
  // Opens what a search leaves alone on the home page, as its card opens it (a project on its
  // Overview); false, and nothing opened, when no search is typed or it leaves none or several.
  bool openOnlyMatch();
  // The way out of a list the filter panel leaves without results ("No matches"): the search
  // emptied, the panel's filters cleared and All Projects shown. A search alone is cleared by
  // itself, and the page stays.
  void clearEverythingThatNarrows();
  // The home list is narrowed: a sidebar filter other than All, a search, the unsaved switch,
  // or a panel filter that can drop a project (the collection mode alone does not narrow).
  bool narrowsHome() const;

  // --- Calls to action ---
  // The cards whose condition holds and that were not dismissed, in card order, at most three.
  std::vector<CTAID> visibleCTAs() const;
  void dismiss(CTAID id);
  void resetTips();
  Task<void> perform(CTAID id);

  // --- Git identity and settings ---
  Task<void> refreshGitIdentity();
  Task<GitSettingsSnapshot> loadGitSettings();
  // Throws GitError.
  Task<void> saveGitIdentity(std::string name, std::string email);
  // Throws ProjectCreationError (invalid branch) or GitError.
  Task<void> saveDefaultBranch(std::string name);

  // --- Adding projects (throw the creator's errors) ---
  Task<std::filesystem::path> createProject(std::string name, std::filesystem::path parent, bool initGit,
                                            std::stop_token stop = {});
  Task<std::filesystem::path> cloneProject(std::string url, std::string name, std::filesystem::path parent,
                                           std::function<void(const std::string&)> onLine, std::stop_token stop = {});

  // --- Pins and run toggle ---
  bool isPinned(const Project& project) const;
  void togglePin(const Project& project);
  Task<void> toggleRun(Project project);
  std::vector<PinnedEntry> pinnedEntries() const;

  // --- The Git tab's models ---
  // The model of `repo` that is kept, else a new one kept from now on. A model is kept while a
  // view shows it and, once no view does, for as long as an operation of it runs and until a
  // view shows what it ended with: a push outlives the tab it was pressed on.
  std::shared_ptr<GitModel> gitModel(const std::filesystem::path& repo);
  // A view that goes gives its model back.
  void releaseGitModel(const std::filesystem::path& repo);

  // --- Tray lists and quick git ---
  std::vector<int> runningPorts(const Project& project) const;
  // The port the project's one Open opens (`openPort`: its frontend's first).
  std::optional<int> openPort(const Project& project) const;
  bool isGitBusy(const Project& project) const;
  Task<QuickGitReport> quickGit(QuickGitAction action, Project project);
  void dismissStatusMessage();
  static constexpr std::chrono::milliseconds reportLifetime{8000};

  // --- Navigation ---
  std::vector<Crumb> breadcrumbs(const AppPage& page) const;
  std::optional<std::vector<ProjectNode>> nodePath(const std::string& id) const;
  void openTerminal(const std::filesystem::path& folder);
  void showTerminal(const std::filesystem::path& folder, const AppPage& page);
  void goBack();
  void toggleAIPanel(const Project& project);
  ViewMode viewMode() const { return currentSettings().viewMode; }
  void setViewMode(ViewMode mode);
  void setTheme(ThemeID theme);
  void setAppearance(AppearanceMode appearance);
  void confirmWidgetsAdded();
  // The first-run walkthrough covers the window until it is completed or skipped.
  bool showOnboarding() const { return !currentSettings().onboardingCompleted; }
  void skipOnboarding();
  void replayOnboarding();

  // --- Navigation lookups ---
  std::optional<Project> project(const std::string& id) const;
  std::optional<ProjectNode> node(const std::string& id) const;
  std::vector<std::shared_ptr<AgentRun>> agentRunsFor(const Project& project) const;
  // Brings a main window forward, or opens one through `openMainWindowAction`.
  void showMainWindow();
  // The status message set as the model was made (the stores' files it could not read), for
  // the first window to show: no window was there to see it set. None after the first call.
  std::optional<StatusMessage> takeMessageFromStart() { return std::exchange(messageFromStart_, std::nullopt); }
  // Opens a local server's address in the browser; when no browser takes it, says so in
  // `statusMessage` with the address, so the user can open it themselves.
  void openAddress(const std::string& address);

 private:
  // Scan.
  struct ScanResult {
    std::vector<ProjectNode> nodes;
    std::size_t folderEntries = 0;
  };
  Task<ScanResult> scanCurrentRoot(std::weak_ptr<int> alive, const NewestRun::Ticket& ticket);
  void applyScan(ScanResult result);
  // The projects of the scan being replaced (and those already departed) that are not in the
  // next scan and still run.
  std::vector<Project> departingFrom(const std::vector<Project>& next) const;
  void forgetStoppedDeparted();
  void sayEnded(const ServiceID& id);
  Task<void> refreshGit();

  // Runs and setup.
  // The project's targets of those kinds that a run starts: each service once, where a
  // workspace root's script would start packages the run starts too (`WorkspaceScript`).
  std::vector<ServiceTarget> targetsOf(const Project& project, const std::set<ServiceKind>& kinds) const;
  // What a run of `started` sets up first: those targets and the project's packages a started
  // workspace root's script starts.
  std::vector<ServiceTarget> setUpBefore(const Project& project, const std::vector<ServiceTarget>& started) const;
  bool ownSetupIsRunning(const Project& project) const;
  std::optional<std::string> otherSetupRunning(const Project& project) const;
  void handOverToSetup(const Project& project, const std::set<ServiceKind>& kinds,
                       const std::optional<std::string>& flutterDevice, const std::vector<ServiceTarget>& targets);
  void startTargets(const Project& project, const std::vector<ServiceTarget>& targets,
                    const std::optional<std::string>& flutterDevice);
  ServiceTarget installTarget(const ServiceTarget& target) const;
  void changeSetup(const std::function<void(SetupSession&)>& change);
  Task<bool> installSteps(const PendingInstall& pending);
  // The service states with the ports of running install steps hidden: an installer's output
  // is no server announcing itself.
  NotificationPlanner::ServiceStates statesForDisplay() const;

  // Says in `statusMessage` what a store could not do: save, or read its file whole.
  void followStores();

  // Derived lists.
  void connectDerivedInputs();
  void updateDerived();
  // The projects the home list shows for this search, before the filter panel.
  std::vector<Project> computeFilteredProjects(std::string_view search) const;
  std::vector<HomeItem> computeHomeItems(const Derived& derived) const;
  bool computeIsFiltering() const;
  std::optional<EmptyStateKind> computeEmptyState(const Derived& derived) const;
  std::vector<Project> computePinnedProjects() const;
  void refreshPinSet();
  std::set<std::string> computeAppsInCollections() const;
  CTAContext computeCTAContext() const;

  // Adding projects and quick git.
  Task<void> finishAdding(std::filesystem::path folder, bool cloned);
  AppPage pageOfAdded(const std::filesystem::path& folder) const;
  Task<std::vector<std::filesystem::path>> repositoriesOf(Project project);
  Task<void> runQuickGit(QuickGitAction action, std::filesystem::path repository);
  QuickGitReport report(QuickGitReport report);

  // Notifications and agents.
  NotificationPrefs notificationPrefs() const;
  void connectAgent(const std::shared_ptr<AgentRun>& run, int fd);
  void agentFinished(const std::shared_ptr<AgentRun>& run, int code);
  // The grace between SIGTERM and SIGKILL when an agent run is stopped or ends.
  std::chrono::milliseconds agentGrace() const;
  void openInAntigravity(const Project& project, const std::string& task);

  GitService git_;
  std::unique_ptr<SettingsStore> settings_;
  std::shared_ptr<OverrideStore> overrides_;
  std::unique_ptr<ProcessManager> processes_;
  std::unique_ptr<LaunchAtLogin> login_;
  std::unique_ptr<TerminalTabs> terminals_;
  std::shared_ptr<Notifying> notifier_;
  DesktopActions desktop_;
  std::unique_ptr<DevicesModel> devices_;
  std::shared_ptr<DeviceShell> agentShell_;
  std::unique_ptr<AgentCatalog> agents_;
  std::filesystem::path snapshotDirectory_;
  std::filesystem::path antigravityApp_;

  Observable<bool> hasScanned_{false};
  Observable<std::optional<std::string>> queuedURL_;
  Observable<bool> isReadingGit_{false};
  Observable<std::size_t> scanFolderEntries_{0};  // subfolders of the projects folder, per applied scan
  std::map<std::string, std::vector<std::filesystem::path>> repositories_;  // per project, per git summary
  struct KeptGitModel {
    std::shared_ptr<GitModel> model;
    int views = 0;
  };
  std::map<std::filesystem::path, KeptGitModel> gitModels_;
  Derived derived_;
  std::unordered_set<std::string> pinSet_;
  sigc::signal<void()> derivedChanged_;
  sigc::signal<void(const ServiceEnding&)> serviceEnded_;
  NewestRun scans_{isScanning};
  NewestRun badgeRuns_{isReadingGit_};
  std::set<ServiceID> installing_;
  UnfinishedSetups unfinishedSetups_;
  std::optional<StatusMessage> messageFromStart_;
  // Asynchronous work holds it weakly and stops once the model is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quor
