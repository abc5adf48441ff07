#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "QuorKit/Timestamp.hpp"

namespace quor {

// One to-do item of one project. `id` is an upper-case UUID; `projectName` is the project's name
// when the task was added and is never updated; `doneAt` is absent while the task is open.
struct ProjectTask {
  std::string id;
  std::string projectID;
  std::string projectName;
  std::string title;
  std::string notes;
  Timestamp createdAt;
  std::optional<Timestamp> doneAt;

  bool isDone() const { return doneAt.has_value(); }

  bool operator==(const ProjectTask&) const = default;
};

// The task's object in tasks.json: "id", "projectID", "projectName", "title", "notes",
// "createdAt" (seconds since 2001-01-01 UTC) and, for a done task only, "doneAt". The project id
// is kept as the pins keep theirs (`storedProjectID`), so a folder named in another encoding
// keeps its tasks.
nlohmann::ordered_json toJSON(const ProjectTask& task);

// Reads one task object; other keys are ignored, a null "doneAt" means open. Throws
// nlohmann::json::exception or std::invalid_argument when the object is not a task.
ProjectTask projectTaskFromJSON(const nlohmann::json& json);

// Tasks of a list as views read them: places in it, good until the list next changes (a view
// builds them again on every change), so a view over a hundred thousand tasks copies none.
using TaskPlaces = std::vector<const ProjectTask*>;

// The done tasks of `tasks`, newest `doneAt` first (equal moments keep list order), at most
// `limit` of them.
std::vector<ProjectTask> newestDone(const std::vector<ProjectTask>& tasks, std::size_t limit);
TaskPlaces newestDonePlaces(const std::vector<ProjectTask>& tasks, std::size_t limit);

}  // namespace quor
