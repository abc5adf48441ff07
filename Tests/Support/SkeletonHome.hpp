#pragma once
#include <filesystem>
#include <string>
#include <utility>

#include "TestEnvironment.hpp"

namespace quor::test {

// A home folder as a new Debian or Ubuntu account gets it (the stock /etc/skel .profile and
// .bashrc), with a tool folder put on PATH at the end of .bashrc the way nvm, pyenv and sdkman
// do: only an interactive shell gets that far.
class SkeletonHome {
 public:
  SkeletonHome();

  // Whether this system has the stock files to copy.
  static bool available();

  const std::filesystem::path& path() const { return home_.path(); }
  std::filesystem::path toolFolder() const { return home_ / "tools" / "bin"; }
  // The HOME a child is given to live in this folder.
  std::pair<std::string, std::string> homeVariable() const { return {"HOME", path().string()}; }

  // A program in the tool folder that runs the shell `body`.
  std::filesystem::path addTool(const std::string& name, const std::string& body) const;
  // More lines at the very end of .bashrc.
  void appendToBashrc(const std::string& lines) const;

 private:
  TempDir home_;
};

}  // namespace quor::test
