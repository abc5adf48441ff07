#include "QuorCore/tasks/ProjectTask.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "QuorKit/Uuid.hpp"
#include "QuorCore/projects/Project.hpp"

namespace quor {
namespace {

// Numbers only: a boolean or a string in a date field makes the record unreadable.
Timestamp timestampFromJSON(const nlohmann::json& value) {
  if (!value.is_number()) throw std::invalid_argument("a date is not a number");
  return Timestamp{value.get<double>()};
}

}  // namespace

nlohmann::ordered_json toJSON(const ProjectTask& task) {
  nlohmann::ordered_json json;
  json["id"] = task.id;
  json["projectID"] = storedProjectID(task.projectID);
  json["projectName"] = task.projectName;
  json["title"] = task.title;
  json["notes"] = task.notes;
  json["createdAt"] = task.createdAt.secondsSinceReferenceDate;
  if (task.doneAt) json["doneAt"] = task.doneAt->secondsSinceReferenceDate;
  return json;
}

ProjectTask projectTaskFromJSON(const nlohmann::json& json) {
  auto id = Uuid::canonical(json.at("id").get<std::string>());
  if (!id) throw std::invalid_argument("the id is not a UUID");
  ProjectTask task{*id,
                   projectIDFromStored(json.at("projectID").get<std::string>()),
                   json.at("projectName").get<std::string>(),
                   json.at("title").get<std::string>(),
                   json.at("notes").get<std::string>(),
                   timestampFromJSON(json.at("createdAt")),
                   std::nullopt};
  if (auto done = json.find("doneAt"); done != json.end() && !done->is_null())
    task.doneAt = timestampFromJSON(*done);
  return task;
}

TaskPlaces newestDonePlaces(const std::vector<ProjectTask>& tasks, std::size_t limit) {
  // Only the first `limit` places are sorted: a hundred thousand done tasks cost one pass. Places
  // in one list grow with their index, so comparing them keeps the list order of equal moments.
  TaskPlaces done;
  for (const auto& task : tasks)
    if (task.isDone()) done.push_back(&task);
  const auto newer = [](const ProjectTask* a, const ProjectTask* b) {
    return *a->doneAt != *b->doneAt ? *a->doneAt > *b->doneAt : a < b;
  };
  const auto kept = std::min(limit, done.size());
  std::partial_sort(done.begin(), done.begin() + static_cast<std::ptrdiff_t>(kept), done.end(), newer);
  done.resize(kept);
  return done;
}

std::vector<ProjectTask> newestDone(const std::vector<ProjectTask>& tasks, std::size_t limit) {
  std::vector<ProjectTask> newest;
  for (const ProjectTask* task : newestDonePlaces(tasks, limit)) newest.push_back(*task);
  return newest;
}

}  // namespace quor
