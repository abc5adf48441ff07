#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "QuorCore/tasks/ProjectTask.hpp"

namespace quor {

// What one row of a task list shows: the title (struck through once done), the notes when
// there are any, the meta line (the project badge where the list names projects, "Done …" for
// a done task) and "Ask AI" for an open task whose project is scanned.
struct TaskRowContent {
  std::string title;
  bool done = false;
  std::optional<std::string> notes;
  std::optional<std::string> projectBadge;
  std::optional<std::string> doneLine;
  bool showsAskAI = false;
  std::string toggleTitle;  // the context menu's first item

  static TaskRowContent of(const ProjectTask& task, bool projectIsScanned, bool showProject,
                           std::chrono::system_clock::time_point now);

  bool showsMetaLine() const { return projectBadge || doneLine; }
  bool operator==(const TaskRowContent&) const = default;
};

}  // namespace quor
