// Reads besides the status: the diff of one file, history, branches, identity and
// configuration values, and the identity write.
#include "QuorKit/HomeFolder.hpp"
#include "QuorGit/GitArguments.hpp"
#include "QuorGit/GitLogParser.hpp"
#include "QuorGit/GitService.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

const char* scopeFlag(GitScope scope) { return scope == GitScope::global ? "--global" : "--local"; }

bool isCommandFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const GitError& gitError) {
    return gitError.kind() == GitError::Case::commandFailed;
  } catch (...) {
    return false;
  }
}

// A value as git printed it (a configuration value, a commit's name): trimmed, and none unless
// git succeeded with text.
std::optional<std::string> configValue(const GitResult& result) {
  auto value = std::string(trimmingWhitespace(result.stdout));
  if (result.code != 0 || value.empty()) return std::nullopt;
  return value;
}

std::vector<std::string> lines(std::string_view output) {
  const auto pieces = nonEmptyPieces(output, '\n');
  return {pieces.begin(), pieces.end()};
}

}  // namespace

Task<std::string> GitService::diff(fs::path repository, FileChange file) const {
  const GitService self = *this;
  co_await self.requireOwnWorkTree(repository);
  GitRunner::Output capped;
  capped.cap = diffCap;
  if (file.isUntracked()) {
    // git answers 1 when the file differs from the empty file: the normal case, not a failure.
    const auto arguments = GitArguments::passiveDiff({"--no-index"}).paths({"/dev/null", file.path});
    auto result = co_await self.runner_.runRaw(arguments, repository, localTimeout, capped);
    co_return std::move(result.stdout);
  }
  const bool stagedOnly = file.isStaged() && file.worktree == '.';
  auto first = stagedOnly ? GitArguments::passiveDiff({"--cached"}) : GitArguments::passiveDiff({"HEAD"});
  std::exception_ptr failure;
  try {
    first.paths({file.path});
    co_return co_await self.git(first, repository, localTimeout, capped);
  } catch (...) {
    failure = std::current_exception();
  }
  // Without a commit to compare with (or any other refusal), the staged change is the answer.
  if (!isCommandFailure(failure)) std::rethrow_exception(failure);
  const auto staged = GitArguments::passiveDiff({"--cached"}).paths({file.path});
  co_return co_await self.git(staged, repository, localTimeout, capped);
}

Task<std::vector<CommitInfo>> GitService::log(fs::path repository, int limit) const {
  const auto arguments = GitArguments::passiveRead({"log", "-z", "-n", std::to_string(limit), GitLogParser::format});
  std::string output;
  try {
    output = co_await git(arguments, std::move(repository));
  } catch (const GitError& error) {
    // A branch without commits makes git fail: that history is simply empty.
    if (error.kind() != GitError::Case::commandFailed) throw;
  }
  co_return GitLogParser::parse(output);
}

// Full names, cut here: git's short form of a branch that shares its name with a tag (or of
// "heads/v1" beside "v1") is "heads/...", which names no branch. Bytes, as a name that is not
// UTF-8 must still reach the branch.
Task<std::vector<std::string>> GitService::branches(fs::path repository) const {
  constexpr std::string_view prefix = "refs/heads/";
  const auto arguments = GitArguments::passiveRead({"for-each-ref", "--format=%(refname)", std::string(prefix)});
  GitRunner::Output bytes;
  bytes.bytes = true;
  const auto output = co_await git(arguments, std::move(repository), localTimeout, bytes);
  std::vector<std::string> names;
  for (auto& line : lines(output))
    if (line.starts_with(prefix)) names.push_back(line.substr(prefix.size()));
  co_return names;
}

Task<std::optional<std::string>> GitService::commitOf(fs::path repository, std::string revision) const {
  const auto arguments = GitArguments::passiveRead({"rev-parse", "--verify", "--quiet", revision + "^{commit}"});
  co_return configValue(co_await runner_.runRaw(arguments, std::move(repository), localTimeout));
}

Task<int> GitService::commitsSince(fs::path repository, std::string tip, std::optional<std::string> base) const {
  auto arguments = GitArguments::passiveRead({"rev-list", "--count", std::move(tip)});
  if (base) arguments.add("^" + *base);
  const auto output = co_await git(arguments, std::move(repository));
  try {
    co_return std::stoi(output);
  } catch (const std::exception&) {
    throw GitError::commandFailed(0, "git counted no commits: " + std::string(trimmingWhitespace(output)));
  }
}

Task<std::optional<std::string>> GitService::config(std::string key, fs::path folder,
                                                    std::optional<GitScope> scope) const {
  GitArguments arguments{"config"};
  if (scope) arguments.add(scopeFlag(*scope));
  arguments.add("--get").add(std::move(key));
  const auto result = co_await runner_.runRaw(arguments, std::move(folder), localTimeout);
  co_return configValue(result);
}

Task<GitIdentity> GitService::readIdentity(fs::path folder, std::optional<GitScope> scope) const {
  const GitService self = *this;
  GitIdentity identity;
  identity.name = co_await self.config("user.name", folder, scope);
  identity.email = co_await self.config("user.email", folder, scope);
  co_return identity;
}

Task<GitIdentity> GitService::identity(fs::path repository, GitScope scope) const {
  return readIdentity(std::move(repository), scope);
}

// No scope: git applies its usual order of system, global and repository settings.
Task<GitIdentity> GitService::effectiveIdentity(fs::path repository) const {
  return readIdentity(std::move(repository), std::nullopt);
}

Task<void> GitService::setIdentity(GitIdentity identity, fs::path repo, GitScope scope) const {
  const GitService self = *this;
  const std::vector<std::pair<std::string, std::optional<std::string>>> values{{"user.name", identity.name},
                                                                              {"user.email", identity.email}};
  for (const auto& [key, value] : values) {
    if (!value) continue;
    const GitArguments arguments{"config", scopeFlag(scope), key, *value};
    co_await self.git(arguments, repo);
  }
}

Task<std::optional<std::string>> GitService::homeConfigValue(GitArguments arguments) const {
  auto folder = realHomeFolder();
  try {
    co_return configValue(co_await runner_.runRaw(std::move(arguments), std::move(folder), localTimeout));
  } catch (const GitError&) {
    co_return std::nullopt;
  }
}

Task<std::optional<std::string>> GitService::globalConfigValue(std::string key) const {
  return homeConfigValue({"config", "--global", "--get", std::move(key)});
}

Task<std::optional<std::string>> GitService::effectiveConfigValue(std::string key) const {
  return homeConfigValue({"config", "--get", std::move(key)});
}

}  // namespace quor
