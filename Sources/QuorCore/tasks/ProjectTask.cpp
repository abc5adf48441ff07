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

std::vector<ProjectTask> newestDone(const std::vector<ProjectTask>& tasks, std::size_t limit) {
  // Places, not copies, are sorted: a store of a hundred thousand tasks copies only `limit`.
  std::vector<std::size_t> done;
  for (std::size_t index = 0; index < tasks.size(); ++index)
    if (tasks[index].isDone()) done.push_back(index);
  const auto newer = [&](std::size_t a, std::size_t b) { return *tasks[a].doneAt > *tasks[b].doneAt; };
  std::stable_sort(done.begin(), done.end(), newer);
  if (done.size() > limit) done.resize(limit);
  std::vector<ProjectTask> newest;
  newest.reserve(done.size());
  for (const std::size_t index : done) newest.push_back(tasks[index]);
  return newest;
}

}  // namespace quor
