/*
 * Checks setup steps as plain values, their titles and how a session marks them, and then runs
 * install steps on real shell processes. InstallFixture hands runInstallStep a ChildServices,
 * which spawns the command and leaves a detached watch coroutine waiting for the exit. That
 * coroutine records the end in the services map, where the step can read it through the
 * InstallServices interface. Nothing moves on unless the test keeps iterating the main thread.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "QuorCore/Async.hpp"
#include "QuorCore/ChildProcess.hpp"
#include "QuorCore/InstallStep.hpp"
#include "QuorCore/SetupSession.hpp"
#include "Support/TestEnvironment.hpp"

namespace quor {
namespace {

using Status = SetupStep::Status;

// Surrounding spaces and tabs are dropped before matching, but a newline isn't, and neither inner
// double spaces nor capitals are forgiven: those commands fall back to "Run " and the command. A
// command that creates a venv gets the Python title even when npm install stands before it.
TEST(SetupSession, StepTitles) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"npm install", "Install packages with npm"},
      {" \tpnpm install \t", "Install packages with pnpm"},
      {"yarn install", "Install packages with yarn"},
      {"bun install", "Install packages with bun"},
      {"pnpm  install", "Run pnpm  install"},
      {"NPM install", "Run NPM install"},
      {"npm install\n", "Run npm install\n"},
      {"python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt",
       "Create a Python environment and install requirements"},
      {"npm install; python3 -m venv .venv", "Create a Python environment and install requirements"},
      {"uv sync", "Sync the Python environment with uv"},
      {"poetry install", "Install Python packages with Poetry"},
      {"composer install", "Install Composer packages"},
      {"flutter pub get", "Get Flutter packages"},
      {"dart pub get", "Get Dart packages"},
      {"bundle install", "Install Ruby gems"},
      {"mix deps.get", "Get Elixir dependencies"},
      {"dotnet restore", "Restore .NET packages"},
      {"npm ci", "Run npm ci"},
      {"  make deps ", "Run make deps"},
      {"", "Run "},
  };
  for (const auto& [command, title] : cases) EXPECT_EQ(SetupStep::describe(command), title) << "[" << command << "]";
}

TEST(SetupSession, MarkChangesOnlyTheFirstExactMatch) {
  const ServiceID back{"/p/shop", ServiceKind::backend, "/p/shop/api"};
  const ServiceID front{"/p/shop", ServiceKind::frontend, "/p/shop/web"};
  SetupSession session({"/p/shop", "shop", "/p/shop", {}},
                       {{back, "Run uv sync", "uv sync", Status::pending}, {front, "x", "npm install", Status::done},
                        {front, "twin", "npm install", Status::pending}});
  EXPECT_EQ(session.phase, SetupSession::Phase::confirm());
  EXPECT_EQ(session.id(), "/p/shop");
  EXPECT_EQ(session.steps[1].status, Status::done) << "steps are kept as given";

  // The whole session is compared with this copy, so a near miss that changed some other step
  // would show too.
  const auto before = session;
  session.mark({"/p/shop", ServiceKind::backend, "/p/shop/api/"}, Status::running);  // trailing slash
  session.mark({"/p/shop", ServiceKind::frontend, "/p/shop/api"}, Status::running);  // other kind
  EXPECT_EQ(session, before);

  // Steps 1 and 2 share this service, and only step 1 may change. Its status plays no part in the
  // match: it goes from done to running, and the second mark finds it again.
  session.mark(front, Status::running);
  session.mark(front, Status::failed);
  EXPECT_EQ(session.steps[1].status, Status::failed);
  EXPECT_EQ(session.steps[2].status, Status::pending);
  EXPECT_EQ(session.phase, SetupSession::Phase::confirm()) << "marking never moves the phase";
  EXPECT_TRUE(SetupSession(before.project, {}).steps.empty());
  EXPECT_NE(SetupSession::Phase::failed("a"), SetupSession::Phase::failed("b"));
}

// Services on real processes, the way the service runner keeps them: `sh -c` in a group of its
// own, starting until it exits, then stopped (code 0) or failed with the code.
class ChildServices : public InstallServices {
 public:
  struct Service {
    pid_t pid = 0;
    bool active = false;
    bool userStopped = false;
    std::optional<std::string> failure;
  };
  std::map<ServiceID, Service> services;
  // Counts real spawns only, so a start refused because the service is active leaves it as it was.
  int starts = 0;

  static ServiceID idOf(const ServiceTarget& target, const std::string& projectID) {
    return {projectID, target.kind, target.directory.string()};
  }

  void start(const ServiceTarget& target, const std::string& projectID) override {
    const auto id = idOf(target, projectID);
    // A second start would replace the entry of a process still running, and that process's watch
    // would then write its end into the new one.
    if (isActive(id)) return;
    ++starts;
    SpawnRequest request;
    request.arguments = {"/bin/sh", "-c", target.command};
    const pid_t pid = spawnChild(request);
    // A fresh entry clears the failure of an earlier run under the same id. It has to be stored
    // before the child's exit is handled, because watch looks it up with at.
    services[id] = Service{pid, true, false, std::nullopt};
    watch(id, pid).detach();
  }
  bool isActive(const ServiceID& id) const override { return services.contains(id) && services.at(id).active; }
  std::optional<std::string> failure(const ServiceID& id) const override {
    return services.contains(id) ? services.at(id).failure : std::nullopt;
  }
  bool wasUserStopped(const ServiceID& id) const override { return services.contains(id) && services.at(id).userStopped; }

  void stop(const ServiceID& id) {
    // Set before the signal, so that watch finds it when the child ends and doesn't record the
    // stop as a failure. The service stays active until then.
    services.at(id).userStopped = true;
    signalGroup(services.at(id).pid, SIGTERM);
  }

 private:
  // The id is taken by value because the coroutine outlives the local one in start.
  Task<void> watch(ServiceID id, pid_t pid) {
    const auto code = co_await childExited(pid);
    auto& service = services.at(id);
    service.active = false;
    // An exit without a code also differs from 0, so it is a failure too, reported as code -1.
    if (code != 0 && !service.userStopped) service.failure = "Exited with code " + std::to_string(code.value_or(-1));
  }
};

// Members are initialised in this order: the target needs the folder, and the id needs the target.
// The command isn't part of the id, so every install in a test runs as the same service.
struct InstallFixture {
  test::TempDir dir;
  ChildServices services;
  ServiceTarget target{ServiceKind::frontend, dir.path(), std::nullopt, "", std::nullopt};
  ServiceID id = ChildServices::idOf(target, "/p/web");

  InstallOutcome install(const std::string& command) {
    auto copy = target;
    copy.command = command;
    auto task = runInstallStep(services, copy, "/p/web", id);
    EXPECT_TRUE(MainThread::iterateUntil([&] { return task.isDone(); }, 10000));
    return task.result();
  }
};

TEST(InstallStep, RunsTheInstallToItsEnd) {
  InstallFixture f;
  const auto marker = f.dir / "installed";
  // The sleep makes the marker appear late, so the step passes only if it waits for the command to
  // end.
  EXPECT_EQ(f.install("sleep 0.2 && touch '" + marker.string() + "'"), (InstallOutcome{InstallOutcome::Kind::done, ""}));
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_EQ(f.install("exit 3"), (InstallOutcome{InstallOutcome::Kind::failed, "Exited with code 3"}));
}

TEST(InstallStep, AStepWhoseServiceIsAlreadyRunningFailsInsteadOfWaitingForIt) {
  InstallFixture f;
  auto server = f.target;
  server.command = "sleep 30";
  f.services.start(server, "/p/web");
  const auto marker = f.dir / "installed";
  EXPECT_EQ(f.install("touch '" + marker.string() + "'"),
            (InstallOutcome{InstallOutcome::Kind::failed, "Already running: stop it before installing."}));
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(f.services.starts, 1);
  EXPECT_TRUE(f.services.isActive(f.id)) << "the user's server is left alone";
  f.services.stop(f.id);
  // Lets watch finish while the services map it writes to still exists.
  MainThread::iterateUntil([&] { return !f.services.isActive(f.id); }, 10000);
}

TEST(InstallStep, AUserStopEndsTheStepQuietly) {
  InstallFixture f;
  auto target = f.target;
  target.command = "sleep 30";
  auto task = runInstallStep(f.services, target, "/p/web", f.id);
  // Checked before the main thread is iterated: the step has to start its service at once, or stop
  // would find no entry.
  ASSERT_TRUE(f.services.isActive(f.id));
  f.services.stop(f.id);
  ASSERT_TRUE(MainThread::iterateUntil([&] { return task.isDone(); }, 10000));
  EXPECT_EQ(task.result(), (InstallOutcome{InstallOutcome::Kind::userStopped, ""}));
}

}  // namespace
}  // namespace quor
