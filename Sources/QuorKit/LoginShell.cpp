/*
 * Builds the argument lists that start the user's shell. path() hands choose() the password
 * database's shell and a real access check; commandArguments() puts the resolved PATH before the
 * command, and terminalArguments() passes no command at all.
 */
#include "QuorKit/LoginShell.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "QuorKit/PasswordEntry.hpp"
#include "QuorKit/ShellEnvironment.hpp"

namespace quor::LoginShell {
namespace {

constexpr std::array<std::string_view, 6> posixShells{"sh", "bash", "zsh", "dash", "ksh", "mksh"};

std::string passwordDatabaseShell() {
  auto entry = PasswordEntry::current();
  return entry ? entry->shell : std::string();
}

bool executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

std::string singleQuoted(std::string_view text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so each quote closes them, adds an escaped one
  // and reopens: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string choose(std::string_view passwordShell,
                   const std::function<bool(const std::string&)>& isExecutable) {
  const std::string shell(passwordShell);
  const std::string name = std::filesystem::path(shell).filename().string();
  if (!shell.empty() && shell.front() == '/' &&
      std::ranges::find(posixShells, name) != posixShells.end() && isExecutable(shell))
    return shell;
  if (isExecutable("/bin/bash")) return "/bin/bash";
  return "/bin/sh";
}

std::string path() { return choose(passwordDatabaseShell(), executable); }

std::string commandLine(const std::string& command, const std::optional<std::string>& resolvedPath) {
  if (!resolvedPath) return command;
  // The colon is added only when PATH is not empty; a trailing one would make the shell search the
  // current folder too.
  return "PATH=" + singleQuoted(*resolvedPath) + "${PATH:+:$PATH}; export PATH; " + command;
}

std::vector<std::string> commandArguments(const std::string& command) {
  return {path(), "-lc", commandLine(command, ShellEnvironment::resolvedPath())};
}

std::vector<std::string> terminalArguments() { return {path(), "-l"}; }

}  // namespace quor::LoginShell
