/*
 * Builds a temporary home from copies of the stock shell start-up files, so that tests can add
 * tools and lines to it.
 */
#include "SkeletonHome.hpp"

#include <fstream>

namespace quor::test {
namespace {

const std::filesystem::path skeleton = "/etc/skel";

}  // namespace

bool SkeletonHome::available() {
  return std::filesystem::exists(skeleton / ".profile") && std::filesystem::exists(skeleton / ".bashrc");
}

SkeletonHome::SkeletonHome() {
  for (const char* name : {".profile", ".bashrc"}) home_.write(name, readFile(skeleton / name));
  home_.makeFolder(toolFolder());
  // $HOME is written as it stands and expanded by the shell that reads the file, so that shell
  // needs the HOME of homeVariable().
  appendToBashrc("export PATH=\"$HOME/tools/bin:$PATH\"\n");
}

std::filesystem::path SkeletonHome::addTool(const std::string& name, const std::string& body) const {
  return home_.writeScript(toolFolder() / name, body);
}

void SkeletonHome::appendToBashrc(const std::string& lines) const {
  std::ofstream(path() / ".bashrc", std::ios::app) << lines;
}

}  // namespace quor::test
