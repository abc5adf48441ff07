/*
 * Checks how shell commands for a project's services are built: quoting words, choosing the run
 * command for a folder, hiding the leading "cd" from a person, and deciding on and building the
 * install step. Most cases lay out a small tree of files in a temporary folder and compare the
 * resulting text exactly. Quoting is also run through a real shell, because every command built
 * here relies on it to carry folder names unchanged. The later tests build their expected text
 * with the same quote function, so they hold only as far as the quoting tests do.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QuorCore/devices/FlutterHostDevice.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "FolderFixture.hpp"

namespace quor {
namespace {

using test::TempDir;

using test::makeTree;
const std::string& kNextDev = test::nextDev;
const std::string& kExpressStart = test::expressStart;

// Puts the expected body behind the change of folder: in("/elsewhere", "npm run dev") gives cd
// '/elsewhere' && npm run dev.
std::string in(const std::filesystem::path& folder, const std::string& body) {
  return "cd " + CommandBuilder::quote(folder.string()) + " && " + body;
}

TEST(CommandBuilderQuote, WrapsEveryTextAsOneShellWord) {
  // Single quotes stop the shell from expanding anything, but cannot hold a single quote. Each one
  // therefore closes the quoting, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'. Empty text still needs '' to remain a word.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/Users/me/My App", "'/Users/me/My App'"},
      {"it's", "'it'\\''s'"},
      {"", "''"},
      {"''", "''\\'''\\'''"},
      {"$(touch x) `id` \\n", "'$(touch x) `id` \\n'"},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(CommandBuilder::quote(text), quoted) << text;
}

TEST(CommandBuilderQuote, TheShellReadsBackExactlyTheText) {
  TempDir dir;
  const std::vector<std::string> texts = {"My App", "it's", "$(touch pwned)", "a\nb", "`id`;rm -rf x",
                                          "tab\there", "\"double\"", "back\\slash", "ünïcode 名"};
  for (const auto& text : texts) {
    // Moves into the temporary folder first, so a text that got executed would leave its "pwned"
    // file where the last check looks for it. printf %s adds no newline, so the output must equal
    // the text byte for byte.
    const auto output = test::shellOutput("cd " + CommandBuilder::quote(dir.path().string()) +
                                          " && printf %s " + CommandBuilder::quote(text));
    EXPECT_EQ(output, text);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(CommandBuilderQuote, TheProbePrintsTheQuotedTextOnOneLine) {
  // The shell removes the quotes around the argument, so the probe receives the plain text and has
  // to quote it again itself. The empty text checks that an empty argument is not lost on the way.
  for (const std::string text : {"it's here", "", "$(id)"})
    EXPECT_EQ(test::shellOutput(std::string(QUOR_PROBE_PATH) + " quote " + CommandBuilder::quote(text)),
              CommandBuilder::quote(text) + "\n");
}

TEST(CommandBuilderQuote, LeavesPlainWordsBare) {
  // Letters, digits and the punctuation in the bare rows need no quotes. A space, a semicolon, a
  // quote, a line break or a non-ASCII letter brings the quotes back, and so does empty text,
  // which would otherwise vanish from the command line.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"linux", "linux"},
      {"A1B2C3D4-0000-1111-2222-333344445555", "A1B2C3D4-0000-1111-2222-333344445555"},
      {"emulator-5554", "emulator-5554"},
      {"host:5555", "host:5555"},
      {"a.b_c@d/e=f+g", "a.b_c@d/e=f+g"},
      {"My iPhone", "'My iPhone'"},
      {"", "''"},
      {"dev;id", "'dev;id'"},
      {"it's", "'it'\\''s'"},
      {"ïPhone", "'ïPhone'"},
      {"a\nb", "'a\nb'"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(CommandBuilder::quoteIfNeeded(text), expected) << text;
}

// One row of the command table. `files` is the content of the service's folder, and `body` is the
// expected command without the leading "cd", which the test adds itself.
struct CommandCase {
  std::string name;
  test::FolderFiles files;
  ServiceKind kind;
  std::optional<std::string> framework;
  std::optional<std::string> device;
  std::string body;
};

TEST(CommandBuilderCommand, DetectedStackOrTheKindsFallback) {
  const std::string& flutter = test::flutterPubspec;
  // A stack found in the folder comes first, and the framework picks among several: with both
  // Express and Django present, "Django" gives manage.py, while no framework or the unknown
  // "Rocket" gives the first, npm start. With nothing suitable found, the kind alone decides, as
  // with docker compose up. The device is used only by Flutter and is quoted only when it needs
  // it.
  const std::vector<CommandCase> cases = {
      {"pnpm frontend", {{"package.json", kNextDev}, {"pnpm-lock.yaml", ""}}, ServiceKind::frontend,
       std::nullopt, std::nullopt, "pnpm run dev"},
      {"flutter on this desktop", {{"pubspec.yaml", flutter}}, ServiceKind::flutter, std::nullopt,
       std::string(flutterHostDevice), "flutter run -d linux"},
      {"flutter on a named phone", {{"pubspec.yaml", flutter}}, ServiceKind::flutter, std::nullopt,
       "My iPhone", "flutter run -d 'My iPhone'"},
      {"flutter on a simulator id", {{"pubspec.yaml", flutter}}, ServiceKind::flutter, std::nullopt,
       "0F3A9C1E-1234-4ABC-9DEF-00112233AABB", "flutter run -d 0F3A9C1E-1234-4ABC-9DEF-00112233AABB"},
      {"flutter without a device", {{"pubspec.yaml", flutter}}, ServiceKind::flutter, std::nullopt,
       std::nullopt, "flutter run"},
      {"device ignored for a frontend", {{"package.json", kNextDev}}, ServiceKind::frontend, std::nullopt,
       "My iPhone", "npm run dev"},
      {"flutter fallback keeps the device", {}, ServiceKind::flutter, std::nullopt, "emulator-5554",
       "flutter run -d emulator-5554"},
      {"docker fallback", {{"README.md", "x"}}, ServiceKind::docker, std::nullopt, std::nullopt,
       "docker compose up"},
      {"backend fallback in an empty folder", {}, ServiceKind::backend, std::nullopt, std::nullopt,
       "python3 manage.py runserver"},
      {"FastAPI fallback in .venv", {{".venv/bin/python", ""}}, ServiceKind::backend, "FastAPI",
       std::nullopt, ".venv/bin/python -m uvicorn main:app --reload"},
      {"venv wins over .venv", {{".venv/bin/python", ""}, {"venv/bin/python", ""}}, ServiceKind::app,
       std::nullopt, std::nullopt, "venv/bin/python manage.py runserver"},
      {"package.json without that kind", {{"package.json", kNextDev}}, ServiceKind::backend, std::nullopt,
       std::nullopt, "npm run dev"},
      {"framework picks among two backends", {{"package.json", kExpressStart}, {"server.js", ""}, {"manage.py", ""}},
       ServiceKind::backend, "Django", std::nullopt, "python3 manage.py runserver"},
      {"first backend without a framework", {{"package.json", kExpressStart}, {"server.js", ""}, {"manage.py", ""}},
       ServiceKind::backend, std::nullopt, std::nullopt, "npm start"},
      {"first backend for an unknown framework", {{"package.json", kExpressStart}, {"server.js", ""}, {"manage.py", ""}},
       ServiceKind::backend, "Rocket", std::nullopt, "npm start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for every row, so files of an earlier case cannot change which stack is
    // detected.
    TempDir dir;
    // The name holds a space, a quote and a command substitution, so every row also checks that
    // the folder is quoted in the command.
    const auto folder = dir.makeFolder("My App's $(dir)");
    for (const auto& [name, text] : c.files) dir.write(folder / name, text);
    EXPECT_EQ(CommandBuilder::command(c.kind, folder, c.framework, c.device), in(folder, c.body));
  }
}

// Fills in only what the install tests vary: kind, folder and, where a row gives one, the
// framework.
ServiceTarget targetIn(const std::filesystem::path& folder, ServiceKind kind,
                       std::optional<std::string> framework = std::nullopt) {
  return ServiceTarget{kind, folder, std::move(framework), "", std::nullopt};
}

// One row of the install table. `needsInstall` and `body` are checked separately, so a row expects
// an install command even where nothing has to be installed.
struct InstallCase {
  std::string name;
  test::FolderFiles files;
  std::string folder;  // the target's folder, below the fixture
  ServiceKind kind;
  bool needsInstall;
  // May contain "<root>", which stands for the temporary folder whose path is known only once the
  // test runs.
  std::string body;
  // Last and with a default, so that rows without a framework can leave it out.
  std::optional<std::string> framework = std::nullopt;
};

// A person reads and edits what runs in the service's folder: the line the scan built reads
// without its "cd"; other lines read whole.
TEST(CommandBuilderRunBody, TheServicesOwnFolderGoesWithoutSaying) {
  const std::filesystem::path folder = "/home/me/Projects/it's here";
  struct Case {
    std::string line, body;
  };
  // The prefix is removed only when it names exactly this folder and is followed by a command. The
  // quote in the folder's name makes sure the comparison is made on the quoted form.
  const std::vector<Case> cases{
      {in(folder, "npm run dev"), "npm run dev"},
      {in(folder, "flutter run -d linux"), "flutter run -d linux"},
      {in("/elsewhere", "npm run dev"), in("/elsewhere", "npm run dev")},  // another folder: kept whole
      {"npm start", "npm start"},
      {"cd '/home/me/Projects/it'", "cd '/home/me/Projects/it'"},  // not a line it built
  };
  for (const auto& c : cases) EXPECT_EQ(CommandBuilder::runBody(c.line, folder), c.body) << c.line;
}

TEST(CommandBuilderInstall, MarkersDecideAndBodiesComeFromTheStack) {
  const std::string requirements = "django\n";
  // For Node the existence of node_modules decides, even when it is empty; in a workspace only the
  // one at the root counts, not the member's own. For Python either .venv or venv will do, though
  // the command always creates .venv. A folder with no install step, or one that doesn't exist,
  // needs no install but still yields "npm install" as its body. Changing a service's kind doesn't
  // change what its folder needs.
  const std::vector<InstallCase> cases = {
      {"node without node_modules", {{"web/package.json", kNextDev}}, "web", ServiceKind::frontend, true,
       "npm install"},
      {"node with node_modules", {{"web/package.json", kNextDev}, {"web/node_modules/.keep", ""}}, "web",
       ServiceKind::frontend, false, "npm install"},
      {"empty node_modules counts as installed", {{"web/package.json", kNextDev}, {"web/node_modules/", ""}},
       "web", ServiceKind::frontend, false, "npm install"},
      {"workspace package, root not installed",
       {{"ws/pnpm-workspace.yaml", ""}, {"ws/pnpm-lock.yaml", ""}, {"ws/apps/web/package.json", kNextDev},
        {"ws/apps/web/node_modules/.keep", ""}},
       "ws/apps/web", ServiceKind::frontend, true, "cd '<root>/ws' && pnpm install"},
      {"workspace package, root installed",
       {{"ws/pnpm-workspace.yaml", ""}, {"ws/pnpm-lock.yaml", ""}, {"ws/apps/web/package.json", kNextDev},
        {"ws/node_modules/.keep", ""}},
       "ws/apps/web", ServiceKind::frontend, false, "cd '<root>/ws' && pnpm install"},
      {"python without environment", {{"api/manage.py", ""}, {"api/requirements.txt", requirements}}, "api",
       ServiceKind::backend, true,
       "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt"},
      {"python with venv instead of .venv",
       {{"api/manage.py", ""}, {"api/requirements.txt", requirements}, {"api/venv/.keep", ""}}, "api",
       ServiceKind::backend, false,
       "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt"},
      {"deno has no install step", {{"d/deno.json", R"({"tasks":{"dev":"x"}})"}}, "d", ServiceKind::app, false,
       "npm install"},
      {"missing folder", {}, "nowhere", ServiceKind::backend, false, "npm install"},
      // The user made the Next.js folder's service a backend: it runs "npm run dev" all the same.
      {"node made a backend, without node_modules", {{"web/package.json", kNextDev}, {"web/pnpm-lock.yaml", ""}},
       "web", ServiceKind::backend, true, "pnpm install", "Next.js"},
      {"node made a backend, with node_modules", {{"web/package.json", kNextDev}, {"web/node_modules/.keep", ""}},
       "web", ServiceKind::backend, false, "npm install", "Next.js"},
      {"python made a frontend", {{"api/manage.py", ""}, {"api/requirements.txt", requirements}}, "api",
       ServiceKind::frontend, true, "python3 -m venv .venv && .venv/bin/python -m pip install -r requirements.txt",
       "Django"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, c.files);
    const auto target = targetIn(dir / c.folder, c.kind, c.framework);
    auto body = c.body;
    // The 6 is the length of "<root>". The rows already put single quotes around the whole path,
    // so only the bare path is inserted.
    if (auto at = body.find("<root>"); at != std::string::npos) body.replace(at, 6, dir.path().string());
    EXPECT_EQ(CommandBuilder::needsInstall(target), c.needsInstall);
    EXPECT_EQ(CommandBuilder::installBody(target), body);
    // The full command always starts in the service's own folder. For a workspace member the body
    // then brings a second "cd" to the root, so the line changes folder twice before installing.
    EXPECT_EQ(CommandBuilder::installCommand(target), in(dir / c.folder, body));
  }
}

// The folder an install runs in and its command: members of a workspace install at its root,
// so they share one plan; a folder name with a quote in it reads back whole.
TEST(CommandBuilderInstall, PlansNameTheFolderTheInstallRunsIn) {
  struct Case {
    std::string name;
    test::FolderFiles files;
    std::string folder;
    ServiceKind kind;
    std::optional<std::pair<std::string, std::string>> plan;  // folder below the fixture, command
  };
  // Unlike the install body, the plan's command has no "cd": the folder travels beside it as a
  // path. That is why a quote in the root's name must come back here unescaped.
  const std::vector<Case> cases = {
      {"own folder", {{"web/package.json", kNextDev}}, "web", ServiceKind::frontend,
       std::pair<std::string, std::string>{"web", "npm install"}},
      {"workspace member", {{"ws/package.json", R"({"workspaces":["apps/*"]})"}, {"ws/bun.lock", ""},
        {"ws/apps/web/package.json", kNextDev}}, "ws/apps/web", ServiceKind::frontend,
       std::pair<std::string, std::string>{"ws", "bun install"}},
      {"a quote in the root's name", {{"it's/pnpm-workspace.yaml", ""}, {"it's/pnpm-lock.yaml", ""},
        {"it's/apps/web/package.json", kNextDev}},
       "it's/apps/web", ServiceKind::frontend, std::pair<std::string, std::string>{"it's", "pnpm install"}},
      {"no install step", {{"d/deno.json", R"({"tasks":{"dev":"x"}})"}}, "d", ServiceKind::app, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    makeTree(dir, c.files);
    const auto plan = CommandBuilder::installPlan(targetIn(dir / c.folder, c.kind));
    // ASSERT leaves the test on a mismatch, so past the next line both plans are known to hold a
    // value and can be read.
    ASSERT_EQ(plan.has_value(), c.plan.has_value());
    if (!plan) continue;
    // Normalised because the fixture joins a folder like "ws" onto a path as text, and paths are
    // compared element by element.
    EXPECT_EQ(plan->folder, (dir / c.plan->first).lexically_normal());
    EXPECT_EQ(plan->command, c.plan->second);
  }
}

}  // namespace
}  // namespace quor
