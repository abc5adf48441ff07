#include "QuorCore/tasks/TaskStore.hpp"

#include <algorithm>

#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/Uuid.hpp"

namespace quor {

TaskStore::TaskStore(std::filesystem::path fileURL) : file_(std::move(fileURL)) { load(); }

std::filesystem::path TaskStore::defaultURL() { return supportFolder() / "tasks.json"; }

nlohmann::ordered_json TaskStore::encode(const std::vector<ProjectTask>& tasks) {
  auto array = nlohmann::ordered_json::array();
  for (const auto& task : tasks) array.push_back(toJSON(task));
  return array;
}

void TaskStore::load() {
  auto bytes = file_.read();
  if (!bytes) return;
  auto json = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (!json.is_array()) {
    file_.markUnreadable();
    return;
  }
  // One bad record must not cost the others; the file is kept aside instead.
  for (const auto& record : json) {
    try {
      tasks_.push_back(projectTaskFromJSON(record));
    } catch (const std::exception&) {
      file_.markUnreadable();
    }
  }
}

std::string TaskStore::fileText(const std::vector<ProjectTask>& tasks) {
  // A project name in another encoding is written with U+FFFD rather than failing the save.
  return encode(tasks).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// A list of a hundred thousand tasks takes the best part of a second to encode and write: that
// happens on the file's own thread, from a copy of the list as it is now.
void TaskStore::save() {
  file_.writeInBackground([tasks = tasks_] { return fileText(tasks); });
}

ProjectTask* TaskStore::find(const std::string& id) {
  auto found = std::find_if(tasks_.begin(), tasks_.end(), [&](const auto& task) { return task.id == id; });
  return found == tasks_.end() ? nullptr : &*found;
}

ProjectTask TaskStore::add(const std::string& title, const std::string& notes,
                           const std::string& projectID, const std::string& projectName) {
  tasks_.push_back({Uuid::random(), projectID, projectName, title, notes, Timestamp::now(), std::nullopt});
  save();
  return tasks_.back();
}

void TaskStore::setDone(const std::string& id, bool done, Timestamp at) {
  auto* task = find(id);
  if (task == nullptr) return;
  task->doneAt = done ? std::optional(at) : std::nullopt;
  save();
}

void TaskStore::rename(const std::string& id, const std::string& title, const std::string& notes) {
  auto* task = find(id);
  if (task == nullptr) return;
  task->title = title;
  task->notes = notes;
  save();
}

void TaskStore::deleteTask(const std::string& id) {
  std::erase_if(tasks_, [&](const auto& task) { return task.id == id; });
  save();
}

std::vector<ProjectTask> TaskStore::tasks(const std::string& projectID) const {
  std::vector<ProjectTask> result;
  std::copy_if(tasks_.begin(), tasks_.end(), std::back_inserter(result),
               [&](const auto& task) { return task.projectID == projectID; });
  return result;
}

std::size_t TaskStore::openCount() const {
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task.isDone(); }));
}

std::vector<ProjectTask> TaskStore::recentlyDone(std::size_t limit) const { return newestDone(tasks_, limit); }

}  // namespace quor
