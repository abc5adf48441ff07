/*
 * Numbers each listing, reads the folder on a detached thread and posts the entries back, where
 * they are delivered only if their number is still the newest.
 */
#include "QuorUI/browser/FolderLister.hpp"

#include <thread>

#include "QuorKit/MainThread.hpp"

namespace quor {

void FolderLister::list(const std::filesystem::path& folder, std::function<void(std::vector<FolderEntry>)> done) {
  const std::uint64_t number = ++*newest_;
  // Held weakly by the worker, so a failed lock later tells that the lister is gone.
  std::weak_ptr<std::uint64_t> newest = newest_;
  std::thread([folder, number, newest, done = std::move(done)]() mutable {
    std::vector<FolderEntry> entries = FolderTree::entries(folder);
    MainThread::post([number, newest, done = std::move(done), entries = std::move(entries)]() mutable {
      const auto current = newest.lock();
      if (current && *current == number) done(std::move(entries));
    });
  }).detach();
}

}  // namespace quor
