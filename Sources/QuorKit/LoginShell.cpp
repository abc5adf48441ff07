#include "QuorKit/LoginShell.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "QuorKit/PasswordEntry.hpp"

namespace quor::LoginShell {
namespace {

constexpr std::array<std::string_view, 6> posixShells{"sh", "bash", "zsh", "dash", "ksh", "mksh"};

std::string passwordDatabaseShell() {
  auto entry = PasswordEntry::current();
  return entry ? entry->shell : std::string();
}

bool executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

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

std::vector<std::string> commandArguments(const std::string& command) {
  return {path(), "-lc", command};
}

std::vector<std::string> terminalArguments() { return {path(), "-l"}; }

}  // namespace quor::LoginShell
