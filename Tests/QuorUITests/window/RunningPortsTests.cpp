#include <gtest/gtest.h>

#include "QuorUI/window/RunningPorts.hpp"

namespace quor {
namespace {

ServiceID portService(const std::string& project, ServiceKind kind, const std::string& folder = "/p") {
  return {project, kind, folder};
}

TEST(RunningPorts, OnlyRunningServicesWithAPortGiveAddressesLowestFirst) {
  const std::map<ServiceID, ServiceState> states{
      {portService("web", ServiceKind::backend), ServiceState::running(8080)},
      {portService("web", ServiceKind::frontend), ServiceState::running(3000)},
      {portService("web", ServiceKind::docker), ServiceState::running()},
      {portService("web", ServiceKind::app), ServiceState::starting()},
      {portService("web", ServiceKind::flutter), ServiceState::failed("Exited with code 1")},
      {portService("api", ServiceKind::backend), ServiceState::running(5000)},
  };
  const auto ports = RunningPorts::ports(states, "web");
  EXPECT_EQ(ports, (std::vector<int>{3000, 8080}));
  EXPECT_EQ(RunningPorts::text(ports), "localhost:3000 · localhost:8080");
  EXPECT_EQ(RunningPorts::runState(states, "web"), "Running on localhost:3000 · localhost:8080");
  EXPECT_EQ(RunningPorts::openName(ports.front()), "Open localhost:3000");
  EXPECT_EQ(RunningPorts::openName("shop\nweb", ports.front()), "Open shop web at localhost:3000");
  EXPECT_EQ(RunningPorts::openAddress(ports.front()), "http://localhost:3000");
}

TEST(RunningPorts, WithoutAPortTheCardSaysStartingAndOffersNoOpen) {
  const std::map<ServiceID, ServiceState> states{{portService("web", ServiceKind::backend), ServiceState::running()},
                                                 {portService("web", ServiceKind::frontend), ServiceState::starting()}};
  const auto ports = RunningPorts::ports(states, "web");
  EXPECT_TRUE(ports.empty());
  EXPECT_EQ(RunningPorts::text(ports), "Starting…");
  EXPECT_EQ(RunningPorts::runState(states, "web"), "Starting…");
}

// Stop says where the run stands, never "Starting…" of services that run without a port or
// that have ended; an error they ended with is what a screen reader hears.
TEST(RunningPorts, TheRunControlSaysWhereTheRunStandsAndHowItEnded) {
  const auto web = [](ServiceState state) {
    return std::map<ServiceID, ServiceState>{{portService("web", ServiceKind::backend), std::move(state)},
                                             {portService("api", ServiceKind::backend), ServiceState::starting()}};
  };
  EXPECT_EQ(RunningPorts::runState(web(ServiceState::running()), "web"), "Running");
  EXPECT_EQ(RunningPorts::runState(web(ServiceState::stopped()), "web"), "");
  EXPECT_EQ(RunningPorts::runState(web(ServiceState::failed("Exited with code 1")), "web"), "");
  EXPECT_EQ(RunningPorts::failure(web(ServiceState::failed("Exited with code 1: boom")), "web", "shop"),
            "shop stopped: Exited with code 1: boom");
  EXPECT_EQ(RunningPorts::failure(web(ServiceState::stopped()), "web", "shop"), std::nullopt);
}

// While only the install of its dependencies runs, a project's card and its Stop say that it is
// setting up, never that it runs; once a service announces its address, that is what they say.
TEST(RunningPorts, AProjectWhoseDependenciesInstallSaysItIsSettingUp) {
  std::map<ServiceID, ServiceState> states{{portService("web", ServiceKind::frontend), ServiceState::settingUp()}};
  EXPECT_EQ(RunningPorts::detail(states, "web"), "Setting up…");
  EXPECT_EQ(RunningPorts::runState(states, "web"), "Setting up…");
  states.insert_or_assign(portService("web", ServiceKind::frontend), ServiceState::running(5173));
  EXPECT_EQ(RunningPorts::detail(states, "web"), "localhost:5173");
  EXPECT_EQ(RunningPorts::runState(states, "web"), "Running on localhost:5173");
}

// A part that crashed while its service runs on is what the project's card, heading and Stop
// say, and the running shelf's card where no address runs; the service still runs.
TEST(RunningPorts, AProjectAPartOfWhichCrashedSaysWhatFailed) {
  std::map<ServiceID, ServiceState> states{
      {portService("web", ServiceKind::backend), ServiceState::crashed("[0] Error: The `uri` parameter", 5000)}};
  EXPECT_EQ(RunningPorts::crash(states, "web"), "[0] Error: The `uri` parameter");
  EXPECT_EQ(RunningPorts::detail(states, "web"), "[0] Error: The `uri` parameter");
  EXPECT_EQ(RunningPorts::runState(states, "web"), "Running");
  EXPECT_EQ(RunningPorts::runOrFailure(states, "web", "shop"), "shop crashed: [0] Error: The `uri` parameter");
  EXPECT_EQ(RunningPorts::failure(states, "web", "shop"), std::nullopt);
  states.insert_or_assign(portService("web", ServiceKind::frontend), ServiceState::running(3000));
  EXPECT_EQ(RunningPorts::detail(states, "web"), "localhost:3000");
  EXPECT_EQ(RunningPorts::runOrFailure(states, "web", "shop"), "shop crashed: [0] Error: The `uri` parameter");
  EXPECT_EQ(RunningPorts::crash(states, "api"), std::nullopt);
}

TEST(RunningPorts, APortTwoServicesReportIsShownTwice) {
  const std::map<ServiceID, ServiceState> states{
      {portService("web", ServiceKind::backend, "/p/a"), ServiceState::running(3000)},
      {portService("web", ServiceKind::backend, "/p/b"), ServiceState::running(3000)}};
  EXPECT_EQ(RunningPorts::text(RunningPorts::ports(states, "web")), "localhost:3000 · localhost:3000");
}

}  // namespace
}  // namespace quor
