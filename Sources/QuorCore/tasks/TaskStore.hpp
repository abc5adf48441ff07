#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "QuorKit/StoreFile.hpp"
#include "QuorCore/tasks/ProjectTask.hpp"

namespace quor {

// The one task list of all projects, kept in tasks.json. The file is read once, at
// construction; from then on the list in memory is the truth and every change rewrites the
// whole file, in the background (`StoreFile::writeInBackground`): the newest list always wins,
// and the store ends only once its file holds it. A record that cannot be read is left out
// without losing the others, and such a file is moved aside before the first write over it.
// Main thread only; no lock.
class TaskStore {
 public:
  explicit TaskStore(std::filesystem::path fileURL);

  // tasks.json in the support folder.
  static std::filesystem::path defaultURL();

  // What a save writes for `tasks`: an array of task objects in list order.
  static nlohmann::ordered_json encode(const std::vector<ProjectTask>& tasks);
  // The file's bytes for `tasks`: the array pretty-printed, one member per line.
  static std::string fileText(const std::vector<ProjectTask>& tasks);

  const std::vector<ProjectTask>& tasks() const { return tasks_; }
  const std::filesystem::path& fileURL() const { return file_.path(); }

  // Appends a new open task with the texts exactly as given and saves.
  ProjectTask add(const std::string& title, const std::string& notes, const std::string& projectID,
                  const std::string& projectName);

  // Sets (or clears) `doneAt` of the first task with the id and saves; an unknown id changes
  // nothing and writes nothing.
  void setDone(const std::string& id, bool done, Timestamp at = Timestamp::now());

  // Replaces title and notes of the first task with the id and saves; an unknown id is ignored.
  void rename(const std::string& id, const std::string& title, const std::string& notes);

  // Removes every task with the id, then saves (also when none had it).
  void deleteTask(const std::string& id);

  // The tasks of one project, in store order.
  std::vector<ProjectTask> tasks(const std::string& projectID) const;

  std::size_t openCount() const;

  // The done tasks, newest `doneAt` first (equal moments in store order), at most `limit`.
  std::vector<ProjectTask> recentlyDone(std::size_t limit) const;

  // Returns once tasks.json holds every change made so far (or its write failed).
  void finishWrites() { file_.finishWrites(); }

  // A save that failed (it was printed too), with the system's reason; told from the main loop.
  sigc::signal<void(const std::string& reason)>& signalSaveFailed() { return file_.signalWriteFailed(); }
  // A file with unreadable records was moved aside, to this path, by the first save; told from
  // the main loop.
  sigc::signal<void(const std::filesystem::path& aside)>& signalSetAside() { return file_.signalSetAside(); }
  // The file, when it was not read whole and has not gone aside yet; loading leaves it in place.
  std::optional<std::filesystem::path> unreadableFile() const { return file_.unreadableFile(); }

 private:
  void load();
  void save();
  ProjectTask* find(const std::string& id);

  StoreFile file_;
  std::vector<ProjectTask> tasks_;
};

}  // namespace quor
