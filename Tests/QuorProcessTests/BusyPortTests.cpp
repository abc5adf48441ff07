// A dev server whose usual port is taken says so, names that port, and moves on to another:
// the service's port is the one it moved to, never the busy one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessTestSupport.hpp"

namespace quor {
namespace {

using test::eventually;

class BusyPortTest : public test::ServiceFixture {
 protected:
  // Every port the service was ever shown running on, in order.
  std::vector<int> portsShown(const ServiceID& id) const {
    std::vector<int> ports;
    for (const auto& state : history(id))
      if (state.port()) ports.push_back(*state.port());
    return ports;
  }
};

struct Banner {
  std::string server;
  std::string busyLine;
  std::string addressLine;
  int port;
};

const std::vector<Banner> banners{
    {"vite", "Port 5173 is in use, trying another one...", "  \xE2\x9E\x9C  Local:   http://localhost:5174/", 5174},
    {"next", " \xE2\x9A\xA0 Port 3000 is in use, trying 3001 instead.", "   - Local:        http://localhost:3001", 3001},
    {"cra", "\x1b[31mSomething is already running on port 3000.\x1b[39m", "  Local:            http://localhost:3001",
     3001},
    {"flask",
     "Port 5000 is in use by another program. Either identify and stop that program, or start the server with a "
     "different port.",
     " * Running on http://127.0.0.1:5001", 5001},
    {"puma", "Address already in use - bind(2) for \"0.0.0.0\" port 3000 (Errno::EADDRINUSE)",
     "* Listening on http://0.0.0.0:3001", 3001},
};

std::string printLines(const std::vector<std::string>& lines) {
  std::string command = "printf '%s\\n'";
  for (const auto& line : lines) command += " " + CommandBuilder::quote(line);
  return command;
}

TEST_F(BusyPortTest, TheAddressAfterABusyPortGivesTheRealPort) {
  std::vector<ServiceID> ids;
  for (const auto& banner : banners) ids.push_back(start(printLines({banner.busyLine, banner.addressLine}), banner.server));
  ASSERT_TRUE(eventually([&] { return manager.runningCount() == 0; }));
  for (std::size_t i = 0; i < banners.size(); ++i) {
    EXPECT_EQ(portsShown(ids[i]), std::vector<int>{banners[i].port}) << banners[i].server;
    EXPECT_EQ(state(ids[i]), ServiceState::stopped()) << banners[i].server;
  }
}

TEST_F(BusyPortTest, ABusyPortAloneGivesNoPortAndTheFailure) {
  std::vector<ServiceID> ids;
  for (const auto& banner : banners) ids.push_back(start(printLines({banner.busyLine}) + "; exit 1", banner.server));
  ASSERT_TRUE(eventually([&] { return manager.runningCount() == 0; }));
  for (std::size_t i = 0; i < banners.size(); ++i) {
    EXPECT_EQ(history(ids[i]), (std::vector<ServiceState>{ServiceState::starting(), ServiceState::running(),
                                                          ServiceState::failed("Exited with code 1: " +
                                                                               banners[i].busyLine)}))
        << banners[i].server;
  }
}

}  // namespace
}  // namespace quor
