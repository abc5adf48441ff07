#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "QuorKit/Observable.hpp"
#include "QuorKit/StoreFile.hpp"
#include "QuorCore/tasks/ProjectTask.hpp"
#include "QuorCore/tasks/TaskMerge.hpp"

namespace quor {

// The one task list of all projects, kept in tasks.json. The file is read at construction;
// from then on every change rewrites the whole file, in the background
// (`StoreFile::writeInBackground`): the newest list always wins, and the store ends only once its
// file holds it. Another program may change the file meanwhile (a hand edit, a sync tool, a
// second Brantic): the write finds that, reads the file again and joins their tasks to ours by id
// (`TaskMerge`), and what they changed is made in the list too, from the main loop. A record
// that cannot be read is left out without losing the others, and such a file is moved aside
// before the first write over it.
// Tasks that share an id in the file are all kept: every one after the first gets a new id, and
// only then is the file written at load.
// The list is observable and changed in place, one task at a time: whatever follows it gets
// the change without a copy of a hundred thousand tasks. Main thread only, but for the file's
// own thread, which copies the list when a write begins, under a lock every change takes.
class TaskStore {
 public:
  // `cap`: the largest file it reads, and so writes (`StoreFile`).
  explicit TaskStore(std::filesystem::path fileURL, std::size_t cap = BoundedFile::storeCap);

  // tasks.json in the support folder.
  static std::filesystem::path defaultURL();

  // What a save writes for `tasks`: an array of task objects in list order.
  static nlohmann::ordered_json encode(const std::vector<ProjectTask>& tasks);
  // The file's bytes for `tasks`: the array pretty-printed, one member per line.
  static std::string fileText(const std::vector<ProjectTask>& tasks);

  const std::vector<ProjectTask>& tasks() const { return tasks_.get(); }
  // The same list, told after every change that changed it.
  Observable<std::vector<ProjectTask>>& list() { return tasks_; }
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

  std::size_t openCount() const { return openCount_; }

  // The done tasks, newest `doneAt` first (equal moments in store order), at most `limit`.
  std::vector<ProjectTask> recentlyDone(std::size_t limit) const;

  // Returns once tasks.json holds every change made so far (or its write failed).
  void finishWrites() { file_.finishWrites(); }

  // A save that failed (it was printed too), with the system's reason; told from the main loop.
  sigc::signal<void(const std::string& reason)>& signalSaveFailed() { return file_.signalWriteFailed(); }
  // A file with unreadable records was moved aside, to this path, by the first save; told from
  // the main loop.
  sigc::signal<void(const std::filesystem::path& aside)>& signalSetAside() { return file_.signalSetAside(); }
  // Another program's file whose changes clashed with ours was kept beside, at this path; told
  // from the main loop.
  sigc::signal<void(const std::filesystem::path& kept)>& signalKeptBeside() { return file_.signalKeptBeside(); }
  // The file, when it was not read whole and has not gone aside yet; loading leaves it in place.
  std::optional<std::filesystem::path> unreadableFile() const { return file_.unreadableFile(); }

 private:
  void load();
  // The tasks of a file's bytes, each with an id of its own; `whole` is false when a record, or
  // the file, could not be read.
  static std::vector<ProjectTask> decoded(const std::string& bytes, bool& whole, bool& idsRepeated);
  static bool giveRepeatedIdsTheirOwn(std::vector<ProjectTask>& tasks);
  void save();
  // What a write writes, on the file's thread: the list, joined with the file another program
  // left when there is one.
  StoreFile::Contents contents(const std::optional<std::string>* changed);
  // On the file's thread: their changes, made in every copy from now on and in the list from
  // the main loop.
  void takeTheirs(TaskMerge::Theirs theirs);
  void applyTheirs();
  // A change to the list, made under the lock, told once the lock is let go, then saved.
  template <class Change>
  void changeList(Change&& change);
  // The first task with the id changed in place as `changeList` does; nothing without one.
  template <class Change>
  void changeTask(const std::string& id, Change&& change);
  std::vector<ProjectTask> copyUnderLock() const;
  std::size_t sizeUnderLock() const;

  // Declared before the file, which waits for its writes, so the list outlives them.
  mutable std::mutex listLock_;  // guards the list while it changes, and `unapplied_`
  Observable<std::vector<ProjectTask>> tasks_;
  std::size_t openCount_ = 0;
  // Another program's changes joined by a write, not yet made in the list.
  std::deque<TaskMerge::Theirs> unapplied_;
  std::mutex baseLock_;  // guards the one below
  TaskMerge::Base base_;  // the file as last read or written
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  StoreFile file_;
};

}  // namespace quor
