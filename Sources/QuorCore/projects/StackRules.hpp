#pragma once
// The rules of the stack detector, one function per ecosystem, shared by the detector's source
// files only. Each rule looks at one folder and yields no stack or exactly one.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/projects/StackDetector.hpp"

namespace quor::stackrules {

using Files = StackDetector::Files;
using Stacks = std::vector<DetectedStack>;

Stacks node(const Files& files);
Stacks deno(const Files& files);
Stacks python(const Files& files);
Stacks ruby(const Files& files);
Stacks php(const Files& files);
Stacks go(const Files& files);
Stacks rust(const Files& files);
Stacks java(const Files& files);
Stacks dotnet(const Files& files);
Stacks elixir(const Files& files);
Stacks swift(const Files& files);
Stacks dart(const Files& files);
Stacks fallback(const Files& files);
Stacks docker(const Files& files);

// Whether the folder's build only gathers modules of its own folders, which are its services:
// a Maven POM of packaging "pom", a Gradle build whose settings include subprojects and that has
// no sources of its own.
bool buildsOnlyModules(const Files& files);
// Whether the folder holds a package.json the Node rule finds nothing to run in.
bool holdsPackageWithNothingToRun(const Files& files);

// The script of a package.json the Node rule runs: "dev", "start" or "serve", the first it has;
// none when it has none of them.
std::optional<std::string> nodeScript(const nlohmann::json& package);

// The workspace-root search with its upper bound given, so the bound can be tested without
// touching the real home folder.
std::optional<std::filesystem::path> nodeWorkspaceRoot(const std::filesystem::path& dir,
                                                       StackDetector::Memo& memo,
                                                       const std::filesystem::path& home);

// The path lexically standardised, without a trailing slash.
std::filesystem::path lexicallyStandard(const std::filesystem::path& path);
// The folder as an absolute, lexically standardised path without a trailing slash. A relative
// path whose base cannot be found (the working folder is gone) stays as it is.
std::filesystem::path standardised(const std::filesystem::path& dir);
// Whether `folder` lies below `above` (both standardised); any folder lies below none.
bool liesBelow(const std::filesystem::path& folder, const std::filesystem::path& above);

// Whether a folder the scan comes down through to `files`' folder is one `holds` says yes to:
// up to three folders above it, below the projects folder and never the home folder, where a
// manifest may be left by one install there. A project's own parts (a package's source, a PHP
// project's public folder) are never projects of their own.
bool liesInFolderWhere(const Files& files, const std::function<bool(const Files&)>& holds);

// A name read from a manifest or a folder, made safe to stand as one word of a shell line.
std::string shellWord(std::string_view name);

// A stack without an install step.
DetectedStack plainStack(ServiceKind kind, std::string framework, std::string run);

// The first name of `table` that exists in the folder.
template <std::size_t N>
std::optional<std::string_view> firstExisting(const Files& files,
                                              const std::array<std::string_view, N>& table) {
  for (std::string_view name : table)
    if (files.exists(name)) return name;
  return std::nullopt;
}

}  // namespace quor::stackrules
