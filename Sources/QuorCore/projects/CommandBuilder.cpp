/*
 * Builds the shell lines that run a service or install what it needs, from the service's kind,
 * folder and framework. Run lines take the command of the stack detected in the folder and fall
 * back to a fixed one when no stack of that kind is found. The install functions all choose their
 * stack through one helper, so the markers, the command and the plan speak of the same stack.
 * Lines open with a quoted change of folder, and a small parser reads that opening back to tell
 * folder and command apart. The two must keep the same shape.
 */
#include "QuorCore/projects/CommandBuilder.hpp"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>

namespace quor {
namespace {

namespace fs = std::filesystem;

// The install marker of a Python stack; "venv" counts as well.
constexpr std::string_view pythonEnvironment = ".venv";

// Tried by the fallback command of the Python-shaped kinds, in this order.
constexpr std::array<std::string_view, 2> fallbackInterpreters{"venv/bin/python", ".venv/bin/python"};

// Explicit ASCII ranges, so the answer does not depend on the locale; bytes of non-ASCII
// characters fail and cause quoting.
bool isPlainCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("._:@/=+-").find(c) != std::string_view::npos;
}

// Quotes the folder even when it is a plain word, because `splitChangeInto` recognises a line by
// the opening "cd '".
std::string changeInto(const fs::path& directory) { return "cd " + CommandBuilder::quote(directory.string()) + " && "; }

// Reads back a line that `changeInto` began: the folder, and what follows " && ". None for a
// line of any other shape.
std::optional<std::pair<fs::path, std::string_view>> splitChangeInto(std::string_view line) {
  if (!line.starts_with("cd '")) return std::nullopt;
  std::string folder;
  // The index just past "cd '", where the folder's text begins.
  std::size_t at = 4;
  while (true) {
    const auto quote = line.find('\'', at);
    if (quote == std::string_view::npos) return std::nullopt;
    folder.append(line.substr(at, quote - at));
    // Inside single quotes the shell knows no escapes, so a quote either ends the folder or begins
    // the four characters '\'' that stand for one. For cd '/p/it'\''s' && ls the first quote is at
    // 9: the folder becomes /p/it', reading goes on at 13, and the quote at 14 ends it as /p/it's.
    if (line.substr(quote).starts_with("'\\''")) {
      folder += '\'';
      at = quote + 4;
      continue;
    }
    at = quote + 1;
    break;
  }
  constexpr std::string_view joiner = " && ";
  if (!line.substr(at).starts_with(joiner)) return std::nullopt;
  // The second half is a view into `line`, so the caller's text must outlive it.
  return std::pair{fs::path(folder), line.substr(at + joiner.size())};
}

// The run command for a folder with no detected stack of the kind. Flutter and Docker have one
// fixed answer; the other kinds are decided by the files present.
std::string fallbackBody(ServiceKind kind, const fs::path& directory,
                         const std::optional<std::string>& framework, const std::string& deviceSuffix,
                         StackDetector::Memo& memo) {
  switch (kind) {
    case ServiceKind::flutter:
      return "flutter run" + deviceSuffix;
    case ServiceKind::docker:
      return "docker compose up";
    case ServiceKind::frontend:
    case ServiceKind::backend:
    case ServiceKind::app:
      break;
  }
  std::string interpreter = "python3";
  for (std::string_view candidate : fallbackInterpreters)
    if (memo.exists(directory / candidate)) {
      // Stays relative to the folder, which works because `command` changes into it first.
      interpreter = candidate;
      break;
    }
  // Tested before the Python commands, so a folder with both a package.json and a virtual
  // environment runs npm.
  if (memo.exists(directory / "package.json")) return "npm run dev";
  if (framework == "FastAPI") return interpreter + " -m uvicorn main:app --reload";
  return interpreter + " manage.py runserver";
}

bool isWebShaped(ServiceKind kind) {
  return kind == ServiceKind::frontend || kind == ServiceKind::backend || kind == ServiceKind::app;
}

// The stack whose install the target's run needs: the stack of its kind. A kind the user chose
// that the folder's stack is not ("backend" for a Next.js folder) still runs in that stack's
// ecosystem ("npm run dev"), so then it is the stack the folder was detected with, by its
// framework.
std::optional<DetectedStack> installStack(const ServiceTarget& target, const fs::path& projectsFolder) {
  StackDetector::Memo memo(projectsFolder);
  if (auto found = CommandBuilder::stack(target.kind, target.directory, target.framework, memo)) return found;
  // Without a framework there is nothing to recognise the folder's own stack by. Flutter and
  // Docker targets never borrow another kind's install.
  if (!target.framework || !isWebShaped(target.kind)) return std::nullopt;
  for (auto& detected : StackDetector::detect(target.directory, true, memo))
    if (detected.framework == *target.framework && isWebShaped(detected.kind)) return detected;
  return std::nullopt;
}

}  // namespace

std::string CommandBuilder::quote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    // Closes the quoted text, adds an escaped quote and opens it again. Other characters, $ and
    // spaces included, need no care within single quotes.
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::string CommandBuilder::quoteIfNeeded(std::string_view text) {
  // Empty text must become '', or the argument would vanish from the line. "emulator-5554" stays
  // as it is, while "my phone" gets quotes.
  if (!text.empty() && std::all_of(text.begin(), text.end(), isPlainCharacter)) return std::string(text);
  return quote(text);
}

std::string CommandBuilder::flutterDeviceSuffix(std::string_view device) {
  return " -d " + quoteIfNeeded(device);
}

std::optional<DetectedStack> CommandBuilder::stack(ServiceKind kind, const fs::path& directory,
                                                   const std::optional<std::string>& framework,
                                                   const fs::path& projectsFolder) {
  StackDetector::Memo memo(projectsFolder);
  return stack(kind, directory, framework, memo);
}

std::optional<DetectedStack> CommandBuilder::stack(ServiceKind kind, const fs::path& directory,
                                                   const std::optional<std::string>& framework,
                                                   StackDetector::Memo& memo) {
  std::optional<DetectedStack> first;
  for (auto& detected : StackDetector::detect(directory, true, memo)) {
    if (detected.kind != kind) continue;
    // An exact framework match ends the search at once, even after `first` was set. With Vite and
    // then Next.js detected for the kind, "Next.js" picks the second; an unknown framework or none
    // picks Vite.
    if (framework && detected.framework == *framework) return detected;
    if (!first) first = std::move(detected);
  }
  return first;
}

std::string CommandBuilder::body(ServiceKind kind, const fs::path& directory,
                                 const std::optional<std::string>& framework,
                                 const std::optional<std::string>& flutterDevice,
                                 StackDetector::Memo& memo) {
  const std::string deviceSuffix = flutterDevice ? flutterDeviceSuffix(*flutterDevice) : "";
  // The device is added for Flutter alone, so a caller may pass one with any kind.
  if (auto found = stack(kind, directory, framework, memo))
    return found->run + (kind == ServiceKind::flutter ? deviceSuffix : "");
  return fallbackBody(kind, directory, framework, deviceSuffix, memo);
}

std::string CommandBuilder::command(ServiceKind kind, const fs::path& directory,
                                    const std::optional<std::string>& framework,
                                    const std::optional<std::string>& flutterDevice,
                                    const fs::path& projectsFolder) {
  StackDetector::Memo memo(projectsFolder);
  return command(kind, directory, framework, flutterDevice, memo);
}

std::string CommandBuilder::command(ServiceKind kind, const fs::path& directory,
                                    const std::optional<std::string>& framework,
                                    const std::optional<std::string>& flutterDevice,
                                    StackDetector::Memo& memo) {
  return changeInto(directory) + body(kind, directory, framework, flutterDevice, memo);
}

bool CommandBuilder::needsInstall(const ServiceTarget& target, const fs::path& projectsFolder) {
  const auto markers = installMarkers(target, projectsFolder);
  // No markers means nothing to check for, and `none_of` is true for an empty list, so that case
  // is ruled out first.
  return !markers.empty() && std::ranges::none_of(markers, [](const fs::path& marker) {
    // With an error code `exists` does not throw; a marker that cannot be examined counts as
    // absent.
    std::error_code error;
    return fs::exists(marker, error);
  });
}

std::vector<fs::path> CommandBuilder::installMarkers(const ServiceTarget& target, const fs::path& projectsFolder) {
  const auto found = installStack(target, projectsFolder);
  if (!found || !found->install || !found->installMarker) return {};
  const std::string& marker = *found->installMarker;
  // Either name of a Python environment counts, whichever the install step would make.
  if (marker == pythonEnvironment) return {target.directory / ".venv", target.directory / "venv"};
  // Folds ".." by text alone, without reading the disk: "../../node_modules" seen from
  // "/w/packages/a" becomes "/w/node_modules".
  return {(target.directory / marker).lexically_normal()};
}

std::vector<fs::path> CommandBuilder::environmentFolders(const ServiceTarget& target, const fs::path& projectsFolder) {
  const auto markers = installMarkers(target, projectsFolder);
  // Relies on `installMarkers` putting ".venv" before "venv"; with the order swapped, Python
  // environments would no longer be recognised here.
  const bool python = !markers.empty() && markers.front().filename() == pythonEnvironment;
  return python ? markers : std::vector<fs::path>{};
}

std::string CommandBuilder::installBody(const ServiceTarget& target, const fs::path& projectsFolder) {
  const auto found = installStack(target, projectsFolder);
  return found && found->install ? *found->install : "npm install";
}

std::string CommandBuilder::runBody(std::string_view line, const fs::path& directory) {
  const auto split = splitChangeInto(line);
  // Compares normalised paths, so "/p/a/../b" matches "/p/b", though a trailing slash still makes
  // a difference. A line that changes into another folder keeps its prefix, since dropping it
  // would change where the command runs.
  if (!split || split->first.lexically_normal() != directory.lexically_normal()) return std::string(line);
  return std::string(split->second);
}

std::string CommandBuilder::installCommand(const ServiceTarget& target, const fs::path& projectsFolder) {
  // For a workspace member the body has a folder change of its own, giving "cd '/w/a' && cd '/w'
  // && npm install"; the later one decides where the install runs.
  return changeInto(target.directory) + installBody(target, projectsFolder);
}

std::optional<CommandBuilder::InstallPlan> CommandBuilder::installPlan(const ServiceTarget& target,
                                                                      const fs::path& projectsFolder) {
  const auto found = installStack(target, projectsFolder);
  // Unlike `installBody`, there is no "npm install" to fall back on here.
  if (!found || !found->install) return std::nullopt;
  // Members "/w/a" and "/w/b" whose install is "cd '/w' && npm install" both give the folder "/w"
  // and the command "npm install". Normalising the folder lets such plans compare equal.
  if (const auto split = splitChangeInto(*found->install))
    return InstallPlan{split->first.lexically_normal(), std::string(split->second)};
  return InstallPlan{target.directory.lexically_normal(), *found->install};
}

}  // namespace quor
