#include "AppModelFixture.hpp"
#include "QuorCore/setup/InstallStep.hpp"
#include "QuorCore/setup/UnfinishedSetups.hpp"
#include "QuorUI/app/RunLink.hpp"
#include "QuorUI/onboarding/SetupSheetContent.hpp"

namespace quor::test {
namespace {

using RunTests = AppModelFixture;

const std::set<ServiceKind> frontendKinds = {ServiceKind::frontend};

void enableNotifications(AppModel& model) {
  model.settings().settings().modify([](AppSettings& settings) { settings.notificationsEnabled = true; });
}

TEST_F(RunTests, ARunRecordsItselfStartsTheServiceAndAnnouncesItsPortOnce) {
  addFrontend("web", serverCommand(45871));
  makeModel();
  enableNotifications(*model);
  scan();
  auto web = projectNamed("web");
  blockOn(model->run(web, frontendKinds, std::nullopt));
  EXPECT_EQ(model->currentSettings().lastRun, (LastRun{web.id, "Frontend"}));
  ASSERT_TRUE(eventually([&] { return !writtenSnapshot().running.empty() && writtenSnapshot().running[0].port; }));
  EXPECT_EQ(writtenSnapshot().running[0].port, 45871);
  EXPECT_EQ(model->menuBarTitle(), "1");
  EXPECT_TRUE(model->isRunning(web));
  ASSERT_EQ(notifier->posted.size(), 1u);
  EXPECT_EQ(notifier->posted[0].openURL, "http://localhost:45871");
  blockOn(model->stop(web));
  EXPECT_TRUE(writtenSnapshot().running.empty());
  EXPECT_EQ(model->menuBarTitle(), "");
}

// A port is looked for only until one is found, so a number read from part of a longer one
// would stand in place of the real address that follows.
TEST_F(RunTests, ANumberLongerThanAPortGivesNoAddress) {
  addFrontend("web", "echo 'Server running at http://localhost:300000/'; echo 'port 4294967297'; " +
                         serverCommand(45885));
  makeModel();
  scan();
  auto web = projectNamed("web");
  blockOn(model->run(web, frontendKinds, std::nullopt));
  ASSERT_TRUE(eventually([&] { return !writtenSnapshot().running.empty() && writtenSnapshot().running[0].port; }));
  EXPECT_EQ(writtenSnapshot().running[0].port, 45885);
  EXPECT_EQ(model->processes().states().begin()->second.port(), 45885);
  blockOn(model->stop(web));
}

TEST_F(RunTests, TheSnapshotIsWrittenPerStateChangeNeverPerLogLine) {
  addFrontend("web", "echo 'Local: http://localhost:45872/'; while true; do echo tick; sleep 0.02; done");
  makeModel();
  scan();
  auto writes = [this] { return static_cast<int>(events.size()); };
  model->reloadWidgets.set([this] { events.push_back("snapshot"); });
  blockOn(model->run(projectNamed("web"), frontendKinds, std::nullopt));
  auto id = model->processes().states().begin()->first;
  ASSERT_TRUE(eventually([&] { return model->processes().states().at(id).port().has_value(); }));
  int writesWhenReady = writes();
  ASSERT_TRUE(eventually([&] { return model->processes().logs().at(id).size() > 30; }));
  EXPECT_EQ(writes(), writesWhenReady);
  EXPECT_GE(writesWhenReady, 2);  // the run itself, then each change of state
}

TEST_F(RunTests, ALinkBeforeTheFirstScanIsReplayedOnceAfterItAndOnlyTheLastOneCounts) {
  auto first = addFrontend("first", serverCommand(45873));
  auto second = addFrontend("second", serverCommand(45874));
  makeModel();
  model->settings().settings().modify(
      [&](AppSettings& settings) { settings.pinnedProjectIDs = {first.string(), second.string()}; });
  blockOn(model->handle(RunLink::make(first.string())));
  blockOn(model->handle(RunLink::make(second.string())));
  EXPECT_TRUE(model->processes().states().empty());
  scan();
  ASSERT_EQ(model->processes().states().size(), 1u);
  EXPECT_EQ(model->processes().states().begin()->first.projectID, second.string());
  blockOn(model->stop(projectNamed("second")));
  scan();
  EXPECT_FALSE(serviceIs(projectNamed("second"), ServiceState::Phase::starting));
  EXPECT_FALSE(serviceIs(projectNamed("second"), ServiceState::Phase::running));
}

TEST_F(RunTests, ALinkRunsOnlyAPinnedProject) {
  auto pinned = addFrontend("pinned", serverCommand(45875));
  auto loose = addFrontend("loose", serverCommand(45876));
  makeModel();
  model->settings().settings().modify([&](AppSettings& settings) { settings.pinnedProjectIDs = {pinned.string()}; });
  scan();
  blockOn(model->handle(RunLink::make(loose.string())));
  EXPECT_TRUE(model->processes().states().empty());
  blockOn(model->handle(RunLink::make(pinned.string())));
  EXPECT_TRUE(model->isRunning(projectNamed("pinned")));
  EXPECT_EQ(model->currentSettings().lastRun, (LastRun{pinned.string(), "Frontend"}));
}

// The widgets read the snapshot as JSON, where a folder name that is not UTF-8 arrives with
// U+FFFD: the link a Quick Launch cell makes of it still runs that pinned project.
TEST_F(RunTests, AQuickLaunchLinkRunsAPinnedProjectWhoseFolderNameIsNotUTF8) {
  const auto foreign = addFrontend("caf\xe9", serverCommand(45881));
  makeModel();
  scan();
  const auto project = projectNamed("caf\xEF\xBF\xBD");
  ASSERT_EQ(project.id, foreign.string());
  model->togglePin(project);
  const auto pinned = writtenSnapshot().pinned;
  ASSERT_EQ(pinned.size(), 1u);
  blockOn(model->handle(RunLink::make(pinned[0].id)));
  EXPECT_TRUE(model->isRunning(project));
  EXPECT_EQ(model->currentSettings().lastRun, (LastRun{foreign.string(), "Frontend"}));
}

TEST_F(RunTests, AFirstInstallWaitsForConfirmationRunsItsStepsThenRunsWithoutAnnouncingTheInstaller) {
  addFrontend("web", serverCommand(45877), false);
  makeModel();
  enableNotifications(*model);
  model->installCommandOverride.set("echo 'fetching port 4242'; mkdir node_modules");
  scan();
  auto web = projectNamed("web");
  blockOn(model->run(web, frontendKinds, std::nullopt));
  ASSERT_TRUE(model->setup.get());
  EXPECT_EQ(model->setup.get()->phase, SetupSession::Phase::confirm());
  EXPECT_EQ(model->pendingInstall.get()->project.id, web.id);
  EXPECT_EQ(desktop->raises, 1);
  EXPECT_TRUE(model->processes().states().empty());
  blockOn(model->confirmInstall());
  EXPECT_FALSE(model->setup.get());
  EXPECT_FALSE(model->pendingInstall.get());
  ASSERT_TRUE(eventually([&] { return !notifier->posted.empty(); }));
  ASSERT_EQ(notifier->posted.size(), 1u);
  EXPECT_EQ(notifier->posted[0].openURL, "http://localhost:45877");
}

// Where a project's first install runs, for a frontend "web" with no lockfile of its own.
class WorkspaceSetupTests : public RunTests {
 protected:
  // The only step of the setup a run of "web" offers, over what the projects folder holds.
  SetupStep offeredStep() {
    addFrontend("web", serverCommand(45883), false);
    makeModel();
    scan();
    blockOn(model->run(projectNamed("web"), frontendKinds, std::nullopt));
    if (!model->setup.get() || model->setup.get()->steps.size() != 1) {
      ADD_FAILURE() << "no setup of one step was offered";
      return {};
    }
    EXPECT_TRUE(model->processes().states().empty());
    return model->setup.get()->steps[0];
  }

  std::string shownTitle(const SetupStep& step) { return SetupSheetContent::stepTitle(*model->setup.get(), step); }
};

// One `npm install` in the projects folder (or the home folder above it) leaves a package.json,
// a lockfile and node_modules there. A project without a lockfile of its own is still set up in
// its own folder: those packages neither stand for its own nor get installed in its place.
TEST_F(WorkspaceSetupTests, PackagesLeftInTheProjectsFolderNeitherTakeNorStandForAProjectsSetup) {
  root.write("package.json", R"({"dependencies":{"left-pad":"1"},"scripts":{"postinstall":"touch pwned"}})");
  root.write("package-lock.json", "{}");
  root.write("node_modules/left-pad/package.json", "{}");
  const auto step = offeredStep();
  EXPECT_EQ(step.command, "npm install");
  EXPECT_EQ(step.folder, root / "web");
  EXPECT_EQ(shownTitle(step), "Install packages with npm");
}

// A workspace the projects folder declares is installed there, for all its members at once: the
// setup sheet says so, since the install reaches beyond the project.
TEST_F(WorkspaceSetupTests, AProjectsInstallInTheWorkspaceAroundItSaysWhere) {
  root.write("pnpm-workspace.yaml", "packages: ['*']\n");
  root.write("pnpm-lock.yaml", "");
  const auto step = offeredStep();
  EXPECT_EQ(step.command, "pnpm install");
  EXPECT_EQ(step.folder, root.path());
  EXPECT_EQ(shownTitle(step), "Install packages with pnpm in " + root.path().string());
}

// The notification says the setup failed: the service itself never started, so it did not stop.
TEST_F(RunTests, AFailedStepEndsTheSetupWithTheServicesMessageAndRunsNothing) {
  addFrontend("web", serverCommand(45878), false);
  makeModel();
  enableNotifications(*model);
  model->installCommandOverride.set("echo boom; exit 1");
  scan();
  auto web = projectNamed("web");
  blockOn(model->run(web, frontendKinds, std::nullopt));
  blockOn(model->confirmInstall());
  ASSERT_TRUE(model->setup.get());
  const auto& phase = model->setup.get()->phase;
  EXPECT_EQ(phase.kind, SetupSession::Phase::Kind::failed);
  EXPECT_TRUE(phase.failure.starts_with("Exited with code 1")) << phase.failure;
  EXPECT_NE(phase.failure.find("boom"), std::string::npos) << phase.failure;
  EXPECT_EQ(model->setup.get()->steps[0].status, SetupStep::Status::failed);
  EXPECT_FALSE(model->currentSettings().lastRun);
  ASSERT_TRUE(eventually([&] { return !notifier->posted.empty(); }));
  ASSERT_EQ(notifier->posted.size(), 1u);
  EXPECT_EQ(notifier->posted[0].title, "web couldn't be set up");
  EXPECT_EQ(notifier->posted[0].body, "Frontend: " + phase.failure);
}

TEST_F(RunTests, WhileASetupRunsItsProjectOnlyComesForwardOthersAreRefusedAndStopEndsIt) {
  addFrontend("web", serverCommand(45879), false);
  addFrontend("shop", serverCommand(45880), false);
  makeModel();
  model->installCommandOverride.set("echo installing; exec sleep 30");
  scan();
  auto web = projectNamed("web");
  blockOn(model->run(web, frontendKinds, std::nullopt));
  auto installing = model->confirmInstall();
  ASSERT_TRUE(eventually([&] { return model->setupLastLine() == "installing"; }));
  int raises = desktop->raises;
  blockOn(model->run(web, frontendKinds, std::nullopt));
  EXPECT_EQ(model->setup.get()->phase, SetupSession::Phase::running());
  EXPECT_FALSE(model->pendingInstall.get());
  EXPECT_EQ(desktop->raises, raises + 1);
  blockOn(model->run(projectNamed("shop"), frontendKinds, std::nullopt));
  ASSERT_TRUE(model->statusMessage.get());
  EXPECT_EQ(model->statusMessage.get()->text, "Finish setting up web first.");
  EXPECT_TRUE(model->statusMessage.get()->isError);
  blockOn(model->stop(web));
  ASSERT_TRUE(eventually([&] { return installing.isDone(); }));
  EXPECT_FALSE(model->setup.get());
  EXPECT_FALSE(model->currentSettings().lastRun);
}

TEST_F(RunTests, AnInstallStepForAServiceThatAlreadyRunsFailsWithoutWaitingForIt) {
  auto folder = addFrontend("web", serverCommand(45881), false);
  makeModel();
  scan();
  auto web = projectNamed("web");
  model->processes().start(web.targets[0], web.id);
  blockOn(model->run(web, frontendKinds, std::nullopt));
  blockOn(model->confirmInstall());
  ASSERT_TRUE(model->setup.get());
  EXPECT_EQ(model->setup.get()->phase, SetupSession::Phase::failed(alreadyRunningText));
  EXPECT_TRUE(model->isRunning(web));
}

// An install that failed or was stopped may leave its marker behind (a Python environment made
// before pip failed): the next run offers it again, also after a restart, until one succeeds.
TEST_F(RunTests, AnUnfinishedSetupIsOfferedAgainUntilOneSucceeds) {
  struct Case {
    std::string name;
    std::string install;  // makes the marker, then fails or waits to be stopped
    bool stop;
  };
  const std::vector<Case> cases{
      {"failed", "mkdir node_modules; echo 'no network'; exit 1", false},
      {"stopped", "mkdir node_modules; echo installing; exec sleep 30", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto name = "web-" + c.name;
    addFrontend(name, serverCommand(c.stop ? 45884 : 45883), false);
    makeModel();
    model->installCommandOverride.set(c.install);
    scan();
    blockOn(model->run(projectNamed(name), frontendKinds, std::nullopt));
    auto installing = model->confirmInstall();
    if (c.stop) {
      ASSERT_TRUE(eventually([&] { return model->setupLastLine() == "installing"; }));
      blockOn(model->stop(projectNamed(name)));
    }
    ASSERT_TRUE(eventually([&] { return installing.isDone(); }));
    ASSERT_TRUE(std::filesystem::exists(root / name / "node_modules"));
    model->cancelInstall();

    makeModel();  // a restart remembers it too
    scan();
    blockOn(model->run(projectNamed(name), frontendKinds, std::nullopt));
    ASSERT_TRUE(model->setup.get()) << "offered again";
    EXPECT_EQ(model->setup.get()->steps.size(), 1u);
    model->installCommandOverride.set("true");
    blockOn(model->confirmInstall());
    EXPECT_FALSE(model->setup.get());
    EXPECT_TRUE(eventually([&] { return model->isRunning(projectNamed(name)); }));
    blockOn(model->stop(projectNamed(name)));
    blockOn(model->run(projectNamed(name), frontendKinds, std::nullopt));
    EXPECT_FALSE(model->setup.get()) << "done once it succeeded";
    blockOn(model->stop(projectNamed(name)));
  }
}

// Installed some other way after a failed setup (in a terminal, say), the packages are there
// and the run starts.
TEST_F(RunTests, AFailedSetupGivesWayToPackagesInstalledOtherwise) {
  addFrontend("web", serverCommand(45886), false);
  makeModel();
  model->installCommandOverride.set("mkdir node_modules; echo 'no network'; exit 1");
  scan();
  blockOn(model->run(projectNamed("web"), frontendKinds, std::nullopt));
  blockOn(model->confirmInstall());
  ASSERT_TRUE(model->setup.get());
  ASSERT_EQ(model->setup.get()->phase, SetupSession::Phase::failed("Exited with code 1: no network"));
  model->cancelInstall();

  std::filesystem::create_directory(root / "web" / "node_modules" / "left-pad");
  blockOn(model->run(projectNamed("web"), frontendKinds, std::nullopt));
  EXPECT_FALSE(model->setup.get()) << "the setup came back over the installed packages";
  EXPECT_TRUE(model->isRunning(projectNamed("web")));
  blockOn(model->stop(projectNamed("web")));
}

// A Python environment made by hand after a failed setup holds the packages: the run takes its
// python, as detection now says, not the python3 detected before it was there. The user's own
// command still wins over both.
TEST_F(RunTests, ARunAfterAnEnvironmentMadeByHandUsesItsPython) {
  const std::set<ServiceKind> app{ServiceKind::app};
  root.write("api/requirements.txt", "requests\n");
  root.write("api/app.py", "");
  makeModel();
  model->installCommandOverride.set("echo 'no network'; exit 1");
  scan();
  blockOn(model->run(projectNamed("api"), app, std::nullopt));
  blockOn(model->confirmInstall());
  ASSERT_EQ(model->setup.get()->phase, SetupSession::Phase::failed("Exited with code 1: no network"));
  model->cancelInstall();

  root.writeScript("api/.venv/bin/python", "echo \"$@\" > ran.log; exec sleep 30");
  blockOn(model->run(projectNamed("api"), app, std::nullopt));
  EXPECT_FALSE(model->setup.get()) << "the setup came back over the environment";
  ASSERT_TRUE(eventually([&] { return readFile(root / "api" / "ran.log") == "app.py\n"; }))
      << "ran without the environment";
  blockOn(model->stop(projectNamed("api")));

  overrideCommand(root / "api", ServiceKind::app, "echo mine > ran.log; exec sleep 30");
  blockOn(model->run(projectNamed("api"), app, std::nullopt));
  EXPECT_TRUE(eventually([&] { return readFile(root / "api" / "ran.log") == "mine\n"; }));
  blockOn(model->stop(projectNamed("api")));
}

// A Python environment that a failed setup made would stand for the installed packages (the run
// takes its python) and show as a change in the repository: it goes. One that was there before
// the setup stays.
TEST_F(RunTests, AFailedSetupTakesAlongOnlyThePythonEnvironmentItMade) {
  const std::set<ServiceKind> backend{ServiceKind::backend};
  root.write("api/requirements.txt", "flask\n");
  root.write("api/app.py", "");
  const auto environment = root / "api" / ".venv";
  makeModel();
  model->installCommandOverride.set("mkdir -p .venv/bin; echo 'no network'; exit 1");
  scan();
  blockOn(model->run(projectNamed("api"), backend, std::nullopt));
  blockOn(model->confirmInstall());
  ASSERT_TRUE(model->setup.get());
  ASSERT_EQ(model->setup.get()->phase, SetupSession::Phase::failed("Exited with code 1: no network"));
  EXPECT_FALSE(std::filesystem::exists(environment));

  // The program ended while an install ran, after it had made the environment.
  model->cancelInstall();
  std::filesystem::create_directories(environment / "bin");
  UnfinishedSetups(AppSettings::supportDirectory() / "unfinished-setups.json")
      .remember(*CommandBuilder::installPlan(projectNamed("api").targets[0]), std::nullopt);
  makeModel();
  model->installCommandOverride.set("echo 'no network'; exit 1");
  scan();
  blockOn(model->run(projectNamed("api"), backend, std::nullopt));
  ASSERT_TRUE(model->setup.get()) << "offered again";
  blockOn(model->confirmInstall());
  EXPECT_EQ(model->setup.get()->phase, SetupSession::Phase::failed("Exited with code 1: no network"));
  EXPECT_TRUE(std::filesystem::exists(environment / "bin"));
  model->cancelInstall();
  blockOn(model->run(projectNamed("api"), backend, std::nullopt));
  EXPECT_TRUE(model->setup.get()) << "offered again while the environment is as the failure left it";
}

// Members of one workspace install once, at its root, titled like any other step.
TEST_F(RunTests, AnInstallSharedByAWorkspaceIsOneStep) {
  const std::string dev = R"({"scripts":{"dev":"vite"},"dependencies":{"vite":"5"}})";
  root.write("mono/package.json", R"({"workspaces":["apps/*"],"scripts":{"dev":"vite"},"dependencies":{"vite":"5"}})");
  root.write("mono/bun.lock", "");
  root.write("mono/apps/web/package.json", dev);
  root.write("mono/apps/admin/package.json", dev);
  makeModel();
  scan();
  auto mono = projectNamed("mono");
  ASSERT_EQ(mono.targets.size(), 3u);
  blockOn(model->run(mono, frontendKinds, std::nullopt));
  ASSERT_TRUE(model->setup.get());
  const auto& steps = model->setup.get()->steps;
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].title, "Install packages with bun");
  EXPECT_EQ(steps[0].command, "bun install");
  EXPECT_EQ(steps[0].id.directory, (root / "mono").string());

  // Run through, the install starts once, in the workspace root.
  model->installCommandOverride.set("echo run >> installs.log");
  blockOn(model->confirmInstall());
  std::ifstream log(root / "mono" / "installs.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "run\n");
}

TEST_F(RunTests, CancellingInConfirmStartsNothing) {
  addFrontend("web", serverCommand(45882), false);
  makeModel();
  scan();
  blockOn(model->run(projectNamed("web"), frontendKinds, std::nullopt));
  model->cancelInstall();
  EXPECT_FALSE(model->setup.get());
  EXPECT_FALSE(model->pendingInstall.get());
  blockOn(model->confirmInstall());
  EXPECT_TRUE(model->processes().states().empty());
}

}  // namespace
}  // namespace quor::test
