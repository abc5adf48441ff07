/*
 * Checks which port openPort picks for one project out of a map of service states that may cover
 * several projects. Each table row holds such a map and the port expected for "shop". The rows
 * differ in kind, state, port and project, so that each rule decides at least one result.
 */
#include <gtest/gtest.h>

#include "QuorCore/projects/OpenPort.hpp"

namespace quor {
namespace {

// The map is keyed by project, kind and folder together, so two frontends of one project need
// different folders. An empty opened means there is nothing to open.
struct OpenPortCase {
  const char* what;
  std::map<ServiceID, ServiceState> states;
  std::optional<int> opened;
};

ServiceID serviceOf(const std::string& project, ServiceKind kind, const std::string& folder) {
  return {project, kind, folder};
}

// A project's one Open opens the page a person means to see: its frontend's, whatever port its
// API took; without a frontend running with a port, the lowest port; only running services and
// only the project's own count.
TEST(OpenPort, OpensTheFrontendsAddressElseTheLowestPort) {
  // With two frontends the API's 3000 is the lowest port of all, yet 5173 wins, since the lowest
  // is sought among the frontends first. While the frontend is still starting, every running kind
  // competes and docker's 5432 beats 8000. In the blog row 4000 is lower than 8000 and belongs to
  // a frontend, but to another project's.
  const std::vector<OpenPortCase> cases{
      {"Express on 3000 beside Vite on 5173",
       {{serviceOf("shop", ServiceKind::backend, "/shop/api"), ServiceState::running(3000)},
        {serviceOf("shop", ServiceKind::frontend, "/shop/web"), ServiceState::running(5173)}},
       5173},
      {"two frontends: the lower",
       {{serviceOf("shop", ServiceKind::frontend, "/shop/admin"), ServiceState::running(5174)},
        {serviceOf("shop", ServiceKind::frontend, "/shop/web"), ServiceState::running(5173)},
        {serviceOf("shop", ServiceKind::backend, "/shop/api"), ServiceState::running(3000)}},
       5173},
      {"a frontend still starting: the lowest port",
       {{serviceOf("shop", ServiceKind::frontend, "/shop/web"), ServiceState::starting()},
        {serviceOf("shop", ServiceKind::backend, "/shop/api"), ServiceState::running(8000)},
        {serviceOf("shop", ServiceKind::docker, "/shop"), ServiceState::running(5432)}},
       5432},
      {"a frontend running without a port: the lowest port",
       {{serviceOf("shop", ServiceKind::frontend, "/shop/web"), ServiceState::running()},
        {serviceOf("shop", ServiceKind::backend, "/shop/api"), ServiceState::running(8000)}},
       8000},
      {"another project's frontend",
       {{serviceOf("blog", ServiceKind::frontend, "/blog"), ServiceState::running(4000)},
        {serviceOf("shop", ServiceKind::backend, "/shop/api"), ServiceState::running(8000)},
        {serviceOf("shop", ServiceKind::app, "/shop"), ServiceState::running(9000)}},
       8000},
      {"a failed frontend",
       {{serviceOf("shop", ServiceKind::frontend, "/shop/web"), ServiceState::failed("Exited with code 1")},
        {serviceOf("shop", ServiceKind::backend, "/shop/api"), ServiceState::running(8000)}},
       8000},
      {"nothing with a port",
       {{serviceOf("shop", ServiceKind::backend, "/shop/api"), ServiceState::running()}},
       std::nullopt},
  };
  // EXPECT and not ASSERT, so one wrong row doesn't hide the rows after it; what names the row
  // that failed.
  for (const auto& each : cases) EXPECT_EQ(openPort(each.states, "shop"), each.opened) << each.what;
}

}  // namespace
}  // namespace quor
