#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuorKit/RawValue.hpp"

namespace quor {

// The kinds of development service; the raw value is the persisted form and, capitalised,
// the word the interface shows.
enum class ServiceKind { frontend, backend, flutter, docker, app };

template <>
struct RawValues<ServiceKind> {
  static constexpr std::array<std::pair<ServiceKind, std::string_view>, 5> table{{
      {ServiceKind::frontend, "frontend"},
      {ServiceKind::backend, "backend"},
      {ServiceKind::flutter, "flutter"},
      {ServiceKind::docker, "docker"},
      {ServiceKind::app, "app"},
  }};
};

// "frontend" -> "Frontend".
std::string displayWord(ServiceKind kind);

// One service of a project. `command` is the whole shell line, `cd '<directory>' && <run>`.
struct ServiceTarget {
  ServiceKind kind;
  std::filesystem::path directory;
  std::optional<std::string> framework;
  std::string command;
  std::optional<int> port;

  bool operator==(const ServiceTarget&) const = default;
};

// One runnable project. `id` is the folder path as listed under the scan root (symbolic links
// not resolved, no trailing slash): the identity of pins, run links, the last run and services.
struct Project {
  std::string id;
  std::string name;
  std::filesystem::path root;
  std::vector<ServiceTarget> targets;

  bool operator==(const Project&) const = default;

  // At least one frontend and at least one backend.
  bool isFullStack() const;
};

// One node of the scanned folder tree: an app carries its project (and any nested
// repositories as children), a collection carries none and at least two children.
struct ProjectNode {
  enum class Kind { app, collection };

  std::string id;
  std::string name;
  std::filesystem::path url;
  Kind kind = Kind::app;
  std::optional<Project> project;
  std::vector<ProjectNode> children;

  bool operator==(const ProjectNode&) const = default;

  // The node's own project first, then each child's apps: depth-first, parents first.
  std::vector<Project> apps() const;
};

// A project id as JSON text keeps it: ids are folder paths, which may be any bytes, and JSON text
// is UTF-8. An id that is not UTF-8 is stored as its file URL, which keeps every byte; reading
// takes it back from that URL and any other text as it stands.
std::string storedProjectID(const std::string& id);
std::string projectIDFromStored(const std::string& text);

nlohmann::ordered_json toJSON(const ServiceTarget& target);
nlohmann::ordered_json toJSON(const Project& project);
// Throw nlohmann::json::exception (or std::invalid_argument) on a value that does not decode.
ServiceTarget serviceTargetFromJSON(const nlohmann::json& json);
Project projectFromJSON(const nlohmann::json& json);

}  // namespace quor

template <>
struct std::hash<quor::ServiceTarget> {
  std::size_t operator()(const quor::ServiceTarget& target) const noexcept;
};
