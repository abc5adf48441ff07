// The Git tab's models, kept per repository beyond the views that show them.
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/git/GitModel.hpp"

namespace quor {

std::shared_ptr<GitModel> AppModel::gitModel(const std::filesystem::path& repo) {
  auto& kept = gitModels_[repo];
  if (!kept.model) kept.model = GitModel::create(repo, git_);
  ++kept.views;
  return kept.model;
}

// A model nobody shows goes once it is idle; a busy one stays, and the view that next shows
// its repository shows its outcome.
void AppModel::releaseGitModel(const std::filesystem::path& repo) {
  const auto found = gitModels_.find(repo);
  if (found == gitModels_.end()) return;
  auto& kept = found->second;
  if (--kept.views > 0 || kept.model->isBusy.get()) return;
  gitModels_.erase(found);
}

}  // namespace quor
