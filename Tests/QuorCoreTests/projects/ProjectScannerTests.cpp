/*
 * Checks what a project scan makes of folder trees written to temporary folders: the apps and
 * collections found, the commands and install plans of their targets, the effect of overrides, and
 * how often the disk is read. The tree tests write a case's files, scan, flatten the nodes into
 * one line of text and compare that with the expected line, so a new case is a new table row.
 * Other tests look closer at single targets, at a scan on a worker, at file opens and at the JSON
 * of the probe program. Opens are observed with inotify, which ties these tests to Linux.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "FolderFixture.hpp"
#include "QuorKit/Async.hpp"
#include "QuorCore/devices/FlutterHostDevice.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"

namespace quor {
namespace {

using test::FolderFiles;
using test::makeTree;
using test::TempDir;

// The tree in one line: an app is name[kind@folder ...] with its children in {}, a collection
// is name{...}; folders are relative to the scan root.
std::string nodesOutline(const std::vector<ProjectNode>& nodes, const std::filesystem::path& root) {
  // Nodes and targets are written in the order in which the scan returns them, so comparing two
  // outlines also checks the sorting.
  std::string text;
  for (const auto& node : nodes) {
    if (!text.empty()) text += " ";
    text += node.name;
    if (node.project) {
      text += "[";
      for (const auto& target : node.project->targets) {
        // Before the first target the text still ends in the opening bracket, so the space falls
        // between targets and not before them.
        if (text.back() != '[') text += " ";
        // lexically_relative compares the paths as text and follows no links, so the root must be
        // spelt as the scan was given it. With root /tmp/t, the folder /tmp/t/tools/a is written
        // as tools/a.
        text += std::string(rawValue(target.kind)) + "@" + target.directory.lexically_relative(root).string();
      }
      text += "]";
    }
    // A collection gets its braces even without children, which keeps it apart from an app that
    // has none. The same root goes down the recursion, so deeper folders stay relative to the scan
    // root and not to their parent.
    if (!node.children.empty() || node.kind == ProjectNode::Kind::collection)
      text += "{" + nodesOutline(node.children, root) + "}";
  }
  return text;
}

// In the files of a case, a path ending in a slash stands for an empty folder, and a text starting
// with -> for a link to the path after the arrow.
struct TreeCase {
  std::string name;
  FolderFiles files;
  std::string expected;
};

// Each case's tree, scanned without overrides from a folder of its own.
void expectTrees(const std::vector<TreeCase>& cases) {
  for (const auto& c : cases) {
    // The comparison below is one line shared by the whole table, so the name is what tells which
    // case failed.
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, c.files);
    EXPECT_EQ(nodesOutline(ProjectScanner(nullptr).scanTree(dir.path()), dir.path()), c.expected);
  }
}

const std::string django = "";  // manage.py alone: a Django backend
const std::string staticSite = "<html></html>";  // index.html alone: found by a fallback rule only

// Services in subfolders fold into the folder above when there is one of them, or when a frontend
// and a backend complete each other; two of the same kind side by side stay apart. So tools/a
// alone gives tools[backend@tools/a], while tools/a and tools/b give tools{a[...] b[...]}. In the
// case of four levels, y has the single subfolder m and takes both backends below it as its own
// targets, whereas x, with m and n, keeps its nesting.
TEST(ProjectScannerTree, AppOrCollectionPerFolder) {
  // Targets stand in folder order, not by kind: shop lists the frontend in client before the
  // backend in server, while ws lists the backend in apps/api before the frontend in apps/web.
  const std::vector<TreeCase> cases = {
      {"a single frontend", {{"web/package.json", test::nextDev}}, "web[frontend@web]"},
      {"frontend and backend below make one full-stack app",
       {{"shop/client/package.json", test::nextDev},
        {"shop/server/package.json", test::expressStart},
        {"shop/server/server.js", ""}},
       "shop[frontend@shop/client backend@shop/server]"},
      {"two backends make a collection",
       {{"tools/a/manage.py", django}, {"tools/b/manage.py", django}},
       "tools{a[backend@tools/a] b[backend@tools/b]}"},
      {"one service somewhere inside belongs to the folder", {{"tools/a/manage.py", django}},
       "tools[backend@tools/a]"},
      {"two fallback-only folders make a collection",
       {{"tools/a/index.html", staticSite}, {"tools/b/index.html", staticSite}},
       "tools{a[frontend@tools/a] b[frontend@tools/b]}"},
      {"one fallback-only folder belongs to the folder, as one service does", {{"tools/a/index.html", staticSite}},
       "tools[frontend@tools/a]"},
      {"fallback-only frontend and backend make one full-stack app",
       {{"tools/a/index.html", staticSite}, {"tools/b/Procfile", "web: gunicorn app:app\n"}},
       "tools[frontend@tools/a backend@tools/b]"},
      {"a nested repository becomes a child",
       {{"mono/package.json", test::nextDev}, {"mono/ext/.git/", ""}, {"mono/ext/manage.py", django}},
       "mono[frontend@mono]{ext[backend@mono/ext]}"},
      {"a .git file marks a nested repository too",
       {{"mono/package.json", test::nextDev}, {"mono/ext/.git", "gitdir: ../.git/modules/ext\n"},
        {"mono/ext/manage.py", django}},
       "mono[frontend@mono]{ext[backend@mono/ext]}"},
      {"nested repositories that together are full-stack merge into one app",
       {{"org/r1/.git/", ""}, {"org/r1/manage.py", django}, {"org/r2/.git/", ""}, {"org/r2/index.html", staticSite}},
       "org[backend@org/r1 frontend@org/r2]"},
      {"nested repositories that are not full-stack stay a collection",
       {{"org/r1/.git/", ""}, {"org/r1/manage.py", django}, {"org/r2/.git/", ""}, {"org/r2/manage.py", django}},
       "org{r1[backend@org/r1] r2[backend@org/r2]}"},
      {"below a subfolder with services the walk goes no deeper",
       {{"app/api/manage.py", django}, {"app/api/inner/package.json", test::nextDev}}, "app[backend@app/api]"},
      {"a pnpm workspace is one app with every package",
       {{"ws/pnpm-workspace.yaml", "packages: [apps/*]\n"},
        {"ws/pnpm-lock.yaml", ""},
        {"ws/package.json", R"({"name":"ws"})"},
        {"ws/apps/web/package.json", test::nextDev},
        {"ws/apps/api/package.json", test::expressStart},
        {"ws/apps/api/server.js", ""}},
       "ws[backend@ws/apps/api frontend@ws/apps/web]"},
      {"projects four levels down are found",
       {{"g/x/m/p/manage.py", django}, {"g/x/m/q/manage.py", django}, {"g/x/n/p/manage.py", django},
        {"g/x/n/q/manage.py", django}, {"g/y/m/p/manage.py", django}, {"g/y/m/q/manage.py", django}},
       "g{x{m{p[backend@g/x/m/p] q[backend@g/x/m/q]} n{p[backend@g/x/n/p] q[backend@g/x/n/q]}} "
       "y[backend@g/y/m/p backend@g/y/m/q]}"},
      {"projects five levels down are never examined",
       {{"g/x/m/p/s/manage.py", django}, {"g/x/m/p/t/manage.py", django}, {"g/x/m/q/s/manage.py", django},
        {"g/x/m/q/t/manage.py", django}, {"g/y/m/p/s/manage.py", django}, {"g/y/m/q/t/manage.py", django}},
       ""},
      {"links, hidden and skipped folders are never scanned",
       {{"outside/app/manage.py", django},
        {"root/link", "->../outside/app"},
        {"root/.hidden/manage.py", django},
        {"root/node_modules/manage.py", django},
        {"root/Brantic/manage.py", django},
        {"root/build/manage.py", django}},
       ""},
      {"siblings in case-insensitive order",
       {{"Beta/manage.py", django}, {"alpha/manage.py", django}, {"Gamma/manage.py", django}},
       "alpha[backend@alpha] Beta[backend@Beta] Gamma[backend@Gamma]"},
  };
  // expectTrees would not do here: it scans the temporary folder itself, and once, while this loop
  // chooses the root per case and scans a second time.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, c.files);
    // The link case scans its own root, so the link's target lies outside of it.
    const auto root = std::filesystem::exists(dir / "root") ? dir / "root" : dir.path();
    // The argument is the override store, which is given in the override tests further down; null
    // scans without one.
    const ProjectScanner scanner(nullptr);
    const auto nodes = scanner.scanTree(root);
    EXPECT_EQ(nodesOutline(nodes, root), c.expected);
    EXPECT_EQ(scanner.scanTree(root.string() + "/"), nodes);  // same tree, ids without the slash
  }
}

// The fallback rules give different kinds, which makes them easy to tell apart in an outline: a
// Procfile shows as backend, a Makefile as app, an index.html as frontend.
const std::string procfile = "web: gunicorn app:app\n";
// make wants a recipe line to start with a tab, so the escape must not be turned into spaces.
const std::string makefile = "dev:\n\tpython3 -m http.server\n";

// Folders found by the fallback rules alone (a Procfile, a Makefile, an index.html) are found
// as any project is: alone in a group as beside a sibling, and in a group inside a group as in a
// group of the projects folder. Below a folder with services they are never services.
TEST(ProjectScannerTree, FallbackProjectsAreFoundAloneAndInGroupsOfGroups) {
  // Folding works through several levels: work/clients/web-a on its own becomes a target of work,
  // but with web-b beside it clients turns into a collection inside work. What lies below a
  // fallback project counts if an ordinary rule finds it: B/site keeps its own index.html and
  // gains the manage.py in api, whereas the index.html and the Makefile below the folder site add
  // nothing.
  const std::vector<TreeCase> cases = {
      {"a Procfile alone in a group", {{"B/b1/Procfile", procfile}}, "B[backend@B/b1]"},
      {"two Procfiles in a group", {{"B/b1/Procfile", procfile}, {"B/b2/Procfile", procfile}},
       "B{b1[backend@B/b1] b2[backend@B/b2]}"},
      {"a Makefile alone in a group", {{"B/b1/Makefile", makefile}}, "B[app@B/b1]"},
      {"a static site alone in a group", {{"B/b1/index.html", staticSite}}, "B[frontend@B/b1]"},
      {"a group inside a group",
       {{"work/api/Procfile", procfile}, {"work/clients/web-a/Procfile", procfile},
        {"work/clients/web-b/Procfile", procfile}},
       "work{api[backend@work/api] clients{web-a[backend@work/clients/web-a] web-b[backend@work/clients/web-b]}}"},
      {"a group of static sites inside a group",
       {{"work/api/Makefile", makefile}, {"work/sites/a/index.html", staticSite}, {"work/sites/b/index.html", staticSite}},
       "work{api[app@work/api] sites{a[frontend@work/sites/a] b[frontend@work/sites/b]}}"},
      {"one project inside a group inside a group", {{"work/clients/web-a/Procfile", procfile}},
       "work[backend@work/clients/web-a]"},
      {"a fallback project holding a project below it",
       {{"B/site/index.html", staticSite}, {"B/site/api/manage.py", django}},
       "B[frontend@B/site backend@B/site/api]"},
      {"an app's own static pages are no service",
       {{"B/app/package.json", test::nextDev}, {"B/app/docs/index.html", staticSite}}, "B[frontend@B/app]"},
      {"a folder with services keeps the fallback rules off below it",
       {{"app/package.json", test::nextDev}, {"app/docs/index.html", staticSite}, {"app/tools/Procfile", procfile}},
       "app[frontend@app]"},
      {"a fallback project's own folders are no services",
       {{"site/index.html", staticSite}, {"site/docs/index.html", staticSite}, {"site/x/Makefile", makefile}},
       "site[frontend@site]"},
      {"a Node package's page templates are no site (a Redwood app without scripts)",
       {{"todo/package.json", R"({"private":true,"workspaces":["api","web"],"devDependencies":{"@redwoodjs/core":"6"}})"},
        {"todo/redwood.toml", "[web]\n  port = 8910\n"},
        {"todo/api/package.json", R"({"name":"api","dependencies":{"@redwoodjs/api":"6"}})"},
        {"todo/api/src/functions/graphql.js", ""},
        {"todo/web/package.json", R"({"name":"web","dependencies":{"@redwoodjs/web":"6","react":"18"}})"},
        {"todo/web/src/index.html", "<div id=\"redwood-app\"><%= prerenderPlaceholder %></div>"}},
       ""},
      {"a package.json of the projects folder makes no package of the projects",
       {{"package.json", R"({"devDependencies":{"prettier":"3"}})"}, {"site/index.html", staticSite}},
       "site[frontend@site]"},
  };
  expectTrees(cases);
}

// In the Maven case this is the pom of both modules: the Spring Boot parent is enough to make each
// of them a backend.
const std::string springModule = "<project><parent><artifactId>spring-boot-starter-parent</artifactId></parent></project>";
// This pom has the same Spring Boot parent as its modules, so the parent cannot tell them apart;
// the packaging and the list of modules can. The spaces around the packaging value must not make a
// service of the aggregator.
const std::string aggregatorPom =
    "<project><parent><artifactId>spring-boot-starter-parent</artifactId></parent>\n"
    "  <packaging> pom </packaging>\n  <modules><module>account</module><module>gateway</module></modules>\n</project>";
// Here the plugin is applied to the build that holds the line. The root of the shop case names the
// same plugin with apply false, which in Gradle loads it for the subprojects without applying it
// to the root.
const std::string bootGradle = "plugins { id 'org.springframework.boot' version '3.2.0' }\n";

// A project's own parts are none of its services: the public folder of a PHP framework's project,
// the root of a build of modules, a template's one-time setup script.
TEST(ProjectScannerTree, AProjectsOwnPartsAreNoServices) {
  // In the PHP cases the place of composer.json decides. Beside public/ it makes the folder one
  // backend, and the index.php files in public/ and public/admin/ add no targets. In site/tools it
  // stands beside web/ and not above it, so the backend is site/web.
  const std::vector<TreeCase> cases = {
      {"Laravel's front controller in public/",
       {{"laravel.io/artisan", ""}, {"laravel.io/composer.json", "{}"}, {"laravel.io/public/index.php", "<?php"}},
       "laravel.io[backend@laravel.io]"},
      {"Symfony's public/ beside its composer.json",
       {{"shop/composer.json", "{}"}, {"shop/public/index.php", "<?php"}, {"shop/public/admin/index.php", "<?php"}},
       "shop[backend@shop]"},
      {"a plain PHP site's folders stay with a project without a framework",
       {{"site/tools/composer.json", "{}"}, {"site/web/index.php", "<?php"}}, "site[backend@site/web]"},
      {"a Maven aggregator is one project of its modules",
       {{"piggymetrics/pom.xml", aggregatorPom},
        {"piggymetrics/account/pom.xml", springModule},
        {"piggymetrics/gateway/pom.xml", springModule}},
       "piggymetrics[backend@piggymetrics/account backend@piggymetrics/gateway]"},
      {"a Gradle build of subprojects the same",
       {{"shop/settings.gradle.kts", "rootProject.name = \"shop\"\ninclude(\"api\", \"admin\")\n"},
        {"shop/build.gradle.kts", "plugins { id(\"org.springframework.boot\") version \"3.2.0\" apply false }\n"},
        {"shop/admin/build.gradle", bootGradle},
        {"shop/api/build.gradle", bootGradle}},
       "shop[backend@shop/admin backend@shop/api]"},
      {"a Gradle root with sources of its own runs",
       {{"app/settings.gradle", "include 'lib'\n"}, {"app/build.gradle", bootGradle}, {"app/src/main/java/", ""}},
       "app[backend@app]"},
      {"Remix's remix.init",
       {{"blues/package.json", R"({"scripts":{"dev":"remix dev"},"dependencies":{"@remix-run/react":"2"}})"},
        {"blues/remix.init/package.json", R"({"name":"remix.init","private":true,"main":"index.js"})"},
        {"blues/remix.init/index.js", "async function main({ rootDirectory }) {\n  await fs.writeFile(ENV_PATH, env);\n}\n\nmodule.exports = main;\n"}},
       "blues[frontend@blues]"},
      {"an entry file that exports and listens runs",
       {{"api/package.json", R"({"main":"index.js"})"},
        {"api/index.js", "const app = express();\napp.listen(3000);\nmodule.exports = app;\n"}},
       "api[backend@api]"},
  };
  expectTrees(cases);
}

// The projects folder and the folders above it make a JavaScript workspace only by declaring
// one: a package.json and lockfile left in the home folder by one `npm install` there, or in the
// projects folder, or a lockfile further up, never send a project's install (and its packages'
// install scripts) there, nor choose its package manager. Below the projects folder a lockfile
// alone still makes the workspace root.
TEST(ProjectScannerWorkspaces, OnlyADeclaredWorkspaceAtOrAboveTheProjectsFolderTakesAProjectsInstall) {
  // The paths are relative to the case's temporary folder. The scanned folder, the package and the
  // install folder can be three different ones: home/Projects, home/Projects/web and home in the
  // case with workspaces declared above.
  struct Case {
    std::string name;
    test::FolderFiles files;
    std::string projects;   // the scanned folder
    std::string web;        // the Vite package's folder, in it
    std::string run;        // the run body
    std::string installIn;  // where the install runs
    std::string install;    // its body there
    // The folder whose presence tells that the install has been done. It lies where the install
    // runs, which need not be the package's own folder.
    std::string marker;
  };
  // npm runs a package's postinstall script during an install, so a plan that pointed at this
  // package's folder would run it. The test compares plans as text and executes none of them.
  const std::string strayPackage = R"({"dependencies":{"left-pad":"1"},"scripts":{"postinstall":"touch pwned"}})";
  const std::vector<Case> cases = {
      {"a lockfile left in the home folder",
       {{"home/package.json", strayPackage}, {"home/package-lock.json", "{}"}, {"home/node_modules/", ""}},
       "home/Projects", "home/Projects/web", "npm run dev", "home/Projects/web", "npm install", "home/Projects/web/node_modules"},
      {"a lockfile in the projects folder",
       {{"Projects/package.json", strayPackage}, {"Projects/package-lock.json", "{}"}, {"Projects/node_modules/", ""}},
       "Projects", "Projects/web", "npm run dev", "Projects/web", "npm install", "Projects/web/node_modules"},
      {"a yarn.lock two levels above the projects folder", {{"srv/yarn.lock", ""}},
       "srv/a/Projects", "srv/a/Projects/web", "npm run dev", "srv/a/Projects/web", "npm install",
       "srv/a/Projects/web/node_modules"},
      {"a pnpm workspace the projects folder declares",
       {{"Projects/pnpm-workspace.yaml", "packages: ['*']\n"}, {"Projects/pnpm-lock.yaml", ""}},
       "Projects", "Projects/web", "pnpm run dev", "Projects", "pnpm install", "Projects/node_modules"},
      {"workspaces a package.json above the projects folder declares",
       {{"home/package.json", R"({"workspaces":["Projects/*"]})"}, {"home/yarn.lock", ""}},
       "home/Projects", "home/Projects/web", "yarn run dev", "home", "yarn install", "home/node_modules"},
      {"a lockfile below the projects folder", {{"Projects/shop/yarn.lock", ""}},
       "Projects", "Projects/shop/web", "yarn run dev", "Projects/shop", "yarn install", "Projects/shop/node_modules"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, c.files);
    // Written here because the package is the same in the whole table; a case's own files are just
    // the surroundings that may or may not draw the install away.
    dir.write(c.web + "/package.json", R"({"scripts":{"dev":"vite"},"devDependencies":{"vite":"5"}})");
    const auto projects = dir / c.projects;
    const auto apps = ProjectScanner(nullptr).scan(projects);
    // The sizes are asserted, not expected, because the lines below index into both lists and must
    // not run on an empty one.
    ASSERT_EQ(apps.size(), 1u);
    ASSERT_EQ(apps[0].targets.size(), 1u);
    const auto& target = apps[0].targets[0];
    ASSERT_EQ(target.directory, dir / c.web);
    // The run command starts in the package's folder even where the install runs higher up. For a
    // workspace declared in home it is a cd to home/Projects/web and then yarn run dev.
    EXPECT_EQ(target.command, "cd " + CommandBuilder::quote((dir / c.web).string()) + " && " + c.run);
    // The plan needs the projects folder too, since that is the level from which a lockfile alone
    // stops counting. Projects/shop/yarn.lock lies below it and moves the install to
    // Projects/shop; Projects/package-lock.json lies at it and does not.
    const auto plan = CommandBuilder::installPlan(target, projects);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->folder, dir / c.installIn);
    EXPECT_EQ(plan->command, c.install);
    EXPECT_EQ(CommandBuilder::installMarkers(target, projects), std::vector<std::filesystem::path>{dir / c.marker});
    // The setup is offered while the project's own packages are missing, whatever is above.
    EXPECT_TRUE(CommandBuilder::needsInstall(target, projects));
  }
}

// scan gives the apps of the tree as a flat list, a parent before its children: mono comes before
// the repository nested in it. The collection tools has no project and adds no entry of its own,
// so a and b follow directly.
TEST(ProjectScannerTree, ProjectsAreTheAppsOfEveryNode) {
  TempDir dir;
  makeTree(dir, {{"mono/package.json", test::nextDev}, {"mono/ext/.git/", ""}, {"mono/ext/manage.py", django},
                 {"tools/a/manage.py", django}, {"tools/b/manage.py", django}});
  std::vector<std::string> ids;
  for (const auto& project : ProjectScanner(nullptr).scan(dir.path())) ids.push_back(project.id);
  const auto base = dir.path().string();
  EXPECT_EQ(ids, (std::vector<std::string>{base + "/mono", base + "/mono/ext", base + "/tools/a", base + "/tools/b"}));
}

TEST(ProjectScannerCommands, FolderNamesAreQuotedForTheShell) {
  TempDir dir;
  // The names would break an unquoted command in different ways: a space splits the word, an
  // apostrophe ends a quoted string, $( ) and backticks run commands, a line break ends the
  // command. None of them may contain " && ", because the loop cuts the command at the first one
  // to keep just its cd part.
  const std::vector<std::string> names = {"My App", "it's", "$(touch pwned)", "line\nbreak", "`id`;x"};
  for (const auto& name : names) makeTree(dir, {{name + "/package.json", test::nextDev}});
  makeTree(dir, {{"phone/pubspec.yaml", test::flutterPubspec}});
  const auto projects = ProjectScanner(nullptr).scan(dir.path());
  // One project for each odd name, plus the Flutter app in phone.
  ASSERT_EQ(projects.size(), names.size() + 1);
  for (const auto& project : projects) {
    const auto& target = project.targets.at(0);
    const std::string body = target.kind == ServiceKind::flutter ? "flutter run -d linux" : "npm run dev";
    EXPECT_EQ(target.command, "cd " + CommandBuilder::quote(target.directory.string()) + " && " + body);
    // The shell lands in the folder itself, whatever its name holds.
    const auto landed = test::shellOutput(target.command.substr(0, target.command.find(" && ")) + " && pwd");
    // pwd adds one line break of its own, so the whole output is compared and not its first line:
    // the folder with a break in its name prints on two lines.
    EXPECT_EQ(landed, target.directory.string() + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  // The Flutter command expected above spells the device out; this line fails by name if the
  // constant is changed.
  EXPECT_EQ(std::string(flutterHostDevice), "linux");
}

// The package under test is detected as a Next.js frontend in each case; what varies is the stored
// override and what is left of the detected values after it.
struct OverrideCase {
  std::string name;
  // The kind in the key under which the override is stored, to be matched with the detected kind.
  // A key for backend finds nothing here, and the target stays as detected.
  ServiceKind keyKind;
  // The fields are kind, command and port in that order. An empty one leaves that part to the
  // scan.
  Override value;
  ServiceKind kind;
  std::string body;  // after "cd '<folder>' && "; empty: the override's command
  std::optional<int> port;
};

// The override is stored under the real folder, real/web, but the scan enters through link, so it
// applies only if the key is formed from the resolved path. The id and the command keep link/web.
TEST(ProjectScannerOverrides, AppliedThroughASymlinkedRoot) {
  // A new kind does not imply a new command in the same way for each kind: with flutter the run
  // body becomes flutter run -d linux, while with backend the detected npm run dev stays.
  const std::vector<OverrideCase> cases = {
      {"kind changed without a command", ServiceKind::frontend, {ServiceKind::flutter, std::nullopt, std::nullopt},
       ServiceKind::flutter, "flutter run -d linux", std::nullopt},
      {"kind changed to backend", ServiceKind::frontend, {ServiceKind::backend, std::nullopt, 8000},
       ServiceKind::backend, "npm run dev", 8000},
      {"a command wins whatever the kind", ServiceKind::frontend, Override{ServiceKind::docker, std::string("make up"), std::nullopt},
       ServiceKind::docker, "", std::nullopt},
      {"only a port", ServiceKind::frontend, {std::nullopt, std::nullopt, 4321}, ServiceKind::frontend,
       "npm run dev", 4321},
      {"an override of another kind does not apply", ServiceKind::backend, Override{std::nullopt, std::string("x"), 1},
       ServiceKind::frontend, "npm run dev", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, {{"real/web/package.json", test::nextDev}, {"link", "->real"}});
    auto store = std::make_shared<OverrideStore>(dir / "support/overrides.json");
    // The key is the folder, a bar and the kind, such as .../real/web|frontend. It is written out
    // by hand, so a change of the key's form, which would orphan stored overrides, fails here.
    store->set(c.value, (dir / "real/web").string() + "|" + std::string(rawValue(c.keyKind)));
    const auto nodes = ProjectScanner(store).scanTree(dir / "link");
    ASSERT_EQ(nodes.size(), 1u);
    const auto& project = *nodes[0].project;
    EXPECT_EQ(project.id, (dir / "link/web").string());  // ids keep the path as listed
    const auto& target = project.targets.at(0);
    EXPECT_EQ(target.kind, c.kind);
    // A command from an override is used as it stands, with no cd put in front: make up remains
    // make up.
    EXPECT_EQ(target.command, c.body.empty() ? *c.value.command
                                             : "cd " + CommandBuilder::quote((dir / "link/web").string()) + " && " + c.body);
    EXPECT_EQ(target.port, c.port);
    // The framework stays the detected one, even where the override turns the kind into flutter or
    // docker.
    EXPECT_EQ(target.framework, "Next.js");
  }
}

TEST(ProjectScannerAsync, ScansOnAWorkerAndHandsTheTreeBack) {
  TempDir dir;
  makeTree(dir, {{"tools/a/manage.py", django}, {"tools/b/manage.py", django}});
  const ProjectScanner scanner(nullptr);
  auto task = scanner.scanTreeInBackground(dir.path());
  EXPECT_FALSE(task.isDone());  // the call came back before the scan: it runs elsewhere
  // blockOn takes the task over and returns its tree, so the task must not be used afterwards. The
  // scan on this thread supplies the value to compare with.
  EXPECT_EQ(blockOn(std::move(task)), scanner.scanTree(dir.path()));
}

// Every open(2) of a file or folder under a tree, counted through inotify.
class OpenCounter {
 public:
  // A watch covers a folder and its direct entries, not the tree below, so the folders are added
  // one by one, and one created later goes unnoticed. IN_NONBLOCK lets opens() stop at an empty
  // queue; a blocking read would wait there for the next event.
  explicit OpenCounter(const std::filesystem::path& root) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    watch(root);
    // inotify_add_watch follows links and returns the existing number for a folder that is already
    // watched, so watching a link could replace a recorded path or reach outside the tree.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_directory() && !entry.is_symlink()) watch(entry.path());
    opens();  // the walk above opened every folder once
    // The queue must be drained before the totals are cleared. The other way round, the events of
    // the walk would still be waiting and be counted as opens of the scan.
    opens_.clear();
  }
  // Closing the inotify descriptor removes its watches too.
  ~OpenCounter() { close(fd_); }

  // Reads the waiting events and adds them to the totals kept since construction, then returns a
  // copy. A second call therefore includes what the first one reported.
  std::map<std::string, int> opens() {
    // Events are read in place through a cast pointer, hence the alignment. The 65536 bytes hold
    // many events, and the outer loop fetches whatever did not fit.
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t count; (count = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + count;) {
        // Opening mono/ext produces two events: one without a name from the folder's own watch,
        // and one named ext with IN_ISDIR from the watch on mono. The second is dropped, or the
        // folder would count twice.
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        // A folder's opens are counted by its own watch, a file's by its folder's.
        if (event->len == 0) ++opens_[folders_[event->wd]];
        else if (!(event->mask & IN_ISDIR)) ++opens_[folders_[event->wd] + "/" + event->name];
        // Events vary in length, since the padded name follows the header and len includes the
        // padding. For package.json the name takes 16 bytes after a header of 16, so the next
        // event starts 32 bytes further on.
        at += sizeof(inotify_event) + event->len;
      }
    }
    return opens_;
  }

 private:
  void watch(const std::filesystem::path& folder) { folders_[inotify_add_watch(fd_, folder.c_str(), IN_OPEN)] = folder; }

  int fd_;
  // From the watch number in an event back to the folder's path, as the event itself carries at
  // most the name of an entry.
  std::map<int, std::string> folders_;
  std::map<std::string, int> opens_;
};

TEST(ProjectScannerMemo, EachFileIsReadAndEachFolderListedOncePerScan) {
  TempDir dir;
  // The tree mixes many project types, because a second read would come from two rules, or two
  // steps of the scan, looking at the same file.
  makeTree(dir, {{"mono/package.json", test::nextDev}, {"mono/ext/.git/", ""}, {"mono/ext/manage.py", django},
                 {"mono/ext/requirements.txt", "django\n"},
                 {"shop/client/package.json", test::nextDev}, {"shop/server/package.json", test::expressStart},
                 {"shop/server/server.js", ""}, {"tools/a/go.mod", "module a\n"}, {"tools/a/main.go", "package main\n"},
                 {"tools/b/Cargo.toml", "[dependencies]\naxum = \"0.7\"\n"}, {"tools/b/src/main.rs", ""},
                 {"tools/c/index.html", staticSite},
                 {"deep/x/m/p/pubspec.yaml", test::flutterPubspec}, {"deep/x/m/q/compose.yaml", ""},
                 {"deep/y/m/p/mix.exs", ":phoenix"}, {"deep/y/m/q/Gemfile", ""}, {"deep/y/m/q/config.ru", ""}});
  auto store = std::make_shared<OverrideStore>(dir / "support/overrides.json");
  store->set(Override{ServiceKind::backend, std::nullopt, std::nullopt}, OverrideStore::key(dir / "mono", ServiceKind::frontend));

  // The counter starts after the tree and the override are in place, so what their setup opened is
  // not counted.
  OpenCounter counter(dir.path());
  // The cache is handed in so that its counts can be read after the scan. It starts out new, so
  // nothing is answered from an earlier scan.
  ProjectScanner::ScanCache cache;
  const auto nodes = ProjectScanner(store).scanTree(dir.path(), cache);
  // The four are deep, mono, shop and tools; ext is a child of mono, and the folder with the
  // overrides yields no node.
  ASSERT_EQ(nodes.size(), 4u);
  const auto opens = counter.opens();
  std::size_t folderOpens = 0, fileOpens = 0;
  for (const auto& [path, count] : opens) {
    // The map holds just the paths that were opened, so a count of 1 means no repeat; a file that
    // was not needed is simply missing from it.
    EXPECT_EQ(count, 1) << path;
    (std::filesystem::is_directory(path) ? folderOpens : fileOpens) += 1;
  }
  // The memo's own counts agree with what the file system saw.
  EXPECT_EQ(cache.memo.counts().folderListings, folderOpens);
  // Not an equality, because inotify reports opens that succeed: an attempt to read an absent file
  // can be in the memo's count without showing up here.
  EXPECT_GE(cache.memo.counts().fileReads, fileOpens);
  EXPECT_GT(fileOpens, 5u);  // the counter sees the reads at all
}

TEST(ProjectScannerProbe, PrintsTheTreeWithOverridesOfTheSupportFolder) {
  TempDir dir;
  // The empty node_modules folder is what makes needsInstall false in the expected output.
  makeTree(dir, {{"root/web/package.json", test::nextDev}, {"root/web/node_modules/", ""}});
  const auto web = (dir / "root").string() + "/web";
  // WEB stands for the package's folder, whose temporary path is known only at run time.
  const auto expected = nlohmann::json::parse(R"({"nodes":[{"id":"WEB","name":"web","kind":"app","project":
      {"id":"WEB","name":"web","root":"WEB","targets":[{"kind":"frontend","directory":"WEB","framework":"Next.js",
      "command":"cd 'WEB' && npm run dev","port":3000,"needsInstall":false,"installCommand":"cd 'WEB' && npm install"}]},
      "children":[]}]})");
  auto text = expected.dump();
  // The search starts from the beginning after each replacement, so the loop ends only if the
  // inserted path does not itself contain WEB in capitals. The path also goes into JSON text
  // unescaped and must need no escaping.
  for (std::size_t at; (at = text.find("WEB")) != std::string::npos;) text.replace(at, 3, web);
  // The support folder of the environment, or the one named on the command line.
  const auto chosen = dir / "chosen support";
  // The environment variable has to be set for this test: getenv returns null otherwise, and a
  // path cannot be built from that.
  const std::vector<std::pair<std::filesystem::path, std::string>> supports = {
      {std::getenv("QuorSupportDir"), ""}, {chosen, " --support-dir " + CommandBuilder::quote(chosen.string())}};
  for (const auto& [support, option] : supports) {
    SCOPED_TRACE(support);
    // The port shows that this support folder was read, since a Next.js target without an override
    // has none, as the override tests show.
    OverrideStore(support / "overrides.json").set(Override{std::nullopt, std::nullopt, 3000}, web + "|frontend");
    const auto printed = nlohmann::json::parse(test::shellOutput(
        std::string(QUOR_PROBE_PATH) + " scan " + CommandBuilder::quote((dir / "root").string()) + option));
    // The entry is removed before the comparison because the folder from the environment outlives
    // this test. It also keeps the second round honest: its port can then come only from the
    // folder named on the command line.
    OverrideStore(support / "overrides.json").set(std::nullopt, web + "|frontend");
    EXPECT_EQ(printed, nlohmann::json::parse(text));
  }
}

}  // namespace
}  // namespace quor
