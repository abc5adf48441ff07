#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// What the desktop widgets show: running services, pinned projects and tasks, with the rows in
// the order the application gave them. Encodes to the object of widget-snapshot.json; decoding
// is lenient per key (a missing or bad key, or a list with one bad row, takes its default)
// and strict per row.
struct WidgetSnapshot {
  struct Running {
    std::string projectName;
    ServiceKind kind;
    std::optional<int> port;

    bool operator==(const Running&) const = default;
  };

  struct PinnedProject {
    std::string id;
    std::string name;

    bool operator==(const PinnedProject&) const = default;
  };

  struct TaskSummary {
    std::string title;
    std::string projectName;
    bool done = false;

    bool operator==(const TaskSummary&) const = default;
  };

  std::vector<Running> running;
  std::vector<PinnedProject> pinned;
  std::vector<TaskSummary> tasks;
  std::int64_t openTaskCount = 0;

  bool operator==(const WidgetSnapshot&) const = default;

  nlohmann::ordered_json toJSON() const;
  // The compact bytes of the file.
  std::string encoded() const;

  // Never fails: anything but a JSON object gives the empty snapshot.
  static WidgetSnapshot fromJSON(const nlohmann::json& json);
  static WidgetSnapshot decoded(std::string_view bytes);
};

}  // namespace quor
