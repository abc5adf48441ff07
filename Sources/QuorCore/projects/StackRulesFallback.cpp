// The fallback rule (Procfile, Makefile, static site) and the Docker Compose rule.
#include <set>

#include "QuorCore/projects/StackRules.hpp"

namespace quor::stackrules {
namespace {

constexpr std::array<std::string_view, 4> makeTargets{"dev", "start", "serve", "run"};
constexpr std::array<std::string_view, 4> composeFiles{"docker-compose.yml", "docker-compose.yaml",
                                                       "compose.yml", "compose.yaml"};

// Lines split at line feeds; a carriage return ending a line goes with the line break, so files
// written with CR LF read like any other. Empty lines are dropped.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> result;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) result.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return result;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The command of the first "web:" line of a Procfile; empty when there is none.
std::string_view procfileWeb(std::string_view text) {
  for (std::string_view line : lines(text))
    if (line.starts_with("web:")) return trimmed(line.substr(4));
  return {};
}

// A variable's assignment, not a rule: "dev = 1", "dev ?= 1", "dev += 1", "dev != cmd" (an
// equals sign before the colon, as in "URL = http://localhost:8000"), or "dev := 1", "dev ::= 1",
// "dev :::= 1" (the colons end in one).
bool isAssignment(std::string_view line, std::size_t colon) {
  if (line.substr(0, colon).find('=') != std::string_view::npos) return true;
  const auto afterColons = line.find_first_not_of(':', colon);
  return afterColons != std::string_view::npos && line[afterColons] == '=';
}

std::set<std::string_view> makefileTargets(std::string_view text) {
  std::set<std::string_view> targets;
  for (std::string_view line : lines(text)) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || line.starts_with('\t') || line.starts_with(' ')) continue;
    if (isAssignment(line, colon)) continue;
    targets.insert(trimmed(line.substr(0, colon)));
  }
  return targets;
}

}  // namespace

Stacks fallback(const Files& files) {
  if (auto procfile = files.text("Procfile")) {
    // The Procfile's web line is the owner's own shell command, taken as written.
    if (auto web = procfileWeb(*procfile); !web.empty())
      return {plainStack(ServiceKind::backend, "Procfile", std::string(web))};
  }
  auto makefile = files.text("Makefile");
  if (!makefile) makefile = files.text("makefile");
  if (makefile) {
    const auto targets = makefileTargets(*makefile);
    for (std::string_view target : makeTargets)
      if (targets.contains(target))
        return {plainStack(ServiceKind::app, "Make", "make " + std::string(target))};
  }
  // An index.html below a folder with a package.json is that package's own source (a template
  // its bundler fills in, a page it serves), never a site of its own.
  if (files.exists("index.html") &&
      !liesInFolderWhere(files, [](const Files& above) { return above.exists("package.json"); }))
    return {plainStack(ServiceKind::frontend, "Static site", "python3 -m http.server 8000")};
  return {};
}

Stacks docker(const Files& files) {
  if (!firstExisting(files, composeFiles)) return {};
  return {plainStack(ServiceKind::docker, "Docker", "docker compose up")};
}

}  // namespace quor::stackrules
