/*
 * Checks the plain data types of the project model, their JSON form, and the greeting text. Small
 * builders make targets, projects and tree nodes from a path, so that a test states only what it
 * is about. The JSON tests dump and parse again before comparing, and so check the text that would
 * be stored and not just the object in memory.
 */
#include <gtest/gtest.h>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/settings/Greeter.hpp"

namespace quor {
namespace {

using Json = nlohmann::json;

// The folder is put between single quotes as it stands, so it must not contain one itself.
ServiceTarget target(ServiceKind kind, const char* folder = "/p/app") {
  return ServiceTarget{kind, folder, "vite", std::string("cd '") + folder + "' && npm run dev", std::nullopt};
}

// The id doubles as the root path, and the name is its last part: "/p/my app" gives "my app".
Project project(const char* id, std::vector<ServiceTarget> targets = {}) {
  const std::filesystem::path root = id;
  return Project{id, root.filename().string(), root, std::move(targets)};
}

// The node repeats its project's id, name and root, so the two always agree.
ProjectNode app(const char* id, std::vector<ProjectNode> children = {}) {
  const auto p = project(id);
  return ProjectNode{p.id, p.name, p.root, ProjectNode::Kind::app, p, std::move(children)};
}

// A collection has no project of its own, so apps() can only gather what lies below it.
ProjectNode collection(const char* id, std::vector<ProjectNode> children) {
  const std::filesystem::path url = id;
  return ProjectNode{id, url.filename().string(), url, ProjectNode::Kind::collection, std::nullopt, std::move(children)};
}

std::vector<std::string> ids(const std::vector<Project>& projects) {
  std::vector<std::string> result;
  for (const auto& p : projects) result.push_back(p.id);
  return result;
}

// Stored files use these words, so a renamed value would make existing entries unreadable. The
// order of allCases is checked as well, and the size is compared first because the loop indexes
// both lists.
TEST(ServiceKind, RawValuesAreThePersistedLowerCaseNames) {
  const std::vector<std::pair<ServiceKind, std::string_view>> expected{
      {ServiceKind::frontend, "frontend"}, {ServiceKind::backend, "backend"}, {ServiceKind::flutter, "flutter"},
      {ServiceKind::docker, "docker"},     {ServiceKind::app, "app"},
  };
  const auto cases = allCases<ServiceKind>();
  ASSERT_EQ(cases.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(cases[i], expected[i].first);
    EXPECT_EQ(rawValue(expected[i].first), expected[i].second);
    EXPECT_EQ(fromRaw<ServiceKind>(expected[i].second), expected[i].first);
  }
  // Matching is exact: other case, a space in front or an empty text gives no kind.
  for (const char* other : {"Frontend", "FRONTEND", " frontend", "web", ""})
    EXPECT_EQ(fromRaw<ServiceKind>(other), std::nullopt) << other;
  EXPECT_EQ(displayWord(ServiceKind::backend), "Backend");
}

TEST(Project, IsFullStackNeedsAFrontendAndABackend) {
  using K = ServiceKind;
  // Two frontends don't make up for a missing backend, while repeats and further kinds beside a
  // complete pair do no harm.
  const std::vector<std::pair<std::vector<K>, bool>> cases{
      {{}, false},
      {{K::frontend, K::frontend}, false},
      {{K::backend}, false},
      {{K::backend, K::frontend, K::docker}, true},
      {{K::frontend, K::backend, K::backend}, true},
      {{K::app, K::flutter, K::docker}, false},
  };
  for (const auto& [kinds, fullStack] : cases) {
    std::vector<ServiceTarget> targets;
    for (const auto kind : kinds) targets.push_back(target(kind));
    EXPECT_EQ(project("/p/app", targets).isFullStack(), fullStack) << kinds.size() << " targets";
  }
}

TEST(ProjectNode, AppsFlattenTheTreeDepthFirstParentsFirst) {
  // team comes first in the tree, so its apps a and b are listed before c, although c lies one
  // level higher. Neither collection appears in the result.
  const auto tree = collection("/root/work", {collection("/root/work/team", {app("/root/work/team/a"),
                                                                            app("/root/work/team/b")}),
                                              app("/root/work/c")});
  EXPECT_EQ(ids(tree.apps()), (std::vector<std::string>{"/root/work/team/a", "/root/work/team/b", "/root/work/c"}));

  // An app may contain apps: the outer one is listed and then its children.
  const auto nested = app("/root/mono", {app("/root/mono/packages/site")});
  EXPECT_EQ(ids(nested.apps()), (std::vector<std::string>{"/root/mono", "/root/mono/packages/site"}));
}

TEST(Greeter, PartOfTheDayFollowsTheHour) {
  // The times sit on both sides of each change: morning starts at 5:00, afternoon at 12:00,
  // evening at 18:00 and night at 22:00. Night runs past midnight, so 0:00 and 4:59 belong to it
  // too.
  const std::vector<std::tuple<int, int, const char*>> cases{
      {4, 59, "Good night, Ada"},     {5, 0, "Good morning, Ada"},    {11, 59, "Good morning, Ada"},
      {12, 0, "Good afternoon, Ada"}, {17, 59, "Good afternoon, Ada"}, {18, 0, "Good evening, Ada"},
      {21, 59, "Good evening, Ada"},  {22, 0, "Good night, Ada"},     {0, 0, "Good night, Ada"},
  };
  for (const auto& [hour, minute, greeting] : cases) {
    const auto date = Glib::DateTime::create_local(2024, 3, 9, hour, minute, 0);
    EXPECT_EQ(Greeter::greeting(date, "Ada"), greeting) << hour << ":" << minute;
  }
}

// A greeting with no name ends at the part of the day: never at a comma with nothing after it.
TEST(Greeter, ABlankNameIsNoName) {
  const auto morning = Glib::DateTime::create_local(2024, 3, 9, 9, 0, 0);
  // The bytes C2 A0 are a no-break space in UTF-8, so blank means any Unicode space here and not
  // just the ASCII ones.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "Good morning"}, {"   ", "Good morning"}, {" \t\n", "Good morning"}, {"\xC2\xA0", "Good morning"},
      {"Ada", "Good morning, Ada"},
  };
  for (const auto& [name, greeting] : cases) EXPECT_EQ(Greeter::greeting(morning, name), greeting) << name;
}

TEST(ServiceTarget, JSONLeavesOutAbsentFrameworkAndPort) {
  const ServiceTarget bare{ServiceKind::docker, "/p/my app", std::nullopt, "cd '/p/my app' && docker compose up",
                           std::nullopt};
  const auto json = toJSON(bare);
  // The directory is written as a file URL with a slash at its end and the space as %20. Absent
  // fields are left out and not written as null, although null is accepted when reading, as
  // checked further down.
  EXPECT_EQ(Json::parse(json.dump()),
            (Json{{"kind", "docker"}, {"directory", "file:///p/my%20app/"}, {"command", bare.command}}));
  EXPECT_EQ(serviceTargetFromJSON(Json::parse(json.dump())), bare);

  ServiceTarget full = target(ServiceKind::frontend);
  full.port = 5173;
  const auto fullJSON = Json::parse(toJSON(full).dump());
  EXPECT_EQ(fullJSON["framework"], "vite");
  EXPECT_EQ(fullJSON["port"], 5173);
  EXPECT_EQ(serviceTargetFromJSON(fullJSON), full);

  Json nulls = Json::parse(json.dump());
  nulls["framework"] = nullptr;
  nulls["port"] = nullptr;
  EXPECT_EQ(serviceTargetFromJSON(nulls), bare);
  // An unknown kind throws and doesn't fall back to some default.
  nulls["kind"] = "web";
  EXPECT_ANY_THROW(serviceTargetFromJSON(nulls));

  // 4294972469 is 2^32 + 5173: cut down to 32 bits it would pass as 5173, so the range must be
  // checked before narrowing.
  for (const Json& port : {Json(5173.5), Json(0), Json(70000), Json(4294972469LL), Json("5173"), Json(true)}) {
    Json bad = fullJSON;
    bad["port"] = port;
    EXPECT_ANY_THROW(serviceTargetFromJSON(bad)) << port;
  }
  // A whole number written as a float is still a port; only a real fraction such as 5173.5 is
  // refused.
  Json wholeFloat = fullJSON;
  wholeFloat["port"] = 5173.0;
  EXPECT_EQ(serviceTargetFromJSON(wholeFloat), full);

  // One target without the optional fields and one with them, so both forms survive inside a
  // project.
  const Project withTargets = project("/p/my app", {bare, full});
  EXPECT_EQ(projectFromJSON(Json::parse(toJSON(withTargets).dump())), withTargets);
}

}  // namespace
}  // namespace quor
