/*
 * Checks the planner as two pure steps: events compares two snapshots of service states and tells
 * what happened, and request turns one event into a notification or into nothing. Both are driven
 * by tables of cases, with small helpers that build states and expected events for a single known
 * project. Nothing is posted, so whether the app is in front is simply passed in as a flag. The
 * exact titles, bodies and links are compared in the last test, while the switch tests only ask
 * whether a request exists.
 */
#include <gtest/gtest.h>

#include "QuorCore/notifications/NotificationPlanner.hpp"

namespace quor {
namespace {

namespace NP = NotificationPlanner;
using Event = NotificationEvent;

const Project web{"/p/web", "web", "/p/web", {}};
const ServiceID front{"/p/web", ServiceKind::frontend, "/p/web/client"};
const ServiceID back{"/p/web", ServiceKind::backend, "/p/web/server"};
// Belongs to a project that is not in the list given to events, so no change of its state may
// produce an event.
const ServiceID orphan{"/p/gone", ServiceKind::frontend, "/p/gone"};

ServiceState starting() { return ServiceState::starting(); }
// Without an argument the service runs but its port is not known yet, which is not enough to call
// it ready.
ServiceState running(std::optional<int> port = std::nullopt) { return ServiceState::running(port); }
ServiceState stopped() { return ServiceState::stopped(); }
ServiceState failed(std::string reason) { return ServiceState::failed(std::move(reason)); }

Event ready(ServiceKind kind, int port) { return {Event::ServiceReady{"web", "/p/web", kind, port}}; }
Event crashed(ServiceKind kind, std::string reason) { return {Event::ServiceCrashed{"web", "/p/web", kind, std::move(reason)}}; }
// A failure out of settingUp gives this event instead of a crash, because the service itself never
// started.
Event setupFailed(ServiceKind kind, std::string reason) {
  return {Event::SetupFailed{"web", "/p/web", kind, std::move(reason)}};
}

TEST(NotificationPlanner, EventsFollowTheStateChanges) {
  struct Case {
    std::string name;
    // Snapshots before and after, keyed by service. A service missing from `previous` is seen for
    // the first time; one missing from `current` has vanished and gives no event.
    NP::ServiceStates previous, current;
    std::vector<Event> events;
  };
  // Ready depends on a port becoming known, not on the running state alone: running() to
  // running(5173) is an event, while 5173 to 5174 is none, since the service was ready already. A
  // failure counts only when the service was starting, running, setting up or had a crashed part
  // before; after a stop, after another failure or at first sight it stays silent.
  const std::vector<Case> cases{
      {"first sight of a running service with a port", {}, {{front, running(5173)}}, {ready(ServiceKind::frontend, 5173)}},
      {"starting to running on a port", {{front, starting()}}, {{front, running(3000)}}, {ready(ServiceKind::frontend, 3000)}},
      {"stopped or failed to running on a port",
       {{front, stopped()}, {back, failed("x")}},
       {{front, running(1)}, {back, running(2)}},
       {ready(ServiceKind::frontend, 1), ready(ServiceKind::backend, 2)}},
      {"a port found later", {{front, running()}}, {{front, running(5173)}}, {ready(ServiceKind::frontend, 5173)}},
      {"running without a port", {{front, starting()}}, {{front, running()}}, {}},
      {"a port that changes", {{front, running(5173)}}, {{front, running(5174)}}, {}},
      {"failed while running",
       {{front, running(5173)}},
       {{front, failed("Exited with code 1: boom")}},
       {crashed(ServiceKind::frontend, "Exited with code 1: boom")}},
      {"failed while starting", {{back, starting()}}, {{back, failed("Could not start: x")}}, {crashed(ServiceKind::backend, "Could not start: x")}},
      // Only the install ran: the setup failed, the service never started.
      {"failed while setting up",
       {{front, ServiceState::settingUp()}},
       {{front, failed("Exited with code 127: bash: line 1: pnpm: command not found")}},
       {setupFailed(ServiceKind::frontend, "Exited with code 127: bash: line 1: pnpm: command not found")}},
      {"failed after a stop, again, or unseen",
       {{front, stopped()}, {back, failed("a")}},
       {{front, failed("b")}, {back, failed("c")}, {orphan, failed("d")}},
       {}},
      // A part that crashed while the service runs on is a crash; the service failing after it
      // is one more; another part crashing beside it is not told twice; running again is ready.
      {"a part crashed while running",
       {{back, running(5000)}},
       {{back, ServiceState::crashed("[1] sh: 1: react-scripts: not found", 5000)}},
       {crashed(ServiceKind::backend, "[1] sh: 1: react-scripts: not found")}},
      {"failed after a part crashed",
       {{back, ServiceState::crashed("a", 5000)}},
       {{back, failed("Exited with code 1: b")}},
       {crashed(ServiceKind::backend, "Exited with code 1: b")}},
      {"another part crashed", {{back, ServiceState::crashed("a")}}, {{back, ServiceState::crashed("b")}}, {}},
      {"running again after a crash",
       {{back, ServiceState::crashed("a", 5000)}},
       {{back, running(5000)}},
       {ready(ServiceKind::backend, 5000)}},
      {"a user's stop", {{front, running(80)}}, {{front, stopped()}}, {}},
      {"services of unknown projects and vanished ones", {{front, running(1)}}, {{orphan, running(8080)}}, {}},
  };
  // Only `web` is passed as a known project. The case name is printed on failure, as all rows
  // share this one expectation.
  for (const auto& c : cases) EXPECT_EQ(NP::events(c.previous, c.current, {web}), c.events) << c.name;
}

TEST(NotificationPlanner, OneReadyEventAcrossStartingRunningAndPort) {
  NP::ServiceStates seen;
  std::vector<Event> all;
  // Feeds each state in as the next snapshot. Starting and running without a port give nothing,
  // the first running(5173) gives the event, and its repeat gives nothing.
  for (const auto& state : {starting(), running(), running(5173), running(5173)}) {
    NP::ServiceStates now{{front, state}};
    for (auto& event : NP::events(seen, now, {web})) all.push_back(event);
    // The comparison is only ever with the snapshot just before, so `seen` must move on after each
    // step or the repeated state would be announced again.
    seen = now;
  }
  EXPECT_EQ(all, (std::vector<Event>{ready(ServiceKind::frontend, 5173)}));
}

// The values are positional, so they follow the field order of NotificationPrefs. The single false
// is onlyInBackground; were it true, the "all on" case with the app in front would post nothing.
NotificationPrefs allOn() { return {true, true, true, true, false, true}; }

TEST(NotificationPlanner, RequestsHonourTheSwitches) {
  struct Case {
    std::string name;
    NotificationPrefs prefs;
    bool appIsActive;
    bool posted;
  };
  // Starts from a fresh copy each time, so a row changes only the switches it names and the rows
  // cannot affect each other.
  auto with = [](auto change) {
    auto prefs = allOn();
    change(prefs);
    return prefs;
  };
  // Every row uses the same ready event. The master switch and the event's own switch must both be
  // on, and the app being in front matters only when onlyInBackground is set.
  const std::vector<Case> cases{
      {"all on", allOn(), true, true},
      {"master switch off", with([](auto& p) { p.enabled = false; }), false, false},
      {"only in background, app in front", with([](auto& p) { p.onlyInBackground = true; }), true, false},
      {"only in background, app behind", with([](auto& p) { p.onlyInBackground = true; }), false, true},
      {"another event's switch off", with([](auto& p) { p.crash = p.added = p.agents = false; }), true, true},
      {"its own switch off", with([](auto& p) { p.ready = false; }), false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NP::request(ready(ServiceKind::frontend, 3000), c.prefs, c.appIsActive).has_value(), c.posted) << c.name;

  // Pairs each remaining kind of event with the switch that governs it, as a pointer to member so
  // one loop can flip any of them. A failed setup shares the crash switch.
  const std::vector<std::pair<Event, bool NotificationPrefs::*>> ownSwitch{
      {crashed(ServiceKind::app, "x"), &NotificationPrefs::crash},
      {setupFailed(ServiceKind::app, "x"), &NotificationPrefs::crash},
      {{Event::ProjectAdded{"shop", "/p/shop", false}}, &NotificationPrefs::added},
      {{Event::AgentFinished{"web", "/p/web", "Claude Code", true, ""}}, &NotificationPrefs::agents}};
  for (const auto& [event, field] : ownSwitch) {
    auto prefs = allOn();
    // The request must exist before the switch is turned off; otherwise its absence afterwards
    // would prove nothing about that switch.
    EXPECT_TRUE(NP::request(event, prefs, false));
    prefs.*field = false;
    EXPECT_FALSE(NP::request(event, prefs, false));
  }
  EXPECT_TRUE(NotificationPrefs{}.agents) << "agents is the one switch on by default";
}

TEST(NotificationPlanner, RequestTexts) {
  using R = NotificationRequest;
  // Tests the cut at 180 characters: 170 letters and ten "é" fit exactly, and "TAIL" must go. In
  // UTF-8 each "é" takes two bytes, so the kept text is 190 bytes long, and a cut at 180 bytes
  // would lose five of them.
  const std::string longSummary = std::string(170, 'a') + "éééééééééé" + "TAIL";
  struct Case {
    Event event;
    R request;
  };
  // Only a ready service carries a link, built from its port. An empty agent summary is replaced
  // by a sentence that depends on success, but one made of spaces is not empty and is passed on as
  // it is.
  const std::vector<Case> cases{
      {ready(ServiceKind::frontend, 3000),
       R{"web is ready", "Frontend is running on localhost:3000.", "/p/web", "http://localhost:3000"}},
      {ready(ServiceKind::docker, 65535),
       R{"web is ready", "Docker is running on localhost:65535.", "/p/web", "http://localhost:65535"}},
      {crashed(ServiceKind::backend, "Exited with code 2: port in use"),
       R{"web stopped unexpectedly", "Backend: Exited with code 2: port in use", "/p/web", std::nullopt}},
      {setupFailed(ServiceKind::frontend, "Exited with code 127: bash: line 1: pnpm: command not found"),
       R{"web couldn't be set up", "Frontend: Exited with code 127: bash: line 1: pnpm: command not found", "/p/web",
         std::nullopt}},
      {{Event::ProjectAdded{"shop", "/home/me/Tolvane/shop", true}},
       R{"shop was cloned", "It's in your projects folder, ready to open.", "/home/me/Tolvane/shop", std::nullopt}},
      {{Event::ProjectAdded{"shop", "/home/me/Tolvane/shop", false}},
       R{"shop was created", "It's in your projects folder, ready to open.", "/home/me/Tolvane/shop", std::nullopt}},
      {{Event::AgentFinished{"web", "/p/web", "Codex", true, ""}},
       R{"Codex finished in web", "The task is done.", "/p/web", std::nullopt}},
      {{Event::AgentFinished{"web", "/p/web", "Codex", false, ""}},
       R{"Codex couldn't finish in web", "It stopped before finishing.", "/p/web", std::nullopt}},
      {{Event::AgentFinished{"web", "/p/web", "Gemini CLI", true, "   "}},
       R{"Gemini CLI finished in web", "   ", "/p/web", std::nullopt}},
      {{Event::AgentFinished{"web", "/p/web", "Claude Code", false, longSummary}},
       R{"Claude Code couldn't finish in web", std::string(170, 'a') + "éééééééééé", "/p/web", std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(NP::request(c.event, allOn(), false), c.request) << c.request.title;
}

}  // namespace
}  // namespace quor
