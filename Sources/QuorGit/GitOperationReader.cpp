#include "QuorGit/GitOperationReader.hpp"

#include "QuorKit/BoundedFile.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;

// The marks hold a ref name or a commit id; anything longer is no mark git wrote.
constexpr std::size_t markCap = 4096;
// Commits are named as git status names them.
constexpr std::size_t shortCommitLength = 7;

bool isThere(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

bool isFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

// The first line of a small regular file, without the white space around it.
std::optional<std::string> firstLine(const fs::path& path) {
  const auto file = BoundedFile::read(path, markCap);
  if (!file.wasRead()) return std::nullopt;
  const std::string_view text = file.bytes;
  const auto line = trimmingWhitespace(text.substr(0, text.find('\n')));
  if (line.empty()) return std::nullopt;
  return std::string(line);
}

std::optional<std::string> shortCommit(const fs::path& path) {
  auto commit = firstLine(path);
  if (commit && commit->size() > shortCommitLength) commit->resize(shortCommitLength);
  return commit;
}

// "refs/heads/main" names the branch "main"; a detached rebase names none.
std::optional<std::string> branchOf(const fs::path& headName) {
  auto name = firstLine(headName);
  constexpr std::string_view heads = "refs/heads/";
  if (!name || !name->starts_with(heads)) return std::nullopt;
  return name->substr(heads.size());
}

RepoOperation rebase(const fs::path& state) {
  return RepoOperation{RepoOperation::Kind::rebase, branchOf(state / "head-name"), shortCommit(state / "onto")};
}

}  // namespace

std::optional<fs::path> GitOperationReader::gitFolder(const fs::path& repository) {
  const fs::path dotGit = repository / ".git";
  if (isFolder(dotGit)) return dotGit;
  const auto line = firstLine(dotGit);
  constexpr std::string_view prefix = "gitdir:";
  if (!line || !line->starts_with(prefix)) return std::nullopt;
  const fs::path named(std::string(trimmingWhitespace(std::string_view(*line).substr(prefix.size()))));
  return named.is_absolute() ? named : repository / named;
}

// In the order git's status looks, so a merge stopped inside a rebase reads as the merge.
std::optional<RepoOperation> GitOperationReader::read(const fs::path& repository) {
  const auto folder = gitFolder(repository);
  if (!folder) return std::nullopt;
  using Kind = RepoOperation::Kind;
  if (isThere(*folder / "MERGE_HEAD")) return RepoOperation{Kind::merge};
  if (isFolder(*folder / "rebase-apply")) {
    if (isThere(*folder / "rebase-apply" / "applying")) return RepoOperation{Kind::applyingPatches};
    return rebase(*folder / "rebase-apply");
  }
  if (isFolder(*folder / "rebase-merge")) return rebase(*folder / "rebase-merge");
  if (isThere(*folder / "CHERRY_PICK_HEAD"))
    return RepoOperation{Kind::cherryPick, std::nullopt, shortCommit(*folder / "CHERRY_PICK_HEAD")};
  if (isThere(*folder / "REVERT_HEAD"))
    return RepoOperation{Kind::revert, std::nullopt, shortCommit(*folder / "REVERT_HEAD")};
  return std::nullopt;
}

}  // namespace quor
