/*
 * Builds the wording of the task screens from a task's fields, passing titles through shownTitle
 * first, so a very long one is bounded in announcements as well as on its card.
 */
#include "QuorUI/tasks/TaskTexts.hpp"

#include "QuorKit/RelativeDate.hpp"
#include "QuorKit/TextCut.hpp"

namespace quor::TaskTexts {
namespace {

std::string quotedTitle(const ProjectTask& task) { return "\u201C" + shownTitle(task.title) + "\u201D"; }

}  // namespace

std::string heroTitle(int openCount) {
  // A count below zero reads like zero.
  if (openCount <= 0) return "All caught up";
  return std::to_string(openCount) + " open task" + (openCount == 1 ? "" : "s");
}

std::string doneLine(Timestamp doneAt, std::chrono::system_clock::time_point now) {
  // The stored moment becomes a system clock time first, so that it can be compared with now.
  return "Done " + RelativeDate::text(timePoint(doneAt), now);
}

std::string added(const ProjectTask& task, const std::string& projectName) {
  return "Added " + quotedTitle(task) + " to " + oneLine(projectName);
}

std::string marked(const ProjectTask& task, bool done) {
  return "Marked " + quotedTitle(task) + " as " + (done ? "done" : "not done");
}

std::string deleted(const ProjectTask& task) { return "Deleted " + quotedTitle(task); }

std::string askAIName(const ProjectTask& task) { return "Ask AI about " + quotedTitle(task); }

std::string toggleTitle(bool done) { return done ? "Mark as not done" : "Mark as done"; }

// Either reason is enough: without a target the title is not even looked at, and with one a title
// of blanks still dims the button.
bool addIsDimmed(std::string_view title, bool hasTarget) { return !hasTarget || trimmingSpacesAndTabs(title).empty(); }

std::chrono::system_clock::time_point timePoint(Timestamp moment) { return systemTimePoint(moment.unixSeconds()); }

std::string shownTitle(std::string_view title) { return oneLine(title, shownTitleCharacters); }

std::string shownNotes(std::string_view notes) { return cutToBytes(notes, shownNotesBytes); }

}  // namespace quor::TaskTexts
