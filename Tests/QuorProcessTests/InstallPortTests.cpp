// Installers print the addresses of registries and mirrors: an install step never takes one of
// them for the port it serves, while a service started the usual way still does.
#include <gtest/gtest.h>

#include <fstream>

#include "ProcessTestSupport.hpp"

namespace quor {
namespace {

using test::eventually;

class InstallPortTest : public test::ServiceFixture {
 protected:
  static void finish(const std::filesystem::path& folder) { std::ofstream(folder / "done").put('\n'); }
};

constexpr const char* installerOutput =
    "printf 'fetching http://localhost:4873/left-pad\\n'; while [ ! -f done ]; do sleep 0.02; done";

TEST_F(InstallPortTest, AnInstallStepRunsWithoutAPortAndAServiceStillFindsOne) {
  const auto folder = root.makeFolder("web");
  const ServiceTarget install{ServiceKind::frontend, folder, std::nullopt,
                              "cd " + CommandBuilder::quote(folder.string()) + " && " + installerOutput, 3000};
  manager.startInstall(install, "project");
  const ServiceID id = ProcessManager::id(install, "project");
  ASSERT_TRUE(eventually([&] { return manager.logs().at(id).size() == 1; }));
  EXPECT_EQ(state(id), ServiceState::settingUp());

  finish(folder);
  ASSERT_TRUE(eventually([&] { return !manager.isActive(id); }));
  const ServiceID service = start(installerOutput, "api");
  ASSERT_TRUE(eventually([&] { return state(service).port().has_value(); }));
  EXPECT_EQ(state(service).port(), 4873);
  finish(root.path() / "api");
}

}  // namespace
}  // namespace quor
