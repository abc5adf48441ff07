#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FolderFixture.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"
#include "QuorCore/projects/WorkspaceScript.hpp"

namespace quor {
namespace {

using test::FolderFiles;
using test::makeTree;
using test::TempDir;

// What a script reaches in one line: "every", the packages it names, "+own" for work of its own.
std::string reach(const WorkspaceScript& script) {
  std::string text = script.everyPackage ? "every" : "";
  for (const auto& package : script.packages) text += (text.empty() ? "" : " ") + package;
  if (script.ownWork) text += (text.empty() ? "" : " ") + std::string("+own");
  return text;
}

// A workspace root's "dev" read as the tools it names run it, through the root scripts it
// runs in turn.
TEST(WorkspaceScript, ReadsWhichPackagesARootsScriptRuns) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"dev":"concurrently npm:dev-*","dev-client":"npm run dev -w client","dev-backend":"npm run dev --workspace=backend"})",
       "backend client"},
      {R"({"dev":"concurrently -k -n web,api \"npm run dev --prefix client\" \"cd backend && npm start\""})", "client backend"},
      {R"({"dev":"concurrently \"npm:dev:*(!lint)\"","dev:web":"yarn workspace web dev","dev:lint":"eslint ."})", "web"},
      {R"({"dev":"pnpm -r --parallel dev"})", "every"},
      {R"({"dev":"pnpm --filter ./apps/web --filter=@shop/api dev"})", "./apps/web @shop/api"},
      {R"({"dev":"npm run dev --workspaces --if-present"})", "every"},
      {R"({"dev":"npm run dev -ws"})", "every"},
      {R"({"dev":"yarn workspaces foreach -pi run dev"})", "every"},
      {R"({"dev":"turbo run dev"})", "every"},
      {R"({"dev":"turbo dev --filter=web"})", "web"},
      {R"({"dev":"nx run-many --target=serve --projects=web,api"})", "web api"},
      {R"({"dev":"nx run-many -t serve"})", "every"},
      {R"({"dev":"lerna run dev --parallel"})", "every"},
      {R"({"dev":"cross-env NODE_ENV=development npx turbo dev"})", "every"},
      {R"({"dev":"npm run start:all","start:all":"run-p dev:*","dev:web":"cd web && vite","dev:api":"cd api; node server.js"})",
       "api web"},
      {R"({"dev":"(cd web && vite) & node server.js"})", "web +own"},
      {R"({"dev":"concurrently \"vite\" \"npm:api\"","api":"npm start -w api"})", "+own api"},
      {R"({"dev":"pnpm install && pnpm -r dev"})", "+own every"},
      {R"({"dev":"node server.js"})", "+own"},
      {R"({"dev":"cd ../elsewhere && npm start"})", "+own"},
      {R"({"dev":"npm run again","again":"npm run dev"})", ""},
      // A package counts where its server starts; an install, a build or a comment starts none.
      {R"({"dev":"concurrently \"npm run server\" \"npm run client\"","server":"nodemon backend/server.js",)"
       R"("client":"npm start --prefix frontend"})",
       "+own frontend"},
      {R"({"dev":"cd client && npm install && cd .. && node server.js"})", "+own"},
      {R"({"dev":"npm install --prefix client && node server.js"})", "+own"},
      {R"({"dev":"pnpm install -r && node server.js"})", "+own"},
      {R"({"dev":"turbo run build && node server.js"})", "+own"},
      {R"({"dev":"lerna run build --scope web"})", "+own"},
      {R"({"dev":"cd web && vite build"})", "+own"},
      {R"({"dev":"node server.js # && cd client && npm run dev"})", "+own"},
      {R"({"dev":"nx serve web"})", "web"},
      {R"({"dev":"nx dev web"})", "web"},
      {R"({"dev":"nx run web:serve:development"})", "web"},
      {R"({"dev":"nx build web && nx run-many -t lint"})", "+own"},
      {R"({"dev":"echo starting && sleep 1"})", ""},
  };
  for (const auto& [scripts, expected] : cases) {
    SCOPED_TRACE(scripts);
    const auto script = WorkspaceScript::of(nlohmann::json::parse(scripts), "dev");
    // The order of "every" and "+own" is the reader's; compare as sets of words.
    const auto words = [](const std::string& text) {
      std::multiset<std::string> found;
      for (std::size_t start = 0; start < text.size();) {
        const auto end = std::min(text.find(' ', start), text.size());
        if (end > start) found.insert(text.substr(start, end - start));
        start = end + 1;
      }
      return found;
    };
    EXPECT_EQ(words(reach(script)), words(expected)) << reach(script);
  }
}

const std::string vite = R"({"name":"client","scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}})";
const std::string express = R"({"name":"backend","scripts":{"dev":"nodemon index.js"},"dependencies":{"express":"4"}})";

struct RunCase {
  std::string name;
  FolderFiles files;
  std::set<ServiceKind> kinds;
  std::string started;  // the folders of the targets a run starts, relative to the project
  bool overrideRoot = false;
};

// A scanned workspace run as Run Both (or Frontend) runs it: each service starts once, as the
// packages with their own logs and ports, or as the root's script where that also runs work of
// its own; the rest of the scan stays as it was.
TEST(WorkspaceScript, ARunStartsEachServiceOnce) {
  const std::set<ServiceKind> both{ServiceKind::frontend, ServiceKind::backend};
  const std::vector<RunCase> cases = {
      {"concurrently over the workspaces' npm scripts",
       {{"mono/package.json",
         R"({"name":"mono","workspaces":["client","backend"],"scripts":{"dev":"concurrently npm:dev-*",)"
         R"("dev-client":"npm run dev -w client","dev-backend":"npm run dev -w backend"},"devDependencies":{"concurrently":"8"}})"},
        {"mono/client/package.json", vite},
        {"mono/backend/package.json", express}},
       both, "backend client"},
      {"only the frontend asked for", {{"mono/package.json", R"({"workspaces":["client","backend"],"scripts":{"dev":"turbo dev"}})"},
                                       {"mono/client/package.json", vite},
                                       {"mono/backend/package.json", express}},
       {ServiceKind::frontend}, "client"},
      {"pnpm -r over its packages",
       {{"ws/pnpm-workspace.yaml", "packages: ['packages/*']\n"},
        {"ws/package.json", R"({"scripts":{"dev":"pnpm -r --parallel dev"}})"},
        {"ws/packages/web/package.json", vite},
        {"ws/packages/api/package.json", express}},
       both, "packages/api packages/web"},
      {"a filter that names one package by its name",
       {{"mono/package.json", R"({"workspaces":["client","backend"],"scripts":{"dev":"pnpm --filter client dev"}})"},
        {"mono/client/package.json", vite},
        {"mono/backend/package.json", express}},
       both, "backend client"},
      {"the root's own Vite beside a package it runs",
       {{"mono/package.json", R"({"workspaces":["backend"],"scripts":{"dev":"concurrently vite npm:api","api":"npm run dev -w backend"},)"
                              R"("devDependencies":{"vite":"5"}})"},
        {"mono/backend/package.json", express}},
       both, "."},
      {"a root whose script runs only its own", {{"mono/package.json", R"({"workspaces":["backend"],"scripts":{"dev":"vite"}})"},
                                                 {"mono/backend/package.json", express}},
       both, ". backend"},
      {"the root's command the user set", {{"mono/package.json", R"({"workspaces":["client","backend"],"scripts":{"dev":"turbo dev"}})"},
                                           {"mono/client/package.json", vite},
                                           {"mono/backend/package.json", express}},
       both, ". backend client", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, c.files);
    const auto folder = dir / c.files.front().first.substr(0, c.files.front().first.find('/'));
    auto overrides = std::make_shared<OverrideStore>(dir / "support/overrides.json");
    if (c.overrideRoot)
      overrides->set(Override{std::nullopt, "npm run dev", std::nullopt}, OverrideStore::key(folder, ServiceKind::frontend));
    const auto projects = ProjectScanner(overrides).scan(dir.path());
    ASSERT_EQ(projects.size(), 1u);
    std::vector<ServiceTarget> chosen;
    for (const auto& target : projects[0].targets)
      if (c.kinds.contains(target.kind)) chosen.push_back(target);
    std::string started;
    for (const auto& target : WorkspaceScript::startedOnce(chosen, dir.path()))
      started += (started.empty() ? "" : " ") + target.directory.lexically_relative(folder).string();
    EXPECT_EQ(started, c.started);
  }
}

// The folders of the targets a run starts, relative to the project, for the targets of `kinds`
// a scan of `dir` finds in its one project.
std::string startedFolders(const TempDir& dir, const std::set<ServiceKind>& kinds,
                           const std::shared_ptr<OverrideStore>& overrides) {
  const auto projects = ProjectScanner(overrides).scan(dir.path());
  if (projects.size() != 1) return "projects: " + std::to_string(projects.size());
  std::vector<ServiceTarget> chosen;
  for (const auto& target : projects[0].targets)
    if (kinds.contains(target.kind)) chosen.push_back(target);
  std::string started;
  for (const auto& target : WorkspaceScript::startedOnce(chosen, dir.path()))
    started += (started.empty() ? "" : " ") + target.directory.lexically_relative(projects[0].root).string();
  return started;
}

// A root with a client and an api package, both Node frontends, run with Run Frontend: the
// root's script stands in for a package only where it starts that package's server.
TEST(WorkspaceScript, ARootsScriptStandsInOnlyForTheServersItStarts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"cd client && npm install && cd .. && node server.js", ". api client"},
      {"npm install --prefix client && node server.js", ". api client"},
      {"pnpm install -r && node server.js", ". api client"},
      {"turbo run build && node server.js", ". api client"},
      {"node server.js # && cd client && npm run dev", ". api client"},
      {"nx serve client", "api client"},
      {"nx dev client", "api client"},
      {"concurrently \"node server.js\" \"cd client && npm run dev\"", ". api"},
  };
  for (const auto& [dev, started] : cases) {
    SCOPED_TRACE(dev);
    TempDir dir;
    makeTree(dir, {{"shop/package.json", nlohmann::json({{"name", "shop"}, {"scripts", {{"dev", dev}}}}).dump()},
                   {"shop/server.js", ""},
                   {"shop/client/package.json", R"({"name":"client","scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}})"},
                   {"shop/api/package.json", R"({"name":"api","scripts":{"dev":"node index.js"}})"}});
    EXPECT_EQ(startedFolders(dir, {ServiceKind::frontend}, nullptr), started);
  }
}

// The client's command the user set starts as it is, beside the root's script that also starts
// the client's own.
TEST(WorkspaceScript, APackageTheUserGaveACommandIsNeverDropped) {
  TempDir dir;
  makeTree(dir, {{"shop/package.json", R"({"scripts":{"dev":"concurrently \"node server.js\" \"cd client && npm run dev\""}})"},
                 {"shop/client/package.json", R"({"scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}})"}});
  auto overrides = std::make_shared<OverrideStore>(dir / "support/overrides.json");
  overrides->set(Override{std::nullopt, "npx vite --port 5174", std::nullopt},
                 OverrideStore::key(dir / "shop/client", ServiceKind::frontend));
  EXPECT_EQ(startedFolders(dir, {ServiceKind::frontend}, overrides), ". client");
}

// proshop's layout: the root runs its own server and the frontend's `start` through
// concurrently. Run Backend and Run Both start the root without the frontend, and set up the
// frontend too, which the root's script starts; the docs the script leaves alone are set up only
// where the run starts them.
TEST(WorkspaceScript, ARunSetsUpThePackagesItsRootsScriptStarts) {
  TempDir dir;
  makeTree(dir, {{"shop/package.json",
                  R"({"scripts":{"dev":"concurrently \"npm run server\" \"npm run client\"","server":"nodemon backend/server.js",)"
                  R"("client":"npm start --prefix frontend"},"dependencies":{"express":"4"}})"},
                 {"shop/package-lock.json", "{}"},
                 {"shop/frontend/package.json", R"({"scripts":{"start":"react-scripts start"},"dependencies":{"react-scripts":"5"}})"},
                 {"shop/frontend/package-lock.json", "{}"},
                 {"shop/docs/package.json", R"({"scripts":{"dev":"vitepress dev"}})"}});
  const auto projects = ProjectScanner(nullptr).scan(dir.path());
  ASSERT_EQ(projects.size(), 1u);
  const auto folders = [&](const std::vector<ServiceTarget>& targets) {
    std::string text;
    for (const auto& target : targets) text += (text.empty() ? "" : " ") + target.directory.lexically_relative(projects[0].root).string();
    return text;
  };
  struct Case {
    std::set<ServiceKind> kinds;
    std::string started, setUp;
  };
  for (const auto& [kinds, started, setUp] : {Case{{ServiceKind::backend}, ".", ". frontend"},
                                              Case{{ServiceKind::frontend, ServiceKind::backend}, ". docs", ". docs frontend"}}) {
    std::vector<ServiceTarget> chosen;
    for (const auto& target : projects[0].targets)
      if (kinds.contains(target.kind)) chosen.push_back(target);
    const auto run = WorkspaceScript::startedOnce(chosen, dir.path());
    EXPECT_EQ(folders(run), started);
    EXPECT_EQ(folders(WorkspaceScript::setUpBefore(run, projects[0].targets, dir.path())), setUp);
  }
}

}  // namespace
}  // namespace quor
