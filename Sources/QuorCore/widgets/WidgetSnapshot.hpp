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
// and strict per row; the widgets take a file that lacks a key for no snapshot.
struct WidgetSnapshot {
  struct Running {
    std::string projectName;
    ServiceKind kind;
    std::optional<int> port;
    // Which of its project's services of this kind it is (its folder's name), where the
    // project runs more than one: rows of one project and kind would read the same without it.
    // Written only when known ("service"); a reader that knows no such key passes it by.
    std::optional<std::string> service = std::nullopt;

    bool operator==(const Running&) const = default;
  };

  struct PinnedProject {
    std::string id;
    std::string name;
    // Something of it runs or starts, so a launch cell offers no run; written only when true.
    bool isRunning = false;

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
  // As the widgets read it: a file that lacks any of the four keys is no snapshot (the empty
  // one), where `decoded` gives the missing key its default.
  static WidgetSnapshot decodedWhole(std::string_view bytes);
};

}  // namespace quor
