#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/TestEnvironment.hpp"

namespace quor::test {

// Fake agent programs, first on the search path of the login shell. A login profile may reset
// PATH (Debian's /etc/profile does), so the folder goes in front both in this process's PATH
// and in the test home's login profiles; all of it is put back when the object goes.
class FakeAgents {
 public:
  FakeAgents() : bin_(folder_.makeFolder("bin")) {
    const char* path = getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
    const std::filesystem::path home = getenv("HOME");
    for (const char* name : {".profile", ".zprofile"}) {
      profiles_.push_back(home / name);
      std::ofstream(profiles_.back()) << "PATH='" << bin_.string() << "':\"$PATH\"; export PATH\n";
    }
  }
  ~FakeAgents() {
    setenv("PATH", oldPath_.c_str(), 1);
    for (const auto& profile : profiles_) std::filesystem::remove(profile);
  }
  FakeAgents(const FakeAgents&) = delete;
  FakeAgents& operator=(const FakeAgents&) = delete;

  // A program named `name` on the search path, running the shell `body`.
  std::filesystem::path add(const std::string& name, const std::string& body) const {
    return folder_.writeScript(std::filesystem::path("bin") / name, body);
  }

  const TempDir& folder() const { return folder_; }

 private:
  TempDir folder_;
  std::filesystem::path bin_;
  std::string oldPath_;
  std::vector<std::filesystem::path> profiles_;
};

}  // namespace quor::test
