#pragma once
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/projects/StackDetector.hpp"

namespace quor {

// Folder names never listed: an exact, case-sensitive match on the last path component.
using SkipNames = std::set<std::string, std::less<>>;

// The one subfolder listing of the project scanner and the folder lister. Hidden entries (names
// starting with ".") and skipped names are left out, and so are symbolic links unless
// `followSymlinks` (then a link is kept, as itself, when it leads to a folder). The result is
// sorted by name with the desktop's case-insensitive collation, stable for names that compare
// equal. A folder that cannot be listed has no subfolders. Listings come from `memo`, so a
// folder is read from disk once per memo.
std::vector<std::filesystem::path> listSubfolders(const std::filesystem::path& folder,
                                                  const SkipNames& skipNames, bool followSymlinks,
                                                  StackDetector::Memo& memo);

// The names of those subfolders, in that order, for the folder's path as text; they live as
// long as the memo.
std::vector<std::string_view> subfolderNames(const std::string& folder, const SkipNames& skipNames,
                                             bool followSymlinks, StackDetector::Memo& memo);

}  // namespace quor
