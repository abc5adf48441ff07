#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace quor::bench {

// The login shell reads the user's profile: an empty home for the run keeps that out of the
// figures. Removed again when the run ends.
class EmptyHome {
 public:
  EmptyHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    setenv("HOME", path_.c_str(), 1);
  }
  ~EmptyHome() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  EmptyHome(const EmptyHome&) = delete;
  EmptyHome& operator=(const EmptyHome&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace quor::bench
