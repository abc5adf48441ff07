// Adding a project: a new folder or a clone, then a rescan that opens its page.
#include <cstdlib>
#include <memory>

#include "QuorGit/ProjectCreator.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {
namespace {

// Resolves symbolic links and relative parts into an absolute path. When realpath fails, for
// example because the folder does not exist, the path comes back as it was given.
std::string resolvedPath(const std::filesystem::path& folder) {
  // Given a null buffer, realpath allocates the result with malloc, so it has to be released with
  // free, not delete.
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : folder.string();
}

NotificationEvent added(const std::filesystem::path& folder, bool cloned) {
  return {NotificationEvent::ProjectAdded{folder.filename().string(), folder.string(), cloned}};
}

}  // namespace

Task<std::filesystem::path> AppModel::createProject(std::string name, std::filesystem::path parent, bool initGit,
                                                    std::stop_token stop) {
  // Held weakly so that, after a suspension, the coroutine can tell whether the model is gone
  // without keeping the token alive itself.
  std::weak_ptr<int> alive = alive_;
  ProjectCreator creator(git_);
  auto creating = creator.createFolder(name, parent, initGit, currentSettings().defaultBranch, stop);
  auto folder = co_await creating;
  if (alive.expired()) co_return folder;
  auto finishing = finishAdding(folder, false);
  co_await finishing;
  co_return folder;
}

Task<std::filesystem::path> AppModel::cloneProject(std::string url, std::string name, std::filesystem::path parent,
                                                   std::function<void(const std::string&)> onLine,
                                                   std::stop_token stop) {
  std::weak_ptr<int> alive = alive_;
  ProjectCreator creator(git_);
  auto cloning = creator.clone(url, name, parent, std::move(onLine), stop);
  auto folder = co_await cloning;
  // The clone may outlast the model; from here on members are touched, so an expired token ends
  // with just the folder.
  if (alive.expired()) co_return folder;
  auto finishing = finishAdding(folder, true);
  co_await finishing;
  co_return folder;
}

// Rescans, opens the new folder's page (its project's when the scan found one) on Overview, then
// tells the user.
Task<void> AppModel::finishAdding(std::filesystem::path folder, bool cloned) {
  std::weak_ptr<int> alive = alive_;
  auto rescan = refresh();
  co_await rescan;
  if (alive.expired()) co_return;
  detailTab.set(DetailTab::overview);
  // Needs the finished rescan, since the lookup searches the refreshed project list.
  page.set(pageOfAdded(folder));
  post(added(folder, cloned));
}

// Matches both spellings: with /a/link pointing to /a/real, a project whose id is either path is
// found. Without a match, the plain folder page opens.
AppPage AppModel::pageOfAdded(const std::filesystem::path& folder) const {
  auto resolved = resolvedPath(folder);
  for (const auto& candidate : projects.get())
    if (candidate.id == resolved || candidate.id == folder.string()) return AppPage::project(candidate.id);
  return AppPage::folder(folder.string());
}

}  // namespace quor
