#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorCore/projects/StackDetector.hpp"

namespace quor {

// Everything that turns names into shell lines. The quoting rule is the one used for every
// path and free text that goes into a shell line anywhere in the system. The run and install
// commands ask the stack detector afresh for the folder (nothing is cached), so they reflect
// the folder as it is now; each is one line for the login shell's `-lc`. Those that take
// `projectsFolder` (the folder the user keeps projects in) need it to find a JavaScript
// workspace as a scan of that folder finds it (`StackDetector::nodeWorkspaceRoot`); without
// it a lockfile anywhere above counts.
struct CommandBuilder {
  // 'text', each ' inside written as '\''.
  static std::string quote(std::string_view text);
  // The text as it is when it is a plain word (ASCII letters, digits and . _ : @ / = + -, at
  // least one character), else `quote` of it. For device ids.
  static std::string quoteIfNeeded(std::string_view text);
  // " -d <device>", the device quoted when needed: how a Flutter run is aimed at a device.
  static std::string flutterDeviceSuffix(std::string_view device);

  // "cd '<directory>' && <run body>": the detected stack of that kind (preferring the given
  // framework), else a fixed command of the kind. The device counts for Flutter only.
  static std::string command(ServiceKind kind, const std::filesystem::path& directory,
                             const std::optional<std::string>& framework,
                             const std::optional<std::string>& flutterDevice,
                             const std::filesystem::path& projectsFolder = {});
  // The same, reading the folder through a scan's memo.
  static std::string command(ServiceKind kind, const std::filesystem::path& directory,
                             const std::optional<std::string>& framework,
                             const std::optional<std::string>& flutterDevice, StackDetector::Memo& memo);

  // The stack of that kind detected in the folder (fallback rules allowed): the first whose
  // framework equals the given one, else the first of the kind.
  static std::optional<DetectedStack> stack(ServiceKind kind, const std::filesystem::path& directory,
                                            const std::optional<std::string>& framework,
                                            const std::filesystem::path& projectsFolder = {});
  static std::optional<DetectedStack> stack(ServiceKind kind, const std::filesystem::path& directory,
                                            const std::optional<std::string>& framework,
                                            StackDetector::Memo& memo);

  // A run line as a person reads and edits it: what runs once in `directory`. A line that
  // `command` built for that folder loses its "cd '<directory>' && "; any other line is the line
  // itself. The service runs in its folder whatever its line says first.
  static std::string runBody(std::string_view line, const std::filesystem::path& directory);

  // The target's stack has an install step and none of its install markers exists yet. Only
  // existence counts: an empty node_modules counts as installed. The target's stack is the one
  // of its kind, or, for a kind the user chose that the folder has no stack of, the folder's
  // stack of the target's framework.
  static bool needsInstall(const ServiceTarget& target, const std::filesystem::path& projectsFolder = {});
  // Where the install markers of the target's install step lie (a Python environment under
  // either of its names); none when the stack has no install step or no marker.
  static std::vector<std::filesystem::path> installMarkers(const ServiceTarget& target,
                                                           const std::filesystem::path& projectsFolder = {});
  // Those of them that are an environment the install step makes itself before it installs
  // anything (a Python environment); none for other stacks.
  static std::vector<std::filesystem::path> environmentFolders(const ServiceTarget& target,
                                                               const std::filesystem::path& projectsFolder = {});
  // The stack's install command; "npm install" when it has none.
  static std::string installBody(const ServiceTarget& target, const std::filesystem::path& projectsFolder = {});
  // "cd '<folder>' && <install body>".
  static std::string installCommand(const ServiceTarget& target, const std::filesystem::path& projectsFolder = {});

  // Where a target's install runs and what runs there. A workspace member's install body
  // changes into the workspace root first; here that root is the folder and the rest the
  // command, so members of one workspace share one plan.
  struct InstallPlan {
    std::filesystem::path folder;
    std::string command;
    auto operator<=>(const InstallPlan&) const = default;
  };
  // None when the target's stack has no install step.
  static std::optional<InstallPlan> installPlan(const ServiceTarget& target,
                                                const std::filesystem::path& projectsFolder = {});

 private:
  static std::string body(ServiceKind kind, const std::filesystem::path& directory,
                          const std::optional<std::string>& framework,
                          const std::optional<std::string>& flutterDevice, StackDetector::Memo& memo);
};

}  // namespace quor
