#include "QuorCore/projects/FolderTree.hpp"

#include "QuorKit/FileURL.hpp"

namespace quor {

std::vector<FolderEntry> FolderTree::entries(const std::filesystem::path& in, const SkipNames& skipNames) {
  // One memo for this call only: each folder is read once now, and afresh at the next call.
  StackDetector::Memo memo;
  const auto folder = withoutTrailingSlash(in);
  std::vector<FolderEntry> result;
  for (const auto& sub : listSubfolders(folder, skipNames, true, memo)) {
    std::error_code error;
    const bool isLink = std::filesystem::is_symlink(std::filesystem::symlink_status(sub, error));
    const bool isApp = !StackDetector::detect(sub, true, memo).empty();
    const bool hasSubfolders = !isLink && !listSubfolders(sub, skipNames, false, memo).empty();
    result.push_back({sub.string(), sub.filename().string(), sub, isApp, hasSubfolders});
  }
  return result;
}

}  // namespace quor
