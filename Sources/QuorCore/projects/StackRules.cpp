/*
 * Brings folder paths into one textual form, so that they can be compared as plain strings.
 * liesBelow and the comparison with the home folder depend on that form. liesInFolderWhere
 * therefore converts the starting, projects and home folders first, then climbs parent by parent
 * and hands each one to the caller's test with the same memo. The small helpers at the end quote a
 * shell word and build a stack that has no install command or marker.
 */
#include "QuorCore/projects/StackRules.hpp"

#include <algorithm>
#include <system_error>

#include "QuorKit/FileURL.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"

namespace quor::stackrules {
namespace {

namespace fs = std::filesystem;

// Whether standardising leaves `text` as it is: one slash between names, none at the end, no
// "." or ".." among them. A scan's folders are all written so.
bool isStandard(std::string_view text) {
  if (text == "/") return true;
  if (text.empty() || text.ends_with('/')) return false;
  for (std::size_t start = text.starts_with('/') ? 1 : 0; start <= text.size();) {
    const auto end = std::min(text.find('/', start), text.size());
    const auto name = text.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

fs::path lexicallyStandard(const fs::path& path) {
  if (isStandard(path.native())) return path;
  // Normalising can leave a slash at the end, as "a/b/.." becomes "a/", so it is taken off
  // afterwards.
  return withoutTrailingSlash(path.lexically_normal());
}

fs::path standardised(const fs::path& dir) {
  if (dir.is_absolute()) return lexicallyStandard(dir);
  std::error_code error;
  fs::path absolute = fs::absolute(dir, error);
  return lexicallyStandard(error ? dir : absolute);
}

bool liesBelow(const fs::path& folder, const fs::path& above) {
  if (above.empty()) return true;
  const std::string& text = folder.native();
  const std::string& base = above.native();
  if (base == "/") return text.size() > 1;
  // The slash check keeps siblings apart: "/w/app2" starts with "/w/app", but its character at
  // index 6 is "2".
  return text.size() > base.size() && text.starts_with(base) && text[base.size()] == '/';
}

bool liesInFolderWhere(const Files& files, const std::function<bool(const Files&)>& holds) {
  auto& memo = files.memo();
  const auto projects = memo.projectsFolder().empty() ? fs::path() : standardised(memo.projectsFolder());
  const auto home = lexicallyStandard(memo.homeFolder());
  auto folder = standardised(files.dir());
  for (int level = 0; level < 3 && folder.has_relative_path(); ++level) {
    folder = folder.parent_path();
    // Checked before `holds` is asked, so neither the home folder nor the projects folder itself
    // can answer yes.
    if (folder == home || !liesBelow(folder, projects)) return false;
    if (holds(Files(folder, memo))) return true;
  }
  return false;
}

std::string shellWord(std::string_view name) { return CommandBuilder::quoteIfNeeded(name); }

DetectedStack plainStack(ServiceKind kind, std::string framework, std::string run) {
  return DetectedStack{kind, std::move(framework), std::move(run), std::nullopt, std::nullopt};
}

}  // namespace quor::stackrules
