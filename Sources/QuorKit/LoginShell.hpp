#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// The one decision of which shell runs services, installs, agents, detection and terminals:
// the user's login shell from the password database when it is one that speaks POSIX quoting
// (sh, bash, zsh, dash, ksh, mksh), else /bin/bash, else /bin/sh.
namespace LoginShell {

std::string path();

// {shell, "-lc", command}: a login shell, so the user's PATH applies. Once the interactive
// login shell's environment is resolved, its PATH is put back in front (see `commandLine`).
std::vector<std::string> commandArguments(const std::string& command);

// `command` with `resolvedPath` in front of whatever PATH the login profiles leave: a profile
// may reset PATH (Debian's /etc/profile does), which would lose what ~/.bashrc added.
std::string commandLine(const std::string& command, const std::optional<std::string>& resolvedPath);

// {shell, "-l"}: an interactive login shell for a terminal.
std::vector<std::string> terminalArguments();

// The rule itself, for a given password-database shell and executable test.
std::string choose(std::string_view passwordShell,
                   const std::function<bool(const std::string&)>& isExecutable);

}  // namespace LoginShell
}  // namespace quor
