#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FolderFixture.hpp"
#include "HostileFixture.hpp"

namespace quor {
namespace {

namespace hostile = test::hostile;

// The scan as the application runs it, from outside: a fault here is an abort or memory that
// runs away, not a wrong value.
std::string scanOutside(const std::filesystem::path& root) {
  return hostile::limitedRun(hostile::quoted(QUOR_PROBE_PATH) + " scan " + hostile::quoted(root.string()));
}

// Names of the nodes with at least one service target, at any depth.
void collectProjects(const nlohmann::json& nodes, std::vector<std::string>& names) {
  for (const auto& node : nodes) {
    if (node["project"].is_object() && !node["project"]["targets"].empty()) names.push_back(node["name"]);
    collectProjects(node["children"], names);
  }
}

TEST(HostileManifests, ManifestsThatNeverEndOrBlockCountAsAbsentAndTheGoodProjectsAreStillFound) {
  test::TempDir dir;
  test::makeTree(dir, {{"root/good/package.json", test::nextDev}, {"root/zz-good/package.json", test::expressStart}});
  hostile::sparseFile(dir, "root/sparse/package.json");
  hostile::link(dir, "root/pagemap/package.json", "/proc/self/pagemap");
  hostile::fifo(dir, "root/pipe/package.json");
  hostile::link(dir, "root/zero/package.json", "/dev/zero");
  hostile::link(dir, "root/zero-pubspec/pubspec.yaml", "/dev/zero");

  const auto output = scanOutside(dir / "root");
  ASSERT_TRUE(output.ends_with("exit 0\n")) << output.substr(output.size() > 400 ? output.size() - 400 : 0);
  const auto printed = nlohmann::json::parse(output.substr(0, output.rfind("exit ")));
  std::vector<std::string> projects;
  collectProjects(printed["nodes"], projects);
  EXPECT_EQ(projects, (std::vector<std::string>{"good", "zz-good"}));
}

}  // namespace
}  // namespace quor
