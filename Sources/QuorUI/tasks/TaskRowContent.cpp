/*
 * Turns a stored task into the texts and flags of its row through the shared cutting and wording
 * helpers; the time is passed in, so the same input gives the same content.
 */
#include "QuorUI/tasks/TaskRowContent.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/tasks/TaskTexts.hpp"

namespace quor {

TaskRowContent TaskRowContent::of(const ProjectTask& task, bool projectIsScanned, bool showProject,
                                  std::chrono::system_clock::time_point now) {
  TaskRowContent content;
  content.title = TaskTexts::shownTitle(task.title);
  content.done = task.isDone();
  // Empty notes stay unset, so the row has none to show.
  if (!task.notes.empty()) content.notes = TaskTexts::shownNotes(task.notes);
  if (showProject) content.projectBadge = oneLine(task.projectName);
  if (task.doneAt) content.doneLine = TaskTexts::doneLine(*task.doneAt, now);
  content.showsAskAI = !content.done && projectIsScanned;
  content.toggleTitle = TaskTexts::toggleTitle(content.done);
  return content;
}

}  // namespace quor
