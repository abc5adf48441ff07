#pragma once
// Small folder trees for the discovery tests, written as (relative path, content) pairs: a path
// ending in "/" is an empty folder, a content starting with "->" makes a symbolic link to the
// rest (taken as it stands, so relative targets are relative to the link's folder).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Support/TestEnvironment.hpp"

namespace quor::test {

using FolderFiles = std::vector<std::pair<std::string, std::string>>;

inline void makeTree(const TempDir& dir, const FolderFiles& files) {
  for (const auto& [path, content] : files) {
    if (path.ends_with('/')) {
      dir.makeFolder(path);
    } else if (content.starts_with("->")) {
      const auto link = dir / path;
      std::filesystem::create_directories(link.parent_path());
      std::filesystem::create_symlink(content.substr(2), link);
    } else {
      dir.write(path, content);
    }
  }
}

// Manifests that give one stack each.
inline const std::string nextDev = R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})";
inline const std::string expressStart = R"({"scripts":{"start":"node server.js"},"dependencies":{"express":"4"}})";
inline const std::string flutterPubspec = "name: app\ndependencies:\n  flutter:\n    sdk: flutter\n";

}  // namespace quor::test
