#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "QuorCore/tasks/ProjectTask.hpp"
#include "QuorKit/Timestamp.hpp"

namespace quor {

// The words of the task screens, decided without a window.
namespace TaskTexts {

inline constexpr const char* eyebrow = "Tasks";
inline constexpr const char* heroSubtitle =
    "Plan what's next for each project. Tick tasks off or hand them to your AI assistant — finished ones "
    "appear in the Tasks widget.";
inline constexpr const char* emptyText = "No tasks yet. Add one above — pick the project it belongs to.";
inline constexpr const char* needsProjectText = "A task belongs to a project, and there is none yet. Add a project first.";
inline constexpr const char* addProject = "Add project";
inline constexpr const char* addProjectItem = "Add project…";
inline constexpr const char* titlePlaceholder = "Add a task…";
inline constexpr const char* notesPlaceholder = "Notes (optional)";
inline constexpr const char* askAIHelp = "Hand this task to your AI assistant";

// "All caught up" with nothing open, else "1 open task", "2 open tasks".
std::string heroTitle(int openCount);

// "Done " and how long ago the task was ticked off: "Done yesterday", "Done 5 minutes ago".
std::string doneLine(Timestamp doneAt, std::chrono::system_clock::time_point now);

// What a screen reader hears once a task was added: "Added “Fix the login” to shop".
std::string added(const ProjectTask& task, const std::string& projectName);

// What a screen reader hears once a task was ticked off or on again: "Marked “Fix the login” as
// done", "... as not done"; and once one was deleted: "Deleted “Fix the login”".
std::string marked(const ProjectTask& task, bool done);
std::string deleted(const ProjectTask& task);

// What a screen reader calls a task's "Ask AI", among those of the other tasks: "Ask AI about
// “Fix the login”".
std::string askAIName(const ProjectTask& task);

// The context menu's first item and the done toggle's tooltip.
std::string toggleTitle(bool done);

// Add is drawn faint while the title holds nothing but spaces and tabs, or while there is no
// project to add to; it still answers a press.
bool addIsDimmed(std::string_view title, bool hasTarget);

std::chrono::system_clock::time_point timePoint(Timestamp moment);

// What a card shows of a task's text: a title is cut to a bounded first part and its line
// breaks shown as spaces, notes past a few kilobytes end with a note that they were cut, so a
// title or notes of a megabyte cost no more to lay out than short ones. The task keeps them whole.
inline constexpr std::size_t shownTitleCharacters = 500;
inline constexpr std::size_t shownNotesBytes = 4 * 1024;
std::string shownTitle(std::string_view title);
std::string shownNotes(std::string_view notes);

}  // namespace TaskTexts
}  // namespace quor
