#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuorCore/tasks/ProjectTask.hpp"

namespace quor {

// The tasks this program and another one each changed since the tasks file they share, joined
// task by task, by id, as `ThreeWayMerge` joins any two sides: a task either side added stays,
// one either side deleted goes, one only one side changed takes that change. A task both changed
// differently, or one changed while the other deleted it, clashes: this side's stays, and the
// store keeps the other program's file beside its own.
struct TaskMerge {
  // The tasks of the file both sides started from, kept small: a key of each task's id and one
  // of its content, 16 bytes a task where the task itself takes hundreds.
  class Base {
   public:
    Base() = default;
    explicit Base(const std::vector<ProjectTask>& tasks);

    // Room for `count` tasks' keys, made before a large list is copied: what outlives the copy
    // then lies below it in memory, so the copy's memory goes back to the system whole.
    void reserve(std::size_t count) { keys_.reserve(count); }
    // The keys of these tasks, in the room reserved.
    void assign(const std::vector<ProjectTask>& tasks);

    // The content key the task with this id had; none when the file did not hold it.
    std::optional<std::uint64_t> contentOf(const std::string& id) const;
    static std::uint64_t contentKey(const ProjectTask& task);

   private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> keys_;  // sorted by the id's key
  };

  // What the other program changed, to be made in the list in memory as well.
  struct Theirs {
    std::vector<ProjectTask> added;  // in their order
    std::vector<ProjectTask> changed;
    std::vector<std::string> deleted;  // ids

    bool empty() const { return added.empty() && changed.empty() && deleted.empty(); }
    // Makes the changes in `tasks`, by id: made once or again, the list comes out the same.
    void applyTo(std::vector<ProjectTask>& tasks) const;
  };

  // Ours in our order with their changes made, then the tasks they added in their order.
  std::vector<ProjectTask> tasks;
  Theirs theirs;
  bool clashed = false;

  // `theirsWhole`: their file was read whole. When it was not, a task they lack may be one
  // that could not be read: it counts as one they left as it was, never as one they deleted.
  static TaskMerge of(const Base& base, const std::vector<ProjectTask>& ours, const std::vector<ProjectTask>& theirs,
                      bool theirsWhole = true);
};

}  // namespace quor
