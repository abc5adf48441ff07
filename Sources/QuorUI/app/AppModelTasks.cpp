// Task operations: every change goes through the store, whose list is `tasks`; the snapshot follows.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {

void AppModel::setTaskDone(const ProjectTask& task, bool done) {
  taskStore_->setDone(task.id, done);
  publishSnapshot();
}

std::optional<ProjectTask> AppModel::addTask(const std::string& title, const std::string& notes,
                                             const Project& project) {
  std::string trimmedTitle(trimmingWhitespace(title));
  if (trimmedTitle.empty()) return std::nullopt;
  // A task is kept under its project's folder: one renamed or moved since the last scan would
  // leave it under a path no project has, shown nowhere.
  std::error_code error;
  if (!std::filesystem::is_directory(project.root, error)) {
    statusMessage.set(StatusMessage::make("Couldn't add the task: the folder of " + project.name +
                                              " is gone, renamed or moved. Scan for projects again to find it.",
                                          true));
    return std::nullopt;
  }
  auto task = taskStore_->add(trimmedTitle, std::string(trimmingWhitespace(notes)), project.id, project.name);
  publishSnapshot();
  return task;
}

void AppModel::deleteTask(const ProjectTask& task) {
  taskStore_->deleteTask(task.id);
  publishSnapshot();
}

void AppModel::renameTask(const ProjectTask& task, const std::string& title, const std::string& notes) {
  std::string trimmedTitle(trimmingWhitespace(title));
  if (trimmedTitle.empty()) return;
  taskStore_->rename(task.id, trimmedTitle, notes);
  publishSnapshot();
}

std::vector<ProjectTask> AppModel::tasksFor(const Project& project) const {
  std::vector<ProjectTask> result;
  std::ranges::copy_if(tasks.get(), std::back_inserter(result),
                       [&](const ProjectTask& task) { return task.projectID == project.id; });
  return result;
}

int AppModel::openTaskCount() const { return static_cast<int>(taskStore_->openCount()); }

}  // namespace quor
