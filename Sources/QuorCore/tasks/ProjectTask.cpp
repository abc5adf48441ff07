#include "QuorCore/tasks/ProjectTask.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "QuorKit/Uuid.hpp"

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
  json["projectID"] = task.projectID;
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
                   json.at("projectID").get<std::string>(),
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
  std::vector<ProjectTask> done;
  std::copy_if(tasks.begin(), tasks.end(), std::back_inserter(done), [](const auto& task) { return task.isDone(); });
  std::stable_sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return *a.doneAt > *b.doneAt; });
  if (done.size() > limit) done.resize(limit);
  return done;
}

}  // namespace quor
