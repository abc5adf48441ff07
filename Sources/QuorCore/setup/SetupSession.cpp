/*
 * Turns install commands into readable titles and sets up a session in its confirm phase; `mark`
 * then changes the status of a single step and leaves the phase alone.
 */
#include "QuorCore/setup/SetupSession.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

constexpr std::array<std::string_view, 4> packageTools{"pnpm", "yarn", "bun", "npm"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> knownCommands{{
    {"uv sync", "Sync the Python environment with uv"},
    {"poetry install", "Install Python packages with Poetry"},
    {"composer install", "Install Composer packages"},
    {"flutter pub get", "Get Flutter packages"},
    {"dart pub get", "Get Dart packages"},
    {"bundle install", "Install Ruby gems"},
    {"mix deps.get", "Get Elixir dependencies"},
    {"dotnet restore", "Restore .NET packages"},
}};

}  // namespace

std::string SetupStep::describe(std::string_view command) {
  // Spaces and tabs only: a line break at either end is part of the command.
  const auto trimmed = trimmingSpacesAndTabs(command);
  // The whole command must match: "npm install" gets the title, while "npm install --force" falls
  // through to "Run npm install --force".
  for (auto tool : packageTools)
    if (trimmed == std::string(tool) + " install") return "Install packages with " + std::string(tool);
  // Part of the command is enough here, so "python3 -m venv .venv" gets this title whatever the
  // interpreter is called and whatever follows.
  if (trimmed.find("-m venv") != std::string_view::npos) return "Create a Python environment and install requirements";
  for (const auto& [known, title] : knownCommands)
    if (trimmed == known) return std::string(title);
  return "Run " + std::string(trimmed);
}

// Inside the initialisers `project` and `steps` mean the parameters, which are empty or
// unspecified after the move; the members hold the values.
SetupSession::SetupSession(Project project, std::vector<SetupStep> steps)
    : project(std::move(project)), steps(std::move(steps)), phase(Phase::confirm()) {}

void SetupSession::mark(const ServiceID& id, SetupStep::Status status) {
  auto step = std::find_if(steps.begin(), steps.end(), [&](const SetupStep& s) { return s.id == id; });
  if (step != steps.end()) step->status = status;
}

}  // namespace quor
