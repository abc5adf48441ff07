/*
 * Checks which stacks are detected in a single folder: kind, framework, run command, install
 * command and the marker that shows a finished install. The tables pass files and expected stacks
 * to checkCases, optionally with the subfolder to examine and whether fallback rules may run.
 * Other tests take the pieces beneath detection one at a time, among them the workspace search,
 * the choice of package manager and the file probes. Those pieces share a Memo that keeps what it
 * has once read, so a test that changes a folder and wants the new state takes a fresh one. Some
 * commands are also run through a real shell to check their quoting.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ExitWhileWorking.hpp"
#include "FolderFixture.hpp"
#include "QuorCore/projects/StackRules.hpp"
#include "StackFixture.hpp"

namespace quor {
namespace {

using test::stack;
using test::StackCase;
using test::TempDir;
using Kind = ServiceKind;

// Besides the tables, the exit test further down uses this package and depends on its having no
// devDependencies, so adding that key would empty that test of its point.
const std::string nextDev = R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14","react":"18"}})";

// The table fixes what wins when several things match: Vite over Vue, Expo over React, a frontend
// library over a backend one, the dev script over start and serve. Without a script to run, the
// file named by main is taken if it exists, then index.js before app.js. Parts of the wrong type
// are passed over: scripts given as an array leave main in charge, and a package.json that is an
// array leaves the folder to the static site rule.
TEST(StackDetector, NodeRuleChoosesFrameworkRunCommandAndPackageManager) {
  // The start script has a short form with yarn and pnpm, yarn start and pnpm start, but is bun
  // run start with bun; dev and serve go through run. A main that begins with dashes gets ./ in
  // front, because node would otherwise read the file name as an option.
  test::checkCases({
      {"next", {{"package.json", nextDev}},
       {stack(Kind::frontend, "Next.js", "npm run dev", "npm install", "node_modules")}},
      {"viteVue", {{"package.json", R"({"scripts":{"dev":""},"devDependencies":{"vue":"3","vite":"5"}})"}},
       {stack(Kind::frontend, "Vite", "npm run dev", "npm install", "node_modules")}},
      {"expoReact", {{"package.json", R"({"scripts":{"dev":""},"dependencies":{"react":"1","expo":"1"}})"}},
       {stack(Kind::frontend, "Expo", "npm run dev", "npm install", "node_modules")}},
      {"frontendBeatsBackend",
       {{"package.json", R"({"scripts":{"dev":""},"dependencies":{"express":"1","react":"1"}})"}},
       {stack(Kind::frontend, "React", "npm run dev", "npm install", "node_modules")}},
      {"expressYarn",
       {{"package.json", R"({"scripts":{"start":"node ."},"dependencies":{"express":"4"}})"}, {"yarn.lock", ""}},
       {stack(Kind::backend, "Express", "yarn start", "yarn install", "node_modules")}},
      {"bunStart", {{"package.json", R"({"scripts":{"start":""}})"}, {"bun.lockb", ""}},
       {stack(Kind::frontend, "Node", "bun run start", "bun install", "node_modules")}},
      {"bunText", {{"package.json", R"({"scripts":{"serve":""}})"}, {"bun.lock", ""}},
       {stack(Kind::frontend, "Node", "bun run serve", "bun install", "node_modules")}},
      {"pnpmStart", {{"package.json", R"({"scripts":{"start":""}})"}, {"pnpm-lock.yaml", ""}},
       {stack(Kind::frontend, "Node", "pnpm start", "pnpm install", "node_modules")}},
      {"devBeforeStart", {{"package.json", R"({"scripts":{"start":"","serve":"","dev":""}})"}},
       {stack(Kind::frontend, "Node", "npm run dev", "npm install", "node_modules")}},
      {"mainEntry", {{"package.json", R"({"main":"src/server.js"})"}, {"src/server.js", ""}},
       {stack(Kind::backend, "Node", "node src/server.js", "npm install", "node_modules")}},
      {"indexEntry", {{"package.json", R"({"main":"missing.js"})"}, {"index.js", ""}, {"app.js", ""}},
       {stack(Kind::backend, "Node", "node index.js", "npm install", "node_modules")}},
      {"emptyMainIsNoEntry", {{"package.json", R"({"main":""})"}}, {}},
      {"mainWithDotSlash", {{"package.json", R"({"main":"./server.js"})"}, {"server.js", ""}, {"index.js", ""}},
       {stack(Kind::backend, "Node", "node ./server.js", "npm install", "node_modules")}},
      {"mainAboveFolder",
       {{"shared/entry.js", ""}, {"pkg/package.json", R"({"main":"../shared/entry.js"})"}},
       {stack(Kind::backend, "Node", "node ../shared/entry.js", "npm install", "node_modules")}, "pkg"},
      {"mainLikeAnOption", {{"package.json", R"({"main":"--inspect=0.0.0.0:9229"})"}, {"--inspect=0.0.0.0:9229", ""}},
       {stack(Kind::backend, "Node", "node ./--inspect=0.0.0.0:9229", "npm install", "node_modules")}},
      {"noEntryNoStack", {{"package.json", R"({"dependencies":{"react":"18"}})"}}, {}},
      {"scriptsNotObject", {{"package.json", R"({"scripts":["dev"],"main":"app.js"})"}, {"app.js", ""}},
       {stack(Kind::backend, "Node", "node app.js", "npm install", "node_modules")}},
      {"arrayPackage", {{"package.json", "[1]"}, {"index.html", ""}},
       {stack(Kind::frontend, "Static site", "python3 -m http.server 8000")}},
      {"brokenPackage", {{"package.json", "{\"scripts\":"}}, {}},
  });
}

// A task is preferred to an entry file, dev to start, and mod.ts to server.ts. A config file has
// to be there: main.ts on its own yields nothing. In the case with a comment in deno.jsonc the
// file counts as that config although its dev task is not picked up, so the command falls to
// main.ts.
TEST(StackDetector, DenoRuleTakesTaskThenEntryFile) {
  test::checkCases({
      {"tasks", {{"deno.json", R"({"tasks":{"start":"x","dev":"y"}})"}},
       {stack(Kind::app, "Deno", "deno task dev")}},
      {"modEntry", {{"deno.json", "{}"}, {"mod.ts", ""}, {"server.ts", ""}},
       {stack(Kind::app, "Deno", "deno run -A mod.ts")}},
      {"commentedJsonc", {{"deno.jsonc", "// comment\n{\"tasks\":{\"dev\":\"\"}}"}, {"main.ts", ""}},
       {stack(Kind::app, "Deno", "deno run -A main.ts")}},
      {"noConfig", {{"main.ts", ""}}, {}},
      {"configWithoutEntry", {{"deno.json", R"({"tasks":{"test":""}})"}}, {}},
      {"nodeThenDeno", {{"package.json", nextDev}, {"deno.json", R"({"tasks":{"start":""}})"}},
       {stack(Kind::frontend, "Next.js", "npm run dev", "npm install", "node_modules"),
        stack(Kind::app, "Deno", "deno task start")}},
  });
}

TEST(StackDetector, FrameRunsFallbackOnlyWhenAllowedAndNothingElseFoundAndDockerLast) {
  // After the expected stacks a case may name the folder to examine, then whether fallbacks are
  // allowed. Docker does not count as something found: compose.yml beside index.html gives the
  // static site and then Docker, while main.py with requirements.txt hides the same page. A folder
  // that does not exist gives an empty result and no error.
  test::checkCases({
      {"nothing", {{"README.md", "hi"}}, {}},
      {"fallbackAllowed", {{"index.html", ""}},
       {stack(Kind::frontend, "Static site", "python3 -m http.server 8000")}},
      {"fallbackNotAllowed", {{"index.html", ""}}, {}, ".", false},
      {"pythonHidesStaticSite", {{"main.py", ""}, {"requirements.txt", ""}, {"index.html", ""}},
       {stack(Kind::app, "Python", "python3 main.py",
              "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt", ".venv")}},
      {"dockerAfterOthers", {{"compose.yaml", ""}, {"package.json", nextDev}},
       {stack(Kind::frontend, "Next.js", "npm run dev", "npm install", "node_modules"),
        stack(Kind::docker, "Docker", "docker compose up")}},
      {"dockerWithoutFallbacks", {{"docker-compose.yml", ""}}, {stack(Kind::docker, "Docker", "docker compose up")},
       ".", false},
      {"dockerDoesNotSuppressFallback", {{"compose.yml", ""}, {"index.html", ""}},
       {stack(Kind::frontend, "Static site", "python3 -m http.server 8000"),
        stack(Kind::docker, "Docker", "docker compose up")}},
      {"missingFolder", {}, {}, "absent"},
  });
}

// A lockfile in the package's own folder beats any workspace above it. Otherwise the search climbs
// at most three levels: from x/y/z the root is found, from w/x/y/z it is not, and the package
// installs in its own folder.
TEST(StackDetector, WorkspacePackagesInstallAtTheRootWithItsPackageManager) {
  const std::string web = R"({"scripts":{"dev":""}})";
  // In an expected install command {case} stands for the case's folder. The marker is written
  // relative to the package, one step up per level: apps/web lies two below the root, so it is
  // ../../node_modules. A workspace without a lockfile is still installed at its root, with npm.
  test::checkCases({
      {"pnpmRoot", {{"pnpm-workspace.yaml", ""}, {"pnpm-lock.yaml", ""}, {"apps/web/package.json", web}},
       {stack(Kind::frontend, "Node", "pnpm run dev", "cd {case} && pnpm install", "../../node_modules")},
       "apps/web"},
      {"ownLockfile",
       {{"pnpm-workspace.yaml", ""}, {"pnpm-lock.yaml", ""}, {"apps/web/package.json", web},
        {"apps/web/package-lock.json", ""}},
       {stack(Kind::frontend, "Node", "npm run dev", "npm install", "node_modules")}, "apps/web"},
      {"workspaceWithoutLock", {{"pnpm-workspace.yaml", ""}, {"web/package.json", web}},
       {stack(Kind::frontend, "Node", "npm run dev", "cd {case} && npm install", "../node_modules")}, "web"},
      {"workspacesKey", {{"package.json", R"({"workspaces":["packages/*"]})"}, {"yarn.lock", ""},
                         {"packages/api/package.json", web}},
       {stack(Kind::frontend, "Node", "yarn run dev", "cd {case} && yarn install", "../../node_modules")},
       "packages/api"},
      {"lockfileAbove", {{"bun.lock", ""}, {"x/y/z/package.json", web}},
       {stack(Kind::frontend, "Node", "bun run dev", "cd {case} && bun install", "../../../node_modules")},
       "x/y/z"},
      {"fourLevelsIsTooFar", {{"pnpm-workspace.yaml", ""}, {"w/x/y/z/package.json", web}},
       {stack(Kind::frontend, "Node", "npm run dev", "npm install", "node_modules")}, "w/x/y/z"},
      {"brokenRootPackageStillHasLockfile", {{"package.json", "{"}, {"package-lock.json", ""}, {"web/package.json", web}},
       {stack(Kind::frontend, "Node", "npm run dev", "cd {case} && npm install", "../node_modules")}, "web"},
      {"o'hara", {{"pnpm-workspace.yaml", ""}, {"web/package.json", web}},
       {stack(Kind::frontend, "Node", "npm run dev", "cd {case} && npm install", "../node_modules")}, "web"},
  });
}

TEST(StackDetector, WorkspaceSearchStopsAtTheHomeFolder) {
  TempDir dir;
  dir.write("pnpm-workspace.yaml", "");
  dir.write("home/pkg/package.json", "{}");
  StackDetector::Memo memo;
  // With home as the limit the search looks at pkg and home and stops, so the workspace file one
  // level higher is not seen. The next line sets a limit off the path, and the same search reaches
  // it.
  EXPECT_EQ(stackrules::nodeWorkspaceRoot(dir / "home/pkg", memo, dir / "home"), std::nullopt);
  EXPECT_EQ(stackrules::nodeWorkspaceRoot(dir / "home/pkg", memo, dir / "elsewhere"), dir.path());
  // The home folder itself is still examined.
  dir.write("home/yarn.lock", "");
  // The first memo has already looked for lockfiles in home and would repeat that there are none.
  StackDetector::Memo fresh;
  // The trailing slashes are part of the check: home/ and home must be recognised as the same
  // folder, or the search would climb past its limit.
  EXPECT_EQ(stackrules::nodeWorkspaceRoot(dir / "home/pkg/", fresh, dir / "home/"), dir / "home");
}

// The result has one .. per level climbed, so /a/b/c/ to /a gives ../.. and the trailing slash
// adds no level. It is empty when the target is the same folder or lies below, which callers must
// not take for a path upwards. A dot in the path is no level either: /a/./b to /a is a single
// step.
TEST(StackDetector, RelativeUpClimbsOnlyToFoldersAbove) {
  struct Case {
    std::string from, to, expected;
  };
  for (const auto& c : std::vector<Case>{{"/a/b/c", "/a/b/c", ""},
                                         {"/a/b/c", "/a/b/c/d", ""},
                                         {"/a/b/c", "/a/b", ".."},
                                         {"/a/b/c/", "/a", "../.."},
                                         {"/a", "/", ".."},
                                         {"/a/./b", "/a", ".."}})
    EXPECT_EQ(StackDetector::relativeUp(c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

// A folder page says that a package.json lacks a script only where it runs nothing.
TEST(StackDetector, APackageWithNothingToRunIsToldApart) {
  struct Case {
    test::FolderFiles files;
    bool nothingToRun;
  };
  // start:dev and start:prod are not among the script names that are run, and src/index.ts is no
  // entry file, so the first package has nothing to run. A start script is enough even though its
  // dist/index.js is absent, as the script's text is not checked. Without a package.json the
  // answer is false, whatever else is there.
  const std::vector<Case> cases = {
      {{{"package.json", R"({"scripts":{"start:dev":"tsx watch src/index.ts","start:prod":"node dist/index.js"}})"},
        {"src/index.ts", ""}},
       true},
      {{{"package.json", R"({"scripts":{"start":"node dist/index.js"}})"}}, false},
      {{{"package.json", R"({"main":"index.js"})"}, {"index.js", "console.log('hello')\n"}}, false},
      {{{"index.js", "console.log('hello')\n"}}, false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    test::makeTree(dir, c.files);
    // The cases have no names, so the content of the first file identifies a failing one.
    EXPECT_EQ(StackDetector::holdsPackageWithNothingToRun(dir.path()), c.nothingToRun) << c.files.front().second;
  }
}

TEST(StackDetector, PackageManagerFollowsTheFirstLockfile) {
  TempDir dir;
  struct Case {
    std::vector<std::string> lockfiles;
    std::string expected;
  };
  // The rule's own order decides, not the order in which the files were written: yarn.lock comes
  // first in two lists, yet pnpm and bun win there. Without a lockfile the answer is npm.
  const std::vector<Case> cases = {{{}, "npm"},
                                   {{"package-lock.json"}, "npm"},
                                   {{"yarn.lock", "pnpm-lock.yaml"}, "pnpm"},
                                   {{"yarn.lock", "bun.lock"}, "bun"},
                                   {{"yarn.lock"}, "yarn"}};
  int index = 0;
  for (const auto& c : cases) {
    // A folder per case, since lockfiles left by an earlier case would change the answer of a
    // later one.
    const auto folder = dir.makeFolder(std::to_string(index++));
    for (const auto& name : c.lockfiles) dir.write(folder / name, "");
    StackDetector::Memo memo;
    EXPECT_EQ(StackDetector::packageManager(StackDetector::Files(folder, memo)), c.expected);
  }
}

// Names from manifests and folders become commands that run exactly that name, whatever it
// holds: the command is run by a shell with its program swapped for printf.
TEST(StackDetector, NamesFromManifestsAndFoldersStayOneShellWord) {
  TempDir dir;
  // The position matters for the last name: it is number 5, and the end of the test looks for it
  // in the folder node5.
  const std::vector<std::string> names = {"my server.js", "it's.js", "$(touch pwned).js",
                                          "a\nb.js", "`touch pwned`;x.js", "plain-name.js"};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    // The distance from the first element is the index, giving node0 to node5. The folder names
    // stay plain, so the odd characters come from the manifest alone.
    const auto folder = dir.makeFolder("node" + std::to_string(&name - names.data()));
    dir.write(folder / "package.json", nlohmann::json({{"main", name}}).dump());
    dir.write(folder / name, "");
    const auto stacks = StackDetector::detect(folder, true);
    ASSERT_EQ(stacks.size(), 1u);
    ASSERT_TRUE(stacks[0].run.starts_with("node "));
    // The prefix checked above, node and a space, is 5 characters long; the rest has to be exactly
    // one shell word.
    const auto word = stacks[0].run.substr(5);
    // printf %s adds nothing between or after its arguments, so the output equals the name only if
    // the word stayed whole: an unquoted my server.js would print as myserver.js. The cd makes a
    // command hidden in a name leave its file in this folder, where the check after the loop
    // looks.
    EXPECT_EQ(test::shellOutput("cd " + CommandBuilder::quote(dir.path().string()) +
                                " && printf %s " + word),
              name);

    // For Go the name comes from a folder, not a manifest: the command folder below cmd becomes
    // part of the go run argument.
    const auto module = dir.makeFolder("go" + std::to_string(&name - names.data()));
    dir.write(module / "go.mod", "module x\n");
    dir.write(module / "cmd" / name / "main.go", "package main\n");
    const auto goStacks = StackDetector::detect(module, true);
    ASSERT_EQ(goStacks.size(), 1u);
    ASSERT_TRUE(goStacks[0].run.starts_with("go run "));
    // go run and its space take 7 characters, and the rest must expand to the relative path of the
    // command folder.
    EXPECT_EQ(test::shellOutput("printf %s " + goStacks[0].run.substr(7)), "./cmd/" + name);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  // A name without special characters is left unquoted, so ordinary commands stay readable.
  EXPECT_EQ(StackDetector::detect(dir / "node5", true)[0].run, "node plain-name.js");
}

TEST(StackDetector, FileProbesTreatUnreadableOrOddFilesAsAbsent) {
  TempDir dir;
  // The bytes ff and fe cannot occur in UTF-8, so the file counts as having no text, although
  // flask stands at its start.
  dir.write("bad.txt", std::string("flask\xff\xfe", 7));
  // The length is given because a string built from the literal alone would end at the NUL: 5
  // letters, the NUL and the x make 7.
  dir.write("nul.txt", std::string("flask\0x", 7));
  dir.write("array.json", "[]");
  dir.write("object.json", R"({"a":1})");
  dir.makeFolder("folder.json");
  ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  StackDetector::Memo memo;
  const StackDetector::Files files(dir.path(), memo);
  EXPECT_EQ(files.text("bad.txt"), std::nullopt);
  // A NUL byte is valid UTF-8.
  EXPECT_EQ(files.text("nul.txt"), std::string("flask\0x", 7));
  EXPECT_EQ(files.text("missing"), std::nullopt);
  // Valid JSON, but not an object, and just objects are handed out; a rule can then look up keys
  // without testing the type first.
  EXPECT_EQ(files.json("array.json"), std::nullopt);
  EXPECT_EQ(files.json("folder.json"), std::nullopt);
  // A named pipe is never opened for reading (that would wait for a writer forever).
  EXPECT_EQ(files.json("fifo.json"), std::nullopt);
  EXPECT_EQ(files.json("object.json"), nlohmann::json({{"a", 1}}));
  // exists asks merely whether the name is there, so a folder passes here although json() gave
  // nothing for it.
  EXPECT_TRUE(files.exists("folder.json"));
  // A leading slash still names a path below the folder.
  EXPECT_EQ(files.path("/etc/passwd"), dir / "etc/passwd");
  // The names come sorted and include the folder and the pipe, whether or not they could be read
  // as files.
  EXPECT_EQ(files.names(), (std::vector<std::string>{"array.json", "bad.txt", "fifo.json",
                                                     "folder.json", "nul.txt", "object.json"}));
}

TEST(StackDetector, MemoReadsEachFileAndListsEachFolderOnce) {
  TempDir dir;
  dir.write("pnpm-workspace.yaml", "");
  dir.write("package.json", R"({"workspaces":["apps/*"]})");
  for (const char* app : {"apps/web", "apps/admin", "apps/api"})
    dir.write(std::filesystem::path(app) / "package.json", R"({"scripts":{"dev":""}})");
  dir.write("svc/go.mod", "module svc\n");
  dir.write("svc/cmd/b/main.go", "package main\n");
  dir.write("svc/cmd/a/lib.go", "package lib\n");
  dir.write("svc/App.csproj", "<Project/>");

  // One memo serves both rounds; the three packages in apps also share the root's package.json and
  // workspace file through it.
  StackDetector::Memo memo;
  std::vector<std::vector<DetectedStack>> first;
  for (const char* folder : {"apps/web", "apps/admin", "apps/api", "svc", "apps"})
    first.push_back(StackDetector::detect(dir / folder, true, memo));
  // The 8 listings are the 5 folders in the loop, svc/cmd, and its two command folders a and b.
  const auto counts = memo.counts();
  // Each detected folder is listed once (for .NET project files), and so are svc/cmd and
  // each command folder; the second round below reads nothing at all.
  EXPECT_EQ(counts.folderListings, 8u);
  // Index 3 is svc: one stack comes from the Go command in cmd/b and one from App.csproj. cmd/a
  // holds a library package and adds none.
  EXPECT_EQ(first[3].size(), 2u);

  std::size_t index = 0;
  // The same folders in the same order as above, because index pairs a result with that of the
  // first round.
  for (const char* folder : {"apps/web", "apps/admin", "apps/api", "svc", "apps"})
    EXPECT_EQ(StackDetector::detect(dir / folder, true, memo), first[index++]);
  EXPECT_EQ(memo.counts().fileReads, counts.fileReads);
  EXPECT_EQ(memo.counts().folderListings, counts.folderListings);
  // Tests for existence are remembered as well, including those that found nothing, so a file
  // created later stays invisible to this memo.
  EXPECT_EQ(memo.counts().existenceTests, counts.existenceTests);

}

// Without a memo argument nothing is carried from one call to the next, so the second call sees
// the page written after the first.
TEST(StackDetector, DetectionWithoutMemoSeesTheFolderAsItIsNow) {
  TempDir dir;
  EXPECT_TRUE(StackDetector::detect(dir.path(), true).empty());
  dir.write("index.html", "");
  EXPECT_EQ(StackDetector::detect(dir.path(), true).size(), 1u);
}

// A scan runs on a worker, which may still be going when the program exits.
TEST(StackDetector, ADetectionStillGoingAsTheProcessExitsReadsNothingTheExitDestroyed) {
  TempDir dir;
  dir.write("package.json", nextDev);  // no devDependencies: the rules read an empty object
  // The callback repeats a whole detection and reports whether it still found its one stack.
  EXPECT_TRUE(test::exitsCleanlyWhileWorking([&dir] { return StackDetector::detect(dir.path(), true).size() == 1; }));
}

TEST(StackDetector, ProbePrintsStacksAsOneJsonLine) {
  TempDir dir;
  dir.write("package.json", nextDev);
  dir.write("compose.yaml", "");
  const auto output =
      test::shellOutput(std::string(QUOR_PROBE_PATH) + " detect " + CommandBuilder::quote(dir.path().string()));
  // Compared as text and not as parsed JSON, so the order of the fields, the null values for
  // Docker and the single line break at the end are all fixed for programs that read this line.
  EXPECT_EQ(output,
            R"([{"kind":"frontend","framework":"Next.js","run":"npm run dev","install":"npm install",)"
            R"("installMarker":"node_modules"},{"kind":"docker","framework":"Docker","run":"docker compose up",)"
            R"("install":null,"installMarker":null}])"
            "\n");
}

}  // namespace
}  // namespace quor
