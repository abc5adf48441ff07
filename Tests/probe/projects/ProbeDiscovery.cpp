// scan ROOT [--support-dir DIR]   the project tree of ROOT with the support folder's overrides
// list DIR                        the folder lister's entries of DIR
// quote TEXT                      TEXT quoted as one shell word
// Relative folders are taken from the working folder, so ids and commands are absolute.
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "Probe.hpp"
#include "QuorKit/HomeFolder.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorCore/projects/FolderTree.hpp"
#include "QuorCore/projects/ProjectScanner.hpp"

namespace {

using nlohmann::ordered_json;

// Shows what the project scanner, the folder lister and the shell quoting produce. For a scan, the
// folder argument is made absolute, the scanner builds a tree from it and the overrides, and
// nodeJSON walks that tree down through projects to their targets. The same root goes along the
// whole way, since the command builder needs it for each target. Listing and quoting are single
// calls whose results are printed directly.
template <class T>
ordered_json fieldOrNull(const std::optional<T>& value) {
  return value ? ordered_json(*value) : ordered_json(nullptr);
}

// `root`: the scanned folder, the projects folder of the targets.
ordered_json targetJSON(const quor::ServiceTarget& target, const std::filesystem::path& root) {
  // The lookup may find no stack, and a stack may have no install step; in both cases
  // installCommand is null. The command itself comes from installCommand, not from the stack's own
  // text.
  const auto stack = quor::CommandBuilder::stack(target.kind, target.directory, target.framework, root);
  std::optional<std::string> install;
  if (stack && stack->install) install = quor::CommandBuilder::installCommand(target, root);
  return {{"kind", quor::rawValue(target.kind)},
          {"directory", target.directory.string()},
          {"framework", fieldOrNull(target.framework)},
          {"command", target.command},
          {"port", fieldOrNull(target.port)},
          {"needsInstall", quor::CommandBuilder::needsInstall(target, root)},
          {"installCommand", fieldOrNull(install)}};
}

// Targets keep their order, and a project without targets gets an empty array.
ordered_json projectJSON(const quor::Project& project, const std::filesystem::path& root) {
  ordered_json targets = ordered_json::array();
  for (const auto& target : project.targets) targets.push_back(targetJSON(target, root));
  return {{"id", project.id}, {"name", project.name}, {"root", project.root.string()}, {"targets", targets}};
}

// Calls itself for the children first, so a node's subtree is complete before the node is written.
// A node without children ends the recursion with an empty array, and one without a project has
// null there.
ordered_json nodeJSON(const quor::ProjectNode& node, const std::filesystem::path& root) {
  ordered_json children = ordered_json::array();
  for (const auto& child : node.children) children.push_back(nodeJSON(child, root));
  return {{"id", node.id},
          {"name", node.name},
          {"kind", node.kind == quor::ProjectNode::Kind::app ? "app" : "collection"},
          {"project", node.project ? projectJSON(*node.project, root) : ordered_json(nullptr)},
          {"children", children}};
}

// The folder argument as a plain absolute path: "." and "sub/.." name the folder itself.
std::filesystem::path folderArgument(const std::string& text) {
  // From /home/dev, "web/../api" becomes /home/dev/api. The dots are removed in the text alone:
  // symbolic links are not followed and the folder need not exist.
  return std::filesystem::absolute(text).lexically_normal();
}

void print(const ordered_json& json) {
  quor::probe::printJSONLine(json);
}

// The flag is accepted just after ROOT, and a lone "--support-dir DIR" is a usage error. Without
// it the user's own support folder supplies the overrides, so a test that must not depend on them
// has to pass the flag.
int scan(const std::vector<std::string>& arguments) {
  std::filesystem::path supportDir;
  if (arguments.size() == 3 && arguments[1] == "--support-dir") supportDir = arguments[2];
  else if (arguments.size() == 1) supportDir = quor::supportFolder();
  else return quor::probe::usageError("scan ROOT [--support-dir DIR]");
  auto overrides = std::make_shared<const quor::OverrideStore>(supportDir / "overrides.json");
  const quor::ProjectScanner scanner(overrides);
  // Made absolute once, before the scan, so the scanner and the command builder work from the same
  // path.
  const auto root = folderArgument(arguments[0]);
  // The scan is a task; blockOn waits here until the tree is ready.
  const auto nodes = quor::blockOn(scanner.scanTreeInBackground(root));
  ordered_json list = ordered_json::array();
  for (const auto& node : nodes) list.push_back(nodeJSON(node, root));
  print({{"nodes", list}});
  return 0;
}

// Prints a bare array, unlike scan, which wraps its list in an object under "nodes".
int list(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return quor::probe::usageError("list DIR");
  ordered_json entries = ordered_json::array();
  for (const auto& entry : quor::FolderTree::entries(folderArgument(arguments[0])))
    entries.push_back({{"id", entry.id},
                       {"name", entry.name},
                       {"url", entry.url.string()},
                       {"isApp", entry.isApp},
                       {"hasSubfolders", entry.hasSubfolders}});
  print(entries);
  return 0;
}

// Prints plain text and not JSON, so no JSON escaping is laid over the shell quoting.
int quote(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return quor::probe::usageError("quote TEXT");
  std::printf("%s\n", quor::CommandBuilder::quote(arguments[0]).c_str());
  return 0;
}

// The constructors enter the verbs in the table that main searches.
quor::probe::Registration scanVerb{"scan", "ROOT [--support-dir DIR]", scan};
quor::probe::Registration listVerb{"list", "DIR", list};
quor::probe::Registration quoteVerb{"quote", "TEXT", quote};

}  // namespace
