/*
 * Turns projects and their services into JSON and back, and supplies the small queries and the
 * hash their types need. Writing and reading mirror each other: folders go out as file URLs and
 * come back as paths, and a project hands each of its targets to the target's own converter.
 * Reading is strict: a missing required key, a wrong type or a bad port throws, so one bad target
 * fails its whole project.
 */
#include "QuorCore/projects/Project.hpp"

#include <functional>
#include <stdexcept>

#include "QuorKit/FileURL.hpp"
#include "QuorKit/JSONText.hpp"
#include "QuorKit/Utf8.hpp"

namespace quor {

std::string displayWord(ServiceKind kind) {
  std::string word(rawValue(kind));
  // Shifts one ASCII letter, 'f' - 'a' + 'A' giving 'F', so each raw value must begin with a
  // lowercase letter from a to z.
  if (!word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

bool Project::isFullStack() const {
  auto has = [&](ServiceKind kind) {
    for (const auto& target : targets)
      if (target.kind == kind) return true;
    return false;
  };
  return has(ServiceKind::frontend) && has(ServiceKind::backend);
}

std::vector<Project> ProjectNode::apps() const {
  std::vector<Project> result;
  if (project) result.push_back(*project);
  for (const auto& child : children) {
    auto nested = child.apps();
    // The nested list is this call's own copy, so its projects can be moved out while the tree
    // stays untouched.
    result.insert(result.end(), std::make_move_iterator(nested.begin()),
                  std::make_move_iterator(nested.end()));
  }
  return result;
}

std::string storedProjectID(const std::string& id) {
  return lossyUTF8(id) == id ? id : fileURLString(id, false);
}

std::string projectIDFromStored(const std::string& text) {
  if (!text.starts_with("file://")) return text;
  const auto path = pathFromURLString(text);
  // Text that starts like a file URL but yields no path is kept as it stands.
  return path ? path->string() : text;
}

nlohmann::ordered_json toJSON(const ServiceTarget& target) {
  nlohmann::ordered_json json;
  json["kind"] = rawValue(target.kind);
  json["directory"] = fileURLString(target.directory);
  // An absent framework or port gets no key at all; the reader takes a missing key and null alike.
  if (target.framework) json["framework"] = *target.framework;
  json["command"] = target.command;
  if (target.port) json["port"] = *target.port;
  return json;
}

nlohmann::ordered_json toJSON(const Project& project) {
  nlohmann::ordered_json json;
  json["id"] = project.id;
  json["name"] = project.name;
  json["root"] = fileURLString(project.root);
  json["targets"] = nlohmann::ordered_json::array();
  for (const auto& target : project.targets) json["targets"].push_back(toJSON(target));
  return json;
}

namespace {
std::filesystem::path folderFromJSON(const nlohmann::json& value) {
  auto path = pathFromURLString(value.get<std::string>());
  if (!path) throw std::invalid_argument("not a file URL");
  return *path;
}

// A whole number that is a real port; a fraction or an out-of-range value does not decode.
int portFromJSON(const nlohmann::json& value) {
  const auto number = jsonInteger(value);
  if (!number || *number < 1 || *number > 65535) throw std::invalid_argument("not a port");
  return static_cast<int>(*number);
}
}  // namespace

ServiceTarget serviceTargetFromJSON(const nlohmann::json& json) {
  auto kind = fromRaw<ServiceKind>(json.at("kind").get<std::string>());
  if (!kind) throw std::invalid_argument("unknown service kind");
  ServiceTarget target{*kind, folderFromJSON(json.at("directory")), std::nullopt,
                       json.at("command").get<std::string>(), std::nullopt};
  if (json.contains("framework") && !json["framework"].is_null())
    target.framework = json["framework"].get<std::string>();
  if (json.contains("port") && !json["port"].is_null()) target.port = portFromJSON(json["port"]);
  return target;
}

Project projectFromJSON(const nlohmann::json& json) {
  Project project{json.at("id").get<std::string>(), json.at("name").get<std::string>(),
                  folderFromJSON(json.at("root")), {}};
  for (const auto& target : json.at("targets")) project.targets.push_back(serviceTargetFromJSON(target));
  return project;
}

}  // namespace quor

std::size_t std::hash<quor::ServiceTarget>::operator()(const quor::ServiceTarget& target) const noexcept {
  std::size_t seed = std::hash<int>{}(static_cast<int>(target.kind));
  auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
  mix(std::hash<std::string>{}(target.directory.string()));
  // An absent framework hashes as the single byte 1 and an absent port as -1, so neither is mixed
  // in like an empty framework or a port in 1...65535. Equality still decides between targets
  // whose hashes collide.
  mix(std::hash<std::string>{}(target.framework.value_or("\x01")));
  mix(std::hash<std::string>{}(target.command));
  mix(std::hash<int>{}(target.port.value_or(-1)));
  return seed;
}
