/*
 * Drives a DevicesModel against a scripted shell, so no simulator, emulator or Flutter tool has to
 * exist on the machine. Each command the model asks for is recorded as a call whose coroutine
 * stays suspended until the test, or a prepared reply, delivers an output. Resumption is posted to
 * the main loop, so a test has to turn that loop, through finish or iterateUntil, before the model
 * sees an answer. By choosing when and in which order calls are answered, the tests pin down
 * overlapping refreshes, busy marks and results that arrive after the model is destroyed.
 */
#include <gtest/gtest.h>

#include <coroutine>

#include "QuorKit/Async.hpp"
#include "QuorKit/LoginShell.hpp"
#include "QuorCore/devices/DevicesModel.hpp"

namespace quor {
namespace {

using Args = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string xcrun = "/usr/bin/xcrun";
const std::string sdk = "/opt/android-sdk";
const std::string emulator = sdk + "/emulator/emulator";

std::string joined(const Args& arguments) {
  std::string text;
  // The space goes before every argument but the first, so {"a", "b"} becomes "a b". An argument
  // that itself contains a space looks the same as two arguments, which is enough for comparing
  // commands here.
  for (const auto& argument : arguments) text += (text.empty() ? "" : " ") + argument;
  return text;
}

const std::string simulatorList = xcrun + " simctl list devices available -j";
const std::string avdList = emulator + " -list-avds";
// Flutter commands are expected in the form LoginShell gives them, so these keys follow any change
// in how it wraps a command.
const std::string flutterList = joined(LoginShell::commandArguments("flutter devices --machine"));
const std::string flutterLookup = joined(LoginShell::commandArguments("command -v flutter"));

// One available iPhone under a runtime key ending in "iOS-17-2", which the model is expected to
// show as "iOS 17.2". Only the state "Booted" is expected to give isBooted.
std::string simctlOutput(const std::string& udid, const std::string& state) {
  return R"({"devices": {"com.apple.CoreSimulator.SimRuntime.iOS-17-2": [{"udid": ")" + udid +
         R"(", "name": "iPhone 15", "state": ")" + state + R"(", "isAvailable": true}]}})";
}

// A device shell whose tools answer when the test says so: a command listed in `replies` answers
// at once (on a later turn of the main loop, like a real tool), any other one waits for `answer`.
class FakeDeviceShell : public DeviceShell {
 public:
  struct Call {
    Args arguments;
    bool answered = false;
    std::optional<std::string> output;
    std::coroutine_handle<> waiting;
  };

  std::map<std::string, std::optional<std::string>> replies;
  std::vector<std::shared_ptr<Call>> calls;
  std::vector<Args> detached;

  Task<std::optional<std::string>> output(Args arguments) override {
    auto call = std::make_shared<Call>();
    call->arguments = std::move(arguments);
    calls.push_back(call);
    // A prepared reply is delivered before the coroutine suspends, while `waiting` is still null.
    // It is only stored here, and Wait::await_suspend schedules the resumption afterwards.
    if (auto reply = replies.find(joined(call->arguments)); reply != replies.end()) deliver(call, reply->second);
    co_await Wait{call.get()};
    co_return call->output;
  }

  void launchDetached(Args arguments) override { detached.push_back(std::move(arguments)); }

  // The index is the position in `calls`, in the order the commands were asked for; at() throws
  // when there is no such call. Answer an index once only, since a second delivery would post the
  // same coroutine handle again.
  void answer(std::size_t index, std::optional<std::string> output) { deliver(calls.at(index), std::move(output)); }

  // Answers the oldest unanswered call of the command.
  void answer(const std::string& command, std::optional<std::string> output) {
    // Calls are appended as they come, so the first match from the front is the oldest. When the
    // same command runs twice, two answers reach the two calls in turn.
    for (auto& call : calls)
      if (!call->answered && joined(call->arguments) == command) return deliver(call, std::move(output));
    ADD_FAILURE() << "no waiting call of " << command;
  }

  std::vector<std::string> commands() const {
    std::vector<std::string> result;
    for (const auto& call : calls) result.push_back(joined(call->arguments));
    return result;
  }

 private:
  // Holds a plain pointer (the call lives in `calls`): g++ 12 may destroy an awaiter's members twice.
  struct Wait {
    Call* call;
    // Suspends even when the answer is already there, so that a prepared reply also arrives
    // through the main loop and never inside the call to output.
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
      call->waiting = handle;
      // Covers the answer that came before the suspension; deliver covers the one that comes
      // after. Just one of the two finds both the handle and the answer, so the coroutine is
      // resumed once.
      if (call->answered) resumeLater(call->waiting);
    }
    void await_resume() const {}
  };

  static void resumeLater(std::coroutine_handle<> waiting) {
    // Posting lets answer return before any model code runs. A test can therefore answer several
    // calls in a row without new calls being appended in between.
    MainThread::post([waiting] { waiting.resume(); });
  }

  static void deliver(const std::shared_ptr<Call>& call, std::optional<std::string> output) {
    call->answered = true;
    call->output = std::move(output);
    if (call->waiting) resumeLater(call->waiting);
  }
};

struct ModelFixture {
  // Must stay declared before the model: members are initialised in declaration order, and the
  // model's initialiser reads this pointer.
  std::shared_ptr<FakeDeviceShell> shell = std::make_shared<FakeDeviceShell>();
  DevicesModel model;
  explicit ModelFixture(bool withSDK = true, bool withSimulatorTool = true)
      : model(shell, withSDK ? std::optional<std::filesystem::path>(sdk) : std::nullopt,
              withSimulatorTool ? std::optional(xcrun) : std::nullopt) {}
};

// Turns the main loop until the task is done and only then reads its result. The expectation
// reports a task that does not end within the limit.
template <class T>
T finish(Task<T> task) {
  EXPECT_TRUE(MainThread::iterateUntil([&] { return task.isDone(); }, 5000));
  return task.result();
}

TEST(DevicesModel, RefreshRunsTheThreeListsAndFillsTheModel) {
  ModelFixture f;
  // The "INFO" line in the emulator's output is noise the model must drop: only "Pixel_7_API_34"
  // may reach avds.
  f.shell->replies = {{simulatorList, simctlOutput("U1", "Booted")},
                      {avdList, "Pixel_7_API_34\nINFO    | crash data\n"},
                      {flutterList, R"([{"id": "linux", "name": "Linux"}])"},
                      {flutterLookup, "/opt/flutter/bin/flutter\n"}};
  EXPECT_EQ(f.model.androidHint(), std::nullopt);
  auto refresh = f.model.refresh();
  // No loop turn has happened yet, so the flag has to be set before refresh first suspends.
  EXPECT_TRUE(f.model.isLoading.get());
  finish(std::move(refresh));

  // The order is part of the check, and the overlap test below relies on it when it answers calls
  // by index.
  EXPECT_EQ(f.shell->commands(), (std::vector<std::string>{simulatorList, flutterList, flutterLookup, avdList}));
  EXPECT_EQ(f.model.flutterFound.get(), true);
  EXPECT_EQ(f.model.simulators.get(), (std::vector<SimulatorDevice>{{"U1", "iPhone 15", "iOS 17.2", true}}));
  EXPECT_EQ(f.model.avds.get(), (std::vector<std::string>{"Pixel_7_API_34"}));
  EXPECT_EQ(f.model.connected.get(), (std::vector<FlutterDevice>{{"linux", "Linux"}}));
  EXPECT_FALSE(f.model.isLoading.get());
}

TEST(DevicesModel, WithoutSDKOrSimulatorToolOnlyFlutterRuns) {
  ModelFixture f(/*withSDK=*/false, /*withSimulatorTool=*/false);
  f.shell->replies = {{flutterList, std::nullopt}, {flutterLookup, ""}};  // flutter is not there
  EXPECT_EQ(f.model.flutterFound.get(), std::nullopt) << "not known before a refresh has looked";
  finish(f.model.refresh());
  EXPECT_EQ(f.shell->commands(), (std::vector<std::string>{flutterList, flutterLookup}));
  EXPECT_EQ(f.model.flutterFound.get(), false);
  EXPECT_TRUE(f.model.simulators.get().empty());
  EXPECT_TRUE(f.model.avds.get().empty());
  EXPECT_TRUE(f.model.connected.get().empty());
  EXPECT_FALSE(f.model.isLoading.get());
  EXPECT_EQ(f.model.androidHint(),
            "Install Android Studio and create a virtual device to see Android emulators here.");
  EXPECT_FALSE(f.model.hasSimulatorTool());

  // Without the tools these two must do nothing: launch detaches no process and boot ends by
  // itself. The two recorded calls are those of the refresh above.
  f.model.launch("Pixel_7");
  finish(f.model.boot({"U1", "iPhone", "iOS 17.2", false}));
  EXPECT_TRUE(f.shell->detached.empty());
  EXPECT_EQ(f.shell->calls.size(), 2u);
}

TEST(DevicesModel, ListsChangeOnlyWhenTheirToolsFinishAndOnlyWhenDifferent) {
  ModelFixture f;
  // flutterList is left out on purpose, which holds the first refresh open after the other tools
  // have answered.
  f.shell->replies = {{simulatorList, simctlOutput("U1", "Shutdown")}, {avdList, "Pixel\n"}, {flutterLookup, ""}};
  int simulatorChanges = 0, avdChanges = 0, connectedChanges = 0;
  f.model.simulators.signalChanged().connect([&] { ++simulatorChanges; });
  f.model.avds.signalChanged().connect([&] { ++avdChanges; });
  f.model.connected.signalChanged().connect([&] { ++connectedChanges; });

  auto first = f.model.refresh();
  MainThread::iterateUntil([&] { return simulatorChanges == 1; }, 5000);
  EXPECT_EQ(f.model.avds.get(), (std::vector<std::string>{"Pixel"})) << "the two lists change together";
  EXPECT_TRUE(f.model.isLoading.get()) << "flutter still runs";
  f.shell->answer(flutterList, "");  // flutter printed nothing
  finish(std::move(first));
  EXPECT_TRUE(f.model.connected.get().empty());
  EXPECT_EQ(f.model.simulators.get().size(), 1u);

  // The second refresh gets the same outputs, so no list may signal again. The connected list goes
  // from empty to empty and never signals at all.
  f.shell->replies[flutterList] = "";
  finish(f.model.refresh());
  EXPECT_EQ(simulatorChanges, 1);
  EXPECT_EQ(avdChanges, 1);
  EXPECT_EQ(connectedChanges, 0);
}

TEST(DevicesModel, OverlappingRefreshesLetTheNewestWinAndLoadUntilTheLastEnds) {
  ModelFixture f;
  auto older = f.model.refresh();
  // Both refreshes ask for their commands before the loop turns: calls 0 to 3 belong to the older
  // one, 4 to 7 to the newer.
  auto newer = f.model.refresh();
  ASSERT_EQ(f.shell->commands(),
            (std::vector<std::string>{simulatorList, flutterList, flutterLookup, avdList, simulatorList, flutterList,
                                      flutterLookup, avdList}));

  // The newer refresh ends first and sees the simulator booted.
  f.shell->answer(4, simctlOutput("U1", "Booted"));
  f.shell->answer(5, R"([{"id": "U1", "name": "iPhone 15"}])");
  f.shell->answer(6, "/opt/flutter/bin/flutter\n");
  f.shell->answer(7, "Pixel\n");
  finish(std::move(newer));
  EXPECT_TRUE(f.model.isLoading.get()) << "the older refresh still runs";
  EXPECT_TRUE(f.model.simulators.get().at(0).isBooted);

  // The older one ends later with what was true before the boot; it must not win.
  f.shell->answer(0, simctlOutput("U1", "Shutdown"));
  // Empty answers would clear the lists and turn flutterFound to false if the older refresh were
  // still allowed to write.
  f.shell->answer(1, "[]");
  f.shell->answer(2, "");
  f.shell->answer(3, "");
  finish(std::move(older));
  EXPECT_FALSE(f.model.isLoading.get());
  EXPECT_TRUE(f.model.simulators.get().at(0).isBooted);
  EXPECT_EQ(f.model.avds.get(), (std::vector<std::string>{"Pixel"}));
  EXPECT_EQ(f.model.connected.get(), (std::vector<FlutterDevice>{{"U1", "iPhone 15"}}));
  EXPECT_EQ(f.model.flutterFound.get(), true);
}

TEST(DevicesModel, BootMarksBusyThroughBothCommandsAndDoesNotRefresh) {
  ModelFixture f;
  const SimulatorDevice device{"U1", "iPhone 15", "iOS 17.2", false};
  auto boot = f.model.boot(device);
  EXPECT_EQ(f.model.busy.get(), (std::set<std::string>{"U1"}));
  f.shell->answer(xcrun + " simctl boot U1", std::nullopt);  // the boot fails
  // The second command is asked for only once the posted resumption has run, so the loop must turn
  // before it can be checked.
  MainThread::iterateUntil([&] { return f.shell->calls.size() == 2; }, 5000);
  EXPECT_EQ(f.shell->commands().back(), "/usr/bin/open -a Simulator") << "brought forward all the same";
  EXPECT_EQ(f.model.busy.get(), (std::set<std::string>{"U1"}));

  // A shutdown of the same simulator overlaps: it stays busy until both have ended.
  auto shutdown = f.model.shutdown(device);
  f.shell->answer("/usr/bin/open -a Simulator", "");
  finish(std::move(boot));
  // Boot has ended but shutdown still waits. Removing the id as soon as one of them ends would
  // fail here, so overlapping commands on one device have to be counted in some way.
  EXPECT_EQ(f.model.busy.get(), (std::set<std::string>{"U1"}));
  f.shell->answer(xcrun + " simctl shutdown U1", "");
  finish(std::move(shutdown));
  EXPECT_TRUE(f.model.busy.get().empty());
  EXPECT_EQ(f.shell->calls.size(), 3u) << "no refresh";
  EXPECT_TRUE(f.model.simulators.get().empty());
}

TEST(DevicesModel, LaunchStartsTheEmulatorDetachedAndTheDelayedRefreshFollows) {
  ModelFixture f;
  f.model.launch("Pixel_7_API_34");
  EXPECT_EQ(f.shell->detached, (std::vector<Args>{{emulator, "-avd", "Pixel_7_API_34"}}));
  EXPECT_TRUE(f.shell->calls.empty());

  f.shell->replies = {{simulatorList, ""}, {avdList, "Pixel_7_API_34\n"}, {flutterList, ""}, {flutterLookup, ""}};
  auto later = f.model.refreshAfter(50ms);
  EXPECT_TRUE(f.shell->calls.empty()) << "nothing runs before the delay";
  finish(std::move(later));
  EXPECT_EQ(f.model.avds.get(), (std::vector<std::string>{"Pixel_7_API_34"}));
  // The real delays are checked as constants, while the test itself waits only 50 ms.
  EXPECT_EQ(DevicesModel::bootRefreshDelay, 4s);
  EXPECT_EQ(DevicesModel::launchRefreshDelay, 12s);
}

TEST(DevicesModel, ResultsArrivingAfterTheModelIsGoneAreDropped) {
  auto shell = std::make_shared<FakeDeviceShell>();
  auto model = std::make_unique<DevicesModel>(shell, sdk, xcrun);
  auto refresh = model->refresh();
  auto boot = model->boot({"U1", "iPhone", "iOS 17.2", false});
  // Destroys the model while both tasks are suspended. The shell is shared, so the calls and their
  // handles stay valid.
  model.reset();
  for (std::size_t i = 0; i < shell->calls.size(); ++i) shell->answer(i, "");
  // Five calls were answered: four lists and the boot. The sixth is the boot's second command,
  // which is asked for even though the model is gone.
  MainThread::iterateUntil([&] { return refresh.isDone() && shell->calls.size() == 6; }, 5000);
  shell->answer(5, "");
  finish(std::move(boot));
  EXPECT_TRUE(refresh.isDone());
}

}  // namespace
}  // namespace quor
