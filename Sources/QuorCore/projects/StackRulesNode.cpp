// The JavaScript rules: Node (with its workspace-root search) and Deno.
#include <cctype>
#include <set>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/projects/StackRules.hpp"

namespace quor::stackrules {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Framework {
  std::string_view dep;
  std::string_view name;
};

constexpr std::array<std::string_view, 5> lockfiles{"bun.lockb", "bun.lock", "pnpm-lock.yaml",
                                                    "yarn.lock", "package-lock.json"};

// Order is priority: firstFramework returns the first row whose dependency is present. A package
// with both "next" and "react" is Next.js, so "react", which many of the others bring along, has
// to stay last.
constexpr std::array<Framework, 12> frontendFrameworks{{
    {"expo", "Expo"},
    {"next", "Next.js"},
    {"nuxt", "Nuxt"},
    {"@remix-run/react", "Remix"},
    {"astro", "Astro"},
    {"gatsby", "Gatsby"},
    {"react-scripts", "Create React App"},
    {"vite", "Vite"},
    {"@angular/core", "Angular"},
    {"svelte", "Svelte"},
    {"vue", "Vue"},
    {"react", "React"},
}};

constexpr std::array<Framework, 6> backendFrameworks{{
    {"@nestjs/core", "NestJS"},
    {"express", "Express"},
    {"fastify", "Fastify"},
    {"koa", "Koa"},
    {"@hapi/hapi", "Hapi"},
    {"hono", "Hono"},
}};

constexpr std::array<std::string_view, 3> nodeEntryFiles{"server.js", "index.js", "app.js"};
constexpr std::array<std::string_view, 2> denoTasks{"dev", "start"};
constexpr std::array<std::string_view, 3> denoEntryFiles{"main.ts", "mod.ts", "server.ts"};

// The member `key` when it is an object, else a shared empty object, so callers can look up and
// iterate without checks. The result may refer into `object`, which must outlive it.
const json& objectAt(const json& object, const char* key) {
  // Never destroyed: a scan still running on a worker when the process exits goes on reading it.
  static const auto& empty = *new json(json::object());
  auto it = object.find(key);
  return it != object.end() && it->is_object() ? *it : empty;
}

// Development dependencies count as well, since tools such as Vite are usually listed there. A
// name in both sections is kept once.
std::set<std::string> dependencyNames(const json& package) {
  std::set<std::string> names;
  for (const char* key : {"dependencies", "devDependencies"})
    for (const auto& [name, version] : objectAt(package, key).items()) names.insert(name);
  return names;
}

template <std::size_t N>
std::optional<std::string_view> firstFramework(const std::array<Framework, N>& table,
                                               const std::set<std::string>& dependencies) {
  for (const auto& framework : table)
    if (dependencies.contains(std::string(framework.dep))) return framework.name;
  return std::nullopt;
}

bool holdsAny(const Files& files, const std::array<std::string_view, 5>& names) {
  return firstExisting(files, names).has_value();
}

// The "main" entry of package.json, then the usual entry files; the first that exists.
std::optional<std::string> nodeEntry(const Files& files, const json& package) {
  std::vector<std::string> candidates;
  // A "main" that is not a string is passed over, and the usual entry files still get their turn.
  if (auto main = package.find("main"); main != package.end() && main->is_string())
    candidates.push_back(main->get<std::string>());
  candidates.insert(candidates.end(), nodeEntryFiles.begin(), nodeEntryFiles.end());
  for (const auto& candidate : candidates)
    // An empty "main" would name the folder itself, which exists but is no entry file.
    if (!candidate.empty() && files.exists(candidate)) return candidate;
  return std::nullopt;
}

// An entry file that hands what it makes to whoever loads it (`module.exports = main`, `export
// default`) and never serves anything itself is a module to be loaded, such as a template's
// one-time setup script (Remix's remix.init), not a program to keep running.
bool onlyExports(const Files& files, const std::string& entry) {
  const auto text = files.text(entry);
  // An entry whose text cannot be had is not ruled out, so nodeRun still offers it.
  if (!text) return false;
  // `word` where it begins a name: "serve(" but not "observe(".
  const auto holds = [&](std::string_view word) {
    // Goes on after a rejected match, so a later real call is still found. In "observe(" the match
    // follows a "b" and is rejected; in "app.listen(" the dot before the name lets it count.
    for (auto at = text->find(word); at != std::string::npos; at = text->find(word, at + 1))
      if (at == 0 || !(std::isalnum(static_cast<unsigned char>((*text)[at - 1])) || (*text)[at - 1] == '_')) return true;
    return false;
  };
  const bool exports = holds("module.exports") || holds("exports.") || holds("export ");
  const bool serves = holds("listen(") || holds("createServer(") || holds("serve(") || holds("start(") ||
                      holds("require.main") || holds("import.meta.main");
  return exports && !serves;
}

// A script wins over an entry file. With pnpm, "dev" gives "pnpm run dev" and "start" gives "pnpm
// start". None means there is nothing to run, and node() then yields no stack.
std::optional<std::string> nodeRun(const Files& files, const json& package,
                                   const std::string& manager) {
  if (const auto script = nodeScript(package)) {
    if (*script != "start") return manager + " run " + *script;
    return manager == "bun" ? "bun run start" : manager + " start";
  }
  const auto entry = nodeEntry(files, package);
  if (!entry || onlyExports(files, *entry)) return std::nullopt;
  // A name that begins with a dash would reach node as an option, not as the file.
  return "node " + shellWord(entry->starts_with('-') ? "./" + *entry : *entry);
}

}  // namespace

std::optional<std::string> nodeScript(const json& package) {
  const json& scripts = objectAt(package, "scripts");
  for (const char* name : {"dev", "start", "serve"})
    if (scripts.contains(name)) return name;
  return std::nullopt;
}

// Climbs at most three parents: from /w/a/b/c it looks at /w/a/b, /w/a and /w. The nearest folder
// that qualifies wins.
std::optional<fs::path> nodeWorkspaceRoot(const fs::path& dir, StackDetector::Memo& memo,
                                          const fs::path& home) {
  const fs::path start = standardised(dir);
  // A folder with a lockfile of its own is installed on its own, so no root above it is looked
  // for.
  if (holdsAny(Files(start, memo), lockfiles)) return std::nullopt;
  const fs::path bound = lexicallyStandard(home);
  const fs::path projects = memo.projectsFolder().empty() ? fs::path() : standardised(memo.projectsFolder());
  fs::path candidate = start.parent_path();
  for (int level = 0; level < 3 && !candidate.empty(); ++level) {
    const Files files(candidate, memo);
    if (files.exists("pnpm-workspace.yaml")) return candidate;
    if (auto package = files.json("package.json"); package && package->contains("workspaces"))
      return candidate;
    // A bare lockfile is weaker evidence than a workspace declaration, so it counts only strictly
    // below the projects folder. When no projects folder is set, liesBelow is true everywhere and
    // the lockfile counts at any level.
    if (liesBelow(candidate, projects) && holdsAny(files, lockfiles)) return candidate;
    // Tested after the checks above, so the home folder itself may still be a root but nothing
    // over it. The file system root has no relative path and would be its own parent.
    if (!candidate.has_relative_path() || candidate == bound) return std::nullopt;
    candidate = candidate.parent_path();
  }
  return std::nullopt;
}

Stacks node(const Files& files) {
  const auto package = files.json("package.json");
  if (!package) return {};
  const auto root = StackDetector::nodeWorkspaceRoot(files.dir(), files.memo());
  // The manager is asked of the workspace root when there is one, and the same answer serves both
  // the run and the install command.
  const std::string manager =
      StackDetector::packageManager(root ? Files(*root, files.memo()) : files);
  auto run = nodeRun(files, *package, manager);
  if (!run) return {};

  std::string install = manager + " install";
  std::string marker = "node_modules";
  // In a workspace the install runs from the root, while the run command stays in the package's
  // folder. The marker is therefore the root's node_modules, written relative to this folder.
  if (root) {
    install = "cd " + CommandBuilder::quote(root->string()) + " && " + install;
    marker = StackDetector::relativeUp(standardised(files.dir()), *root) + "/node_modules";
  }

  const auto dependencies = dependencyNames(*package);
  ServiceKind kind = ServiceKind::frontend;
  std::string framework;
  // Frontend names are tried first, so a package with both "next" and "express" is a Next.js
  // frontend.
  if (auto frontend = firstFramework(frontendFrameworks, dependencies)) {
    framework = *frontend;
  } else if (auto backend = firstFramework(backendFrameworks, dependencies)) {
    kind = ServiceKind::backend;
    framework = *backend;
  } else {
    framework = "Node";
    // With no known framework the command decides: "node server.js" makes a backend, while a
    // script such as "npm run dev" stays a frontend. This has to be read before `run` is moved
    // into the result below.
    if (run->starts_with("node ")) kind = ServiceKind::backend;
  }
  return {DetectedStack{kind, std::move(framework), std::move(*run), std::move(install),
                        std::move(marker)}};
}

// Once package.json has parsed, node() is empty only when nodeRun found neither a script nor a
// usable entry file.
bool holdsPackageWithNothingToRun(const Files& files) { return files.json("package.json") && node(files).empty(); }

Stacks deno(const Files& files) {
  auto config = files.json("deno.json");
  if (!config) config = files.json("deno.jsonc");
  if (!config) {
    // A deno.jsonc with comments does not parse; the project is still a Deno one.
    if (!files.exists("deno.json") && !files.exists("deno.jsonc")) return {};
    // With an empty object no task is found, and the search falls through to the entry files.
    config = json::object();
  }
  const json& tasks = objectAt(*config, "tasks");
  // Tasks go before entry files, so a project with a "start" task and a main.ts runs "deno task
  // start".
  for (std::string_view task : denoTasks)
    if (tasks.contains(task)) return {plainStack(ServiceKind::app, "Deno", "deno task " + std::string(task))};
  if (auto entry = firstExisting(files, denoEntryFiles))
    return {plainStack(ServiceKind::app, "Deno", "deno run -A " + std::string(*entry))};
  return {};
}

}  // namespace quor::stackrules
