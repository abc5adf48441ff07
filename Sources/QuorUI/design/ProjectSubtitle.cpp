/*
 * Builds a project's one-line stack description from the kinds and frameworks of its targets. A
 * full-stack project gets a fixed label followed by its known frameworks; other projects get the
 * words for their kinds, and a framework only when there is a single kind.
 */
#include "QuorUI/design/ProjectSubtitle.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace quor::ProjectSubtitle {
namespace {

constexpr const char* middleDot = " \u00b7 ";

// The pointer leads into project.targets, so it is good only while that list stays unchanged; null
// means no such target.
const ServiceTarget* firstOfKind(const Project& project, ServiceKind kind) {
  auto found = std::ranges::find(project.targets, kind, &ServiceTarget::kind);
  return found == project.targets.end() ? nullptr : &*found;
}

std::optional<std::string> frameworkOfFirst(const Project& project, ServiceKind kind) {
  const ServiceTarget* target = firstOfKind(project, kind);
  return target ? target->framework : std::nullopt;
}

std::string joinedWithPlus(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) text += (text.empty() ? "" : " + ") + part;
  return text;
}

std::string fullStack(const Project& project) {
  std::vector<std::string> frameworks;
  // Frontend comes first whatever the order of the targets, and a side without a framework is
  // skipped.
  for (ServiceKind kind : {ServiceKind::frontend, ServiceKind::backend})
    if (auto framework = frameworkOfFirst(project, kind)) frameworks.push_back(*framework);
  return frameworks.empty() ? "Full-stack" : "Full-stack" + std::string(middleDot) + joinedWithPlus(frameworks);
}

}  // namespace

std::string text(const Project& project) {
  if (project.isFullStack()) return fullStack(project);
  std::vector<ServiceKind> kinds;
  // Walking the table of kinds instead of the targets names each kind once, in table order: two
  // backend targets give one word.
  for (const auto& [kind, raw] : RawValues<ServiceKind>::table)
    if (firstOfKind(project, kind)) kinds.push_back(kind);
  std::vector<std::string> words;
  for (ServiceKind kind : kinds) words.push_back(displayWord(kind));
  const std::string label = joinedWithPlus(words);
  if (kinds.size() != 1) return label;
  auto framework = frameworkOfFirst(project, kinds.front());
  // A framework that equals the kind's own word is dropped, so the word is not said twice.
  return framework && *framework != label ? label + middleDot + *framework : label;
}

}  // namespace quor::ProjectSubtitle
