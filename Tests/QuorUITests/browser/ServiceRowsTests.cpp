// Which services the status list and the log picker show, in which order and under which names.
#include <gtest/gtest.h>

#include "QuorProcess/ServiceLog.hpp"
#include "QuorUI/browser/LogCursor.hpp"
#include "QuorUI/browser/LogSources.hpp"
#include "QuorUI/browser/ServiceStatusRows.hpp"

namespace quor {
namespace {

using States = std::map<ServiceID, ServiceState>;
using Dot = ServiceStatusRow::Dot;

ServiceID rowService(ServiceKind kind, const std::string& folder, const std::string& project = "/p") {
  return {project, kind, project + "/" + folder};
}

std::vector<std::string> rowTitles(const std::vector<ServiceStatusRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.title);
  return out;
}

TEST(ServiceStatusRows, ListsLiveAndFailedServicesOfTheProjectByKindWordThenFolder) {
  const States states{
      {rowService(ServiceKind::frontend, "web"), ServiceState::running(5173)},
      {rowService(ServiceKind::backend, "api"), ServiceState::starting()},
      {rowService(ServiceKind::app, "cli"), ServiceState::failed("Exited with code 2")},
      {rowService(ServiceKind::docker, "infra"), ServiceState::stopped()},
      {rowService(ServiceKind::frontend, "web", "/other"), ServiceState::running()},
  };
  const auto rows = ServiceStatusRows::rows("/p", states);
  EXPECT_EQ(rowTitles(rows), (std::vector<std::string>{"App", "Backend", "Frontend"}));
  EXPECT_EQ(rows[0].stateText, "Exited with code 2");
  EXPECT_EQ(rows[0].dot, Dot::red);
  EXPECT_EQ(rows[1].stateText, "Starting…");
  EXPECT_EQ(rows[1].dot, Dot::yellow);
  EXPECT_EQ(rows[2].stateText, "localhost:5173");
  EXPECT_EQ(rows[2].dot, Dot::pulsingGreen);
  EXPECT_EQ(rows[2].openPort, 5173);
  EXPECT_FALSE(rows[0].openPort);
}

// A service a part of which crashed while it runs on reads as a failure: the error colour, what
// failed, the way to the logs, and no Open of an address that may no longer answer.
TEST(ServiceStatusRows, AServiceAPartOfWhichCrashedReadsAsAFailure) {
  const auto rows = ServiceStatusRows::rows(
      "/p", {{rowService(ServiceKind::backend, "shop"),
              ServiceState::crashed("[1] \x1b[31msh: 1: react-scripts: not found\x1b[39m", 5000)}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].stateText, "[1] sh: 1: react-scripts: not found");
  EXPECT_EQ(rows[0].dot, Dot::red);
  EXPECT_FALSE(rows[0].openPort);
}

// An install runs under the name of the service it sets up: its row says so, with the still
// yellow dot of a service on its way, never the green of one that runs.
TEST(ServiceStatusRows, AServiceWhoseDependenciesInstallIsSettingUp) {
  const auto rows = ServiceStatusRows::rows("/p", {{rowService(ServiceKind::frontend, "web"), ServiceState::settingUp()}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].stateText, "Setting up…");
  EXPECT_EQ(rows[0].dot, Dot::yellow);
  EXPECT_FALSE(rows[0].openPort);
}

TEST(ServiceStatusRows, NothingStartedOrAllStoppedShowsNoRow) {
  EXPECT_TRUE(ServiceStatusRows::rows("/p", {}).empty());
  EXPECT_TRUE(ServiceStatusRows::rows("/p", {{rowService(ServiceKind::app, "a"), ServiceState::stopped()}}).empty());
}

TEST(ServiceStatusRows, TwoServicesOfAKindCarryTheirFolderNamesEvenAfterOneStopped) {
  States states{
      {rowService(ServiceKind::frontend, "web"), ServiceState::running()},
      {rowService(ServiceKind::frontend, "Admin"), ServiceState::running()},
  };
  EXPECT_EQ(rowTitles(ServiceStatusRows::rows("/p", states)),
            (std::vector<std::string>{"Frontend · Admin", "Frontend · web"}));  // capitals first
  states.insert_or_assign(rowService(ServiceKind::frontend, "Admin"), ServiceState::stopped());
  EXPECT_EQ(rowTitles(ServiceStatusRows::rows("/p", states)), (std::vector<std::string>{"Frontend · web"}));
}

TEST(ServiceStatusRows, StateTexts) {
  EXPECT_EQ(ServiceStatusRows::label(ServiceState::running()), "Running");
  EXPECT_EQ(ServiceStatusRows::label(ServiceState::running(8000)), "localhost:8000");
  EXPECT_EQ(ServiceStatusRows::label(ServiceState::failed("Folder not found: /x")), "Folder not found: /x");
  // A quoted line loses its terminal sequences (a window title, colours) as it does in the log.
  const auto printed = ServiceState::failed("Exited with code 1: \x1b]0;T\x07\x1b[31mError: boom\x1b[39m");
  EXPECT_EQ(ServiceStatusRows::label(printed), "Exited with code 1: Error: boom");
  EXPECT_EQ(ServiceStatusRows::label(ServiceState::stopped()), "Stopped");
  EXPECT_EQ(ServiceStatusRows::address(3000), "http://localhost:3000");
}

TEST(LogSources, OffersTheProjectsLoggedServicesInServiceOrderAndKeepsAValidChoice) {
  std::map<ServiceID, int> logs{
      {rowService(ServiceKind::docker, "db"), 0},
      {rowService(ServiceKind::docker, "cache"), 0},
      {rowService(ServiceKind::backend, "api"), 0},
      {rowService(ServiceKind::app, "x", "/other"), 0},
  };
  const LogSources sources = LogSources::of("/p", logs);
  ASSERT_EQ(sources.ids().size(), 3u);
  EXPECT_EQ(sources.label(sources.ids()[0]), "Backend");
  EXPECT_EQ(sources.label(sources.ids()[1]), "Docker · cache");
  EXPECT_EQ(sources.label(sources.ids()[2]), "Docker · db");
  EXPECT_EQ(sources.current(std::nullopt), sources.ids()[0]);
  EXPECT_EQ(sources.current(sources.ids()[2]), sources.ids()[2]);
  EXPECT_EQ(sources.current(rowService(ServiceKind::app, "gone")), sources.ids()[0]);
  EXPECT_FALSE(LogSources::of("/none", logs).current(std::nullopt));
}

std::vector<std::string> numbered(int from, int count) {
  std::vector<std::string> lines;
  for (int i = from; i < from + count; ++i) lines.push_back(std::to_string(i));
  return lines;
}

TEST(LogCursor, AppendsOnlyNewLinesAlsoOnceTheLogIsFullAndStartsOverOnARestartOrAnotherService) {
  const ServiceID id = rowService(ServiceKind::app, "a");
  ServiceLog log;
  LogCursor cursor;
  log.append(numbered(0, 3));
  EXPECT_EQ(cursor.next(id, log), (LogCursor::Step{true, 0}));
  cursor.advance(id, log);

  log.append(numbered(3, 2));
  EXPECT_EQ(cursor.next(id, log), (LogCursor::Step{false, 3}));
  cursor.advance(id, log);

  log.append(numbered(5, static_cast<int>(ServiceLog::maxLines)));  // full: the size stays
  log.append(numbered(10000, 7));
  cursor.advance(id, log);
  log.append(numbered(20000, 4));
  EXPECT_EQ(cursor.next(id, log), (LogCursor::Step{false, ServiceLog::maxLines - 4}));

  EXPECT_TRUE(cursor.next(rowService(ServiceKind::app, "b"), log).restart);
  cursor.advance(id, log);
  log.clear();
  log.append(numbered(0, 9000));  // restarted and already longer than before
  EXPECT_TRUE(cursor.next(id, log).restart);
}

TEST(LogCursor, AViewThatShowsAFloodInPartsGoesOnWhereItStoppedOrFromTheOldestLineLeft) {
  const ServiceID id = rowService(ServiceKind::app, "a");
  ServiceLog log;
  LogCursor cursor;
  log.append(numbered(0, 1000));
  cursor.advance(id, log, 250);  // the first 250 lines shown
  EXPECT_EQ(cursor.next(id, log), (LogCursor::Step{false, 250}));
  cursor.advance(id, log, 500);
  log.append(numbered(1000, 100));
  EXPECT_EQ(cursor.next(id, log), (LogCursor::Step{false, 500}));

  // The log drops lines the view has not shown yet: it goes on from the oldest line left.
  log.append(numbered(1100, static_cast<int>(ServiceLog::maxLines)));
  EXPECT_EQ(cursor.next(id, log), (LogCursor::Step{false, 0}));
  cursor.advance(id, log, 10);
  EXPECT_EQ(cursor.next(id, log), (LogCursor::Step{false, 10}));
}

}  // namespace
}  // namespace quor
