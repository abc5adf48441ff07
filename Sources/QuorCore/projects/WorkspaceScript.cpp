#include "QuorCore/projects/WorkspaceScript.hpp"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/projects/StackDetector.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;
using Names = std::vector<std::string_view>;

// One command of a shell line, its words with the quotes taken off; `carriesFolder` is false
// when what follows runs in a shell of its own (after `&`, `|` or a bracket), so a `cd` in it
// does not reach the next command.
struct Command {
  Words words;
  bool carriesFolder = true;
};

// The commands of a shell line as a POSIX shell splits them, well enough to read which
// programs it runs: quotes, backslashes and the operators between commands.
std::vector<Command> commandsOf(std::string_view line) {
  std::vector<Command> commands;
  Command current;
  std::string word;
  bool inWord = false;
  const auto endWord = [&] {
    if (inWord) current.words.push_back(std::exchange(word, {}));
    inWord = false;
  };
  const auto endCommand = [&](bool carries) {
    endWord();
    if (!current.words.empty()) commands.push_back(std::exchange(current, {}));
    if (!carries && !commands.empty()) commands.back().carriesFolder = false;
  };
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    const bool doubled = at + 1 < line.size() && line[at + 1] == c;
    if (c == '\'') {
      const auto end = std::min(line.find('\'', at + 1), line.size());
      word += line.substr(at + 1, end - at - 1);
      inWord = true;
      at = end;
    } else if (c == '"') {
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && std::string_view("\"\\$`").find(line[at + 1]) != std::string_view::npos) ++at;
        word += line[at];
      }
      inWord = true;
    } else if (c == '\\') {
      if (at + 1 < line.size() && line[at + 1] != '\n') {
        word += line[at + 1];
        inWord = true;
      }
      ++at;
    } else if (c == '#' && !inWord) {
      // A comment runs to the end of its line: what it names never runs.
      at = std::min(line.find('\n', at), line.size()) - 1;
    } else if (c == ' ' || c == '\t') {
      endWord();
    } else if (c == '\n' || c == ';') {
      endCommand(true);
    } else if (c == '&' || c == '|') {
      endCommand(doubled);
      if (doubled) ++at;
    } else if (c == '(' || c == ')') {
      endCommand(false);
    } else {
      word += c;
      inWord = true;
    }
  }
  endCommand(true);
  return commands;
}

// The program's own name: "./node_modules/.bin/turbo" runs turbo.
std::string_view programName(std::string_view word) { return word.substr(word.rfind('/') + 1); }

bool isAssignment(std::string_view word) {
  const auto equals = word.find('=');
  if (equals == 0 || equals == std::string_view::npos) return false;
  return std::all_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(equals),
                     [](char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }) &&
         !std::isdigit(static_cast<unsigned char>(word.front()));
}

bool isOneOf(std::string_view word, const Names& names) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

// The command without what only sets up the program it runs: variables, `cross-env`, `npx`,
// `pnpm exec`, `dotenv --` and the like, with their options.
Words withoutPrefixes(Words words) {
  std::size_t start = 0;
  const auto optionsAfter = [&] {
    while (start < words.size() && words[start].starts_with('-')) ++start;
  };
  while (start < words.size()) {
    const auto program = programName(words[start]);
    if (isAssignment(words[start])) {
      ++start;
    } else if (isOneOf(program, {"cross-env", "env", "npx", "pnpx", "bunx", "nohup", "time", "exec", "command"})) {
      ++start;
      optionsAfter();
    } else if (program == "dotenv") {
      const auto dashes = std::find(words.begin() + static_cast<std::ptrdiff_t>(start), words.end(), "--");
      start = dashes == words.end() ? start + 1 : static_cast<std::size_t>(dashes - words.begin()) + 1;
    } else if (isOneOf(program, {"npm", "pnpm", "yarn", "bun"}) && start + 1 < words.size() &&
               isOneOf(words[start + 1], {"exec", "dlx", "x"})) {
      start += 2;
      optionsAfter();
    } else {
      break;
    }
  }
  return Words(words.begin() + static_cast<std::ptrdiff_t>(start), words.end());
}

// An option's value, given as "--name=value" or as the next word; `at` moves past it.
std::optional<std::string> optionValue(const Words& words, std::size_t& at, const Names& names) {
  const std::string_view word = words[at];
  for (const auto name : names) {
    if (word == name && at + 1 < words.size()) return words[++at];
    if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=')
      return std::string(word.substr(name.size() + 1));
  }
  return std::nullopt;
}

// How each package manager names its options that run packages' scripts.
struct ManagerOptions {
  Names every;    // every package
  Names filters;  // the packages named
  Names folder;   // the package in a folder
};

ManagerOptions managerOptions(std::string_view manager) {
  if (manager == "npm") return {{"--workspaces", "-ws"}, {"--workspace", "-w"}, {"--prefix"}};
  if (manager == "pnpm") return {{"--recursive", "-r"}, {"--filter", "-F"}, {"--dir", "-C"}};
  if (manager == "bun") return {{}, {"--filter", "-F"}, {"--cwd"}};
  return {{}, {}, {"--cwd"}};  // yarn
}

// The items of a list a tool takes in one word: "web,api".
std::vector<std::string> listed(std::string_view list, char separator = ',') {
  std::vector<std::string> items;
  for (std::size_t start = 0; start <= list.size();) {
    const auto end = std::min(list.find(separator, start), list.size());
    if (end > start) items.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// A script that starts a package's server: its "dev", "start" or "serve", or one of their kinds
// ("dev:web", "start:prod"). A build, a test, a lint or an install starts none.
bool startsServer(std::string_view script) {
  for (const std::string_view server : {"dev", "start", "serve"})
    if (script == server || (script.starts_with(server) && script.size() > server.size() && script[server.size()] == ':'))
      return true;
  return false;
}

bool isManager(std::string_view program) { return isOneOf(program, {"npm", "pnpm", "yarn", "bun"}); }

// The script a package manager's command runs in the package it works on: `run dev`, `start`,
// pnpm's, yarn's and bun's bare `dev`; none for its own commands (an install, an exec).
std::optional<std::string> packageScript(std::string_view manager, const Words& rest) {
  if (rest.empty()) return std::nullopt;  // a bare `yarn` or `pnpm` installs
  if (isOneOf(rest[0], {"run", "run-script", "rum", "urn"})) return rest.size() > 1 ? std::optional(rest[1]) : std::nullopt;
  if (isOneOf(rest[0], {"start", "test", "restart", "stop"})) return rest[0];
  if (manager == "npm" ||
      isOneOf(rest[0], {"install", "i", "ci", "add", "remove", "rm", "uninstall", "update", "up", "upgrade", "exec", "dlx",
                        "x", "create", "init", "link", "unlink", "publish", "pack", "audit", "outdated", "list", "ls",
                        "why", "prune", "dedupe", "rebuild", "config", "cache", "import", "fetch", "patch", "version",
                        "info", "view", "bin", "root", "store", "env", "workspace", "workspaces"}))
    return std::nullopt;
  return rest[0];
}

// The words of a command that are not options.
Words operands(const Words& arguments) {
  Words found;
  for (const auto& word : arguments) {
    if (word == "--") break;
    if (!word.starts_with('-')) found.push_back(word);
  }
  return found;
}

// Whether a command run in a package's folder starts that package: its package manager running
// its server script, or a program of its own that says it does not build, test or install.
bool startsPackage(const Words& words) {
  const auto program = programName(words.front());
  const auto rest = operands(Words(words.begin() + 1, words.end()));
  if (isManager(program)) {
    const auto script = packageScript(program, rest);
    return script && startsServer(*script);
  }
  return rest.empty() || !isOneOf(rest[0], {"build", "test", "lint", "install", "ci", "typecheck", "check", "generate"});
}

// What a script reaches, read command by command, through the root's scripts it runs.
class ScriptReader {
 public:
  explicit ScriptReader(const nlohmann::json& scripts) : scripts_(scripts) {}

  WorkspaceScript read(const std::string& name) {
    readScript(name, 0);
    return std::move(found_);
  }

 private:
  // A script refers to others; a cycle, or a chain deeper than any real one, ends here.
  static constexpr int deepestChain = 8;
  // The names matched against patterns and the packages taken, in all: a package.json the
  // store reads may hold thousands of scripts each naming all the others, and its reading holds
  // up a run. A real root's reading takes a few hundred.
  static constexpr std::size_t mostSteps = 200'000;

  // Counts `steps` of reading; false, with the rest left unread, once the reading is over its
  // bound. What it did not read may run anything: it counts as work of the root's own, so the
  // root's script still runs.
  bool spend(std::size_t steps) {
    steps_ += steps;
    if (steps_ <= mostSteps) return true;
    found_.ownWork = true;
    return false;
  }

  void readScript(const std::string& name, int depth) {
    if (depth > deepestChain || !visited_.insert(name).second) return;
    const auto script = scripts_.find(name);
    if (script != scripts_.end() && script->is_string()) readLine(script->get<std::string>(), depth + 1);
  }

  // The root's scripts a pattern names, each read; `matches` says whether a name is one of them.
  // A pattern is followed once: the scripts it names are read by then.
  template <class Matches>
  void readScriptsMatching(const std::string& pattern, int depth, Matches matches) {
    if (!followed_.insert(pattern).second) return;
    for (const auto& [name, script] : scripts_.items()) {
      if (!spend(1)) return;
      if (matches(name)) readScript(name, depth);
    }
  }

  // The root's scripts concurrently's pattern names: "dev-*", "dev:*(!lint)" (all of dev:*
  // but dev:lint).
  void readScripts(std::string pattern, int depth) {
    const std::string written = pattern;
    std::string excluded;
    if (const auto open = pattern.find("(!"); open != std::string::npos && pattern.ends_with(')')) {
      const auto left = pattern.substr(open + 2, pattern.size() - open - 3);
      pattern.erase(open);
      excluded = pattern;
      if (const auto star = excluded.find('*'); star != std::string::npos) excluded.replace(star, 1, left);
    }
    readScriptsMatching("concurrently " + written, depth, [&](const std::string& name) {
      return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0 && (excluded.empty() || excluded != name);
    });
  }

  void readLine(std::string_view line, int depth) {
    fs::path folder;  // below the root, where a `cd` went; empty: the root itself
    bool elsewhere = false;  // a `cd` left the root
    for (const auto& command : commandsOf(line)) {
      const auto words = withoutPrefixes(command.words);
      if (!words.empty() && programName(words.front()) == "cd") {
        const std::string target = words.size() > 1 ? words[1] : "~";
        const auto entered = (folder / target).lexically_normal();
        elsewhere = elsewhere || target.starts_with('/') || target.starts_with('~') || *entered.begin() == "..";
        folder = entered == "." ? fs::path() : entered;
      } else if (!words.empty()) {
        if (elsewhere || (!folder.empty() && !startsPackage(words))) found_.ownWork = true;
        else if (!folder.empty()) takePackage(folder.string());
        else readCommand(words, depth);
      }
      if (!command.carriesFolder) {
        folder.clear();
        elsewhere = false;
      }
    }
  }

  void takePackage(std::string package) {
    if (spend(1)) found_.packages.push_back(std::move(package));
  }

  // What a workspace tool runs in packages: where it starts their servers, the packages `named`
  // (every package when none is named); anything else (a build, an install) is work of the
  // root's own.
  void runInPackages(bool startsServers, const std::vector<std::string>& named) {
    if (!startsServers) {
      found_.ownWork = true;
      return;
    }
    if (named.empty()) found_.everyPackage = true;
    for (const auto& package : named) takePackage(package);
  }

  void readCommand(const Words& words, int depth) {
    const auto program = programName(words.front());
    const Words arguments(words.begin() + 1, words.end());
    if (isOneOf(program, {"echo", "printf", "true", ":", "wait", "exit", "sleep", "export", "set", "trap", "clear"})) return;
    if (isManager(program)) return readManager(program, arguments, depth);
    if (program == "concurrently") return readConcurrently(arguments, depth);
    if (isOneOf(program, {"npm-run-all", "npm-run-all2", "run-p", "run-s"})) return readRunAll(arguments, depth);
    if (program == "turbo") return readTurbo(arguments);
    if (program == "lerna") return readLerna(arguments);
    if (program == "nx") return readNx(arguments);
    found_.ownWork = true;
  }

  // The packages a tool's filter options name and its other operands.
  struct ToolRun {
    std::vector<std::string> named;
    Words operands;
  };
  static ToolRun toolRun(const Words& arguments, const Names& filters) {
    ToolRun run;
    for (std::size_t at = 0; at < arguments.size() && arguments[at] != "--"; ++at) {
      if (auto value = optionValue(arguments, at, filters)) {
        const auto named = listed(*value);
        run.named.insert(run.named.end(), named.begin(), named.end());
      } else if (!arguments[at].starts_with('-')) {
        run.operands.push_back(arguments[at]);
      }
    }
    return run;
  }

  // turbo's tasks are its operands, after an optional `run`.
  void readTurbo(const Words& arguments) {
    auto run = toolRun(arguments, {"--filter", "-F"});
    if (!run.operands.empty() && run.operands.front() == "run") run.operands.erase(run.operands.begin());
    runInPackages(std::any_of(run.operands.begin(), run.operands.end(), startsServer), run.named);
  }

  // `lerna run dev` runs a script in each package, `lerna exec -- vite` a command.
  void readLerna(const Words& arguments) {
    const auto run = toolRun(arguments, {"--scope"});
    const auto verb = run.operands.empty() ? std::string() : run.operands.front();
    const auto command = std::find(arguments.begin(), arguments.end(), "--");
    if (verb == "run") runInPackages(run.operands.size() > 1 && startsServer(run.operands[1]), run.named);
    else if (verb == "exec" && command != arguments.end() && command + 1 != arguments.end())
      runInPackages(startsPackage(Words(command + 1, arguments.end())), run.named);
    else found_.ownWork = true;
  }

  // nx runs targets of its projects: `nx run-many -t serve -p web,api`, `nx run web:serve`, and
  // a target by its own name, `nx serve web`.
  void readNx(const Words& arguments) {
    const auto run = toolRun(arguments, {"--projects", "-p"});
    const auto verb = run.operands.empty() ? std::string() : run.operands.front();
    if (verb == "run-many") {
      const auto targets = toolRun(arguments, {"--targets", "--target", "-t"}).named;
      runInPackages(std::any_of(targets.begin(), targets.end(), startsServer), run.named);
    } else if (verb == "run" && run.operands.size() > 1 && run.operands[1].find(':') != std::string::npos) {
      // project:target, or project:target:configuration
      const auto parts = listed(run.operands[1], ':');
      runInPackages(startsServer(parts.size() > 1 ? parts[1] : ""), {parts.front()});
    } else if (run.operands.size() > 1 && startsServer(verb)) {
      runInPackages(true, {run.operands[1]});
    } else {
      found_.ownWork = true;
    }
  }

  void readManager(std::string_view manager, const Words& arguments, int depth) {
    const auto options = managerOptions(manager);
    Words rest;
    std::vector<std::string> packages;
    bool every = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
      const auto& word = arguments[at];
      if (word == "--") break;  // what follows goes to the script
      if (isOneOf(word, options.every)) every = true;
      else if (auto named = optionValue(arguments, at, options.filters)) packages.push_back(*named);
      else if (auto folder = optionValue(arguments, at, options.folder)) packages.push_back(*folder);
      else if (!word.starts_with('-')) rest.push_back(word);
    }
    // Whether the command, from its operand `from` on, runs a server script in the packages.
    const auto startsServers = [&](std::size_t from) {
      const auto script = packageScript(manager, Words(rest.begin() + static_cast<std::ptrdiff_t>(from), rest.end()));
      return script && startsServer(*script);
    };
    if (every) return runInPackages(startsServers(0), {});
    if (!packages.empty()) return runInPackages(startsServers(0), packages);
    // yarn's `workspaces foreach run dev` (Berry) and `workspaces run dev` (1.x); `workspace web dev`.
    if (manager == "yarn" && !rest.empty() && rest[0] == "workspaces")
      return runInPackages(startsServers(rest.size() > 1 && rest[1] == "foreach" ? 2 : 1), {});
    if (manager == "yarn" && rest.size() > 1 && rest[0] == "workspace") return runInPackages(startsServers(2), {rest[1]});
    if (auto script = scriptRun(manager, rest)) return readScript(*script, depth);
    found_.ownWork = true;
  }

  // The root script a package manager's command runs: `npm run dev`, `npm start`, `pnpm dev`.
  std::optional<std::string> scriptRun(std::string_view manager, const Words& rest) const {
    if (rest.empty()) return std::nullopt;
    if (isOneOf(rest[0], {"run", "run-script", "rum", "urn"})) return rest.size() > 1 ? std::optional(rest[1]) : std::nullopt;
    if (isOneOf(rest[0], {"start", "test", "restart", "stop"})) return rest[0];
    // Other managers run a script by its bare name, where no command of theirs has that name.
    if (manager != "npm" && scripts_.contains(rest[0])) return rest[0];
    return std::nullopt;
  }

  void readConcurrently(const Words& arguments, int depth) {
    for (std::size_t at = 0; at < arguments.size(); ++at) {
      const auto& word = arguments[at];
      if (word.starts_with('-')) {
        // An option that takes a value: the value is no command.
        if (word.find('=') == std::string::npos &&
            isOneOf(word, {"-n", "--names", "-c", "--prefix-colors", "-p", "--prefix", "-l", "--prefix-length", "-t",
                           "--timestamp-format", "-s", "--success", "--restart-tries", "--restart-after",
                           "--default-input-target", "-m", "--max-processes", "--hide", "--names-separator",
                           "--kill-signal"}))
          ++at;
        continue;
      }
      // "npm:dev-*" runs the root's scripts the pattern names; "(!…)" leaves some out.
      const auto colon = word.find(':');
      if (colon != std::string::npos && isManager(std::string_view(word).substr(0, colon)))
        readScripts(word.substr(colon + 1), depth);
      else
        readLine(word, depth);
    }
  }

  // npm-run-all's patterns take ":" as the separator of names, as a path takes "/".
  void readRunAll(const Words& arguments, int depth) {
    for (std::size_t at = 0; at < arguments.size(); ++at) {
      const auto& word = arguments[at];
      if (word.starts_with('-')) {
        if (isOneOf(word, {"--max-parallel", "--npm-path"})) ++at;
        continue;
      }
      std::string pattern = word;
      std::replace(pattern.begin(), pattern.end(), ':', '/');
      readScriptsMatching("run-all " + pattern, depth, [&](const std::string& name) {
        std::string path = name;
        std::replace(path.begin(), path.end(), ':', '/');
        return ::fnmatch(pattern.c_str(), path.c_str(), FNM_PATHNAME) == 0;
      });
    }
  }

  const nlohmann::json& scripts_;
  std::set<std::string> visited_;
  std::set<std::string> followed_;
  std::size_t steps_ = 0;
  WorkspaceScript found_;
};

// A package as a tool names it: "./apps/web/" is "apps/web"; pnpm's "web..." and "...web" take
// the packages around "web", which is one of them.
std::string cleanedPackage(std::string spec) {
  if (spec.starts_with("{") && spec.ends_with("}")) spec = spec.substr(1, spec.size() - 2);
  while (spec.starts_with("...")) spec.erase(0, 3);
  while (spec.ends_with("...")) spec.erase(spec.size() - 3);
  while (spec.starts_with("./")) spec.erase(0, 2);
  while (spec.ends_with('/')) spec.pop_back();
  return spec;
}

// The workspace script a target runs: its folder's own Node script, where the target runs just
// that (the user's own command is theirs to keep).
std::optional<WorkspaceScript> scriptRunBy(const ServiceTarget& target, StackDetector::Memo& memo) {
  const auto script = StackDetector::nodeScript(target.directory, memo);
  if (!script) return std::nullopt;
  const auto stacks = StackDetector::detect(target.directory, true, memo);
  if (stacks.empty() || target.command != "cd " + CommandBuilder::quote(target.directory.string()) + " && " + stacks.front().run)
    return std::nullopt;
  return WorkspaceScript::of(script->scripts, script->name);
}

// A command the user set (an override's), which is theirs to run as it is: no stack of the
// folder runs it.
bool setByUser(const ServiceTarget& target, StackDetector::Memo& memo) {
  const auto body = CommandBuilder::runBody(target.command, target.directory);
  const auto stacks = StackDetector::detect(target.directory, true, memo);
  return std::none_of(stacks.begin(), stacks.end(), [&](const DetectedStack& stack) { return stack.run == body; });
}

// `folder` relative to `root` when it lies below it.
std::optional<fs::path> below(const fs::path& folder, const fs::path& root) {
  auto relative = folder.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "." || *relative.begin() == "..") return std::nullopt;
  return relative;
}

std::optional<std::string> packageName(const fs::path& folder, StackDetector::Memo& memo) {
  const auto package = StackDetector::Files(folder, memo).json("package.json");
  if (!package) return std::nullopt;
  const auto name = package->find("name");
  return name != package->end() && name->is_string() ? std::optional(name->get<std::string>()) : std::nullopt;
}

}  // namespace

bool WorkspaceScript::reaches(const fs::path& folder, const std::optional<std::string>& name) const {
  if (everyPackage) return true;
  return std::any_of(packages.begin(), packages.end(), [&](const std::string& spec) {
    const auto cleaned = cleanedPackage(spec);
    if (cleaned.empty() || cleaned.starts_with('!')) return false;
    return ::fnmatch(cleaned.c_str(), folder.c_str(), FNM_PATHNAME) == 0 ||
           (name && ::fnmatch(cleaned.c_str(), name->c_str(), 0) == 0);
  });
}

WorkspaceScript WorkspaceScript::of(const nlohmann::json& scripts, const std::string& name) {
  return ScriptReader(scripts).read(name);
}

bool WorkspaceScript::reachesTarget(const ServiceTarget& target, const fs::path& root,
                                    StackDetector::Memo& memo) const {
  const auto folder = below(target.directory, root);
  return folder && reaches(*folder, packageName(target.directory, memo));
}

std::vector<ServiceTarget> WorkspaceScript::startedOnce(std::vector<ServiceTarget> targets,
                                                        const fs::path& projectsFolder) {
  StackDetector::Memo memo(projectsFolder);
  std::vector<bool> dropped(targets.size(), false);
  for (std::size_t root = 0; root < targets.size(); ++root) {
    // Most targets have none below them, whose script is not worth reading.
    const bool anyBelow = std::any_of(targets.begin(), targets.end(), [&](const ServiceTarget& other) {
      return below(other.directory, targets[root].directory).has_value();
    });
    if (dropped[root] || !anyBelow) continue;
    const auto script = scriptRunBy(targets[root], memo);
    if (!script || !script->runsPackages()) continue;
    std::vector<std::size_t> reached;
    for (std::size_t other = 0; other < targets.size(); ++other)
      if (other != root && !dropped[other] && script->reachesTarget(targets[other], targets[root].directory, memo))
        reached.push_back(other);
    if (reached.empty()) continue;
    if (!script->ownWork) dropped[root] = true;
    else
      for (const auto other : reached) dropped[other] = !setByUser(targets[other], memo);
  }
  std::vector<ServiceTarget> started;
  for (std::size_t index = 0; index < targets.size(); ++index)
    if (!dropped[index]) started.push_back(std::move(targets[index]));
  return started;
}

std::vector<ServiceTarget> WorkspaceScript::setUpBefore(const std::vector<ServiceTarget>& started,
                                                        const std::vector<ServiceTarget>& projectTargets,
                                                        const fs::path& projectsFolder) {
  StackDetector::Memo memo(projectsFolder);
  auto setUp = started;
  for (const auto& root : started) {
    const auto script = scriptRunBy(root, memo);
    if (!script || !script->runsPackages()) continue;
    for (const auto& target : projectTargets) {
      // The run may have read a started target's folder again since the scan.
      const bool listed = std::any_of(setUp.begin(), setUp.end(), [&](const ServiceTarget& other) {
        return other.directory == target.directory && other.kind == target.kind;
      });
      if (!listed && script->reachesTarget(target, root.directory, memo)) setUp.push_back(target);
    }
  }
  return setUp;
}

}  // namespace quor
