#include "QuorUI/tasks/TaskRowContent.hpp"

#include "QuorUI/tasks/TaskTexts.hpp"

namespace quor {

TaskRowContent TaskRowContent::of(const ProjectTask& task, bool projectIsScanned, bool showProject,
                                  std::chrono::system_clock::time_point now) {
  TaskRowContent content;
  content.title = task.title;
  content.done = task.isDone();
  if (!task.notes.empty()) content.notes = task.notes;
  if (showProject) content.projectBadge = task.projectName;
  if (task.doneAt) content.doneLine = TaskTexts::doneLine(*task.doneAt, now);
  content.showsAskAI = !content.done && projectIsScanned;
  content.toggleTitle = TaskTexts::toggleTitle(content.done);
  return content;
}

}  // namespace quor
