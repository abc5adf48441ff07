#include "QuorCore/tasks/TaskStore.hpp"

#include <algorithm>
#include <unordered_set>

#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/JSONText.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/Uuid.hpp"

namespace quor {
namespace {

std::size_t openCountOf(const std::vector<ProjectTask>& tasks) {
  return static_cast<std::size_t>(std::ranges::count_if(tasks, [](const auto& task) { return !task.isDone(); }));
}

}  // namespace

TaskStore::TaskStore(std::filesystem::path fileURL, std::size_t cap) : file_(std::move(fileURL), cap) { load(); }

std::filesystem::path TaskStore::defaultURL() { return supportFolder() / "tasks.json"; }

nlohmann::ordered_json TaskStore::encode(const std::vector<ProjectTask>& tasks) {
  auto array = nlohmann::ordered_json::array();
  for (const auto& task : tasks) array.push_back(toJSON(task));
  return array;
}

void TaskStore::load() {
  auto bytes = file_.read();
  if (!bytes) return;
  // One bad record must not cost the others; the file is kept aside instead.
  bool whole = true, idsRepeated = false;
  auto tasks = decoded(*bytes, whole, idsRepeated);
  if (!whole) file_.markUnreadable();
  openCount_ = openCountOf(tasks);
  base_ = TaskMerge::Base(tasks);
  tasks_.set(std::move(tasks));
  if (idsRepeated) save();
}

std::vector<ProjectTask> TaskStore::decoded(const std::string& bytes, bool& whole, bool& idsRepeated) {
  auto json = parsedMarkingBadValues(bytes);
  if (!json.is_array()) {
    whole = false;
    return {};
  }
  std::vector<ProjectTask> tasks;
  for (const auto& record : json) {
    try {
      tasks.push_back(projectTaskFromJSON(record));
    } catch (const std::exception&) {
      whole = false;
    }
  }
  idsRepeated = giveRepeatedIdsTheirOwn(tasks);
  return tasks;
}

// A hand-edited or synced file may give several tasks one id, in either case. Each is kept, the
// first with the id, every later one with a new id of its own, written back at once: a change
// to one never reaches another, and every task counted shows in the list.
bool TaskStore::giveRepeatedIdsTheirOwn(std::vector<ProjectTask>& tasks) {
  std::unordered_set<std::string> seen;
  bool repeated = false;
  for (auto& task : tasks)
    while (!seen.insert(task.id).second) {
      task.id = Uuid::random();
      repeated = true;
    }
  return repeated;
}

std::string TaskStore::fileText(const std::vector<ProjectTask>& tasks) {
  // A project name in another encoding is written with U+FFFD rather than failing the save.
  return encode(tasks).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// A list of a hundred thousand tasks takes the best part of a second to encode and write, and a
// tenth of that to copy: all of it happens on the file's own thread, from the list as it is when
// the write begins.
void TaskStore::save() {
  file_.writeInBackground([this](const std::optional<std::string>* changed) { return contents(changed); });
}

StoreFile::Contents TaskStore::contents(const std::optional<std::string>* changed) {
  // What outlives this write is made before the copy of the list, which a hundred thousand tasks
  // make tens of megabytes: lying below it, it keeps none of that from going back to the system.
  auto written = std::make_shared<TaskMerge::Base>();
  written->reserve(sizeUnderLock());
  auto tasks = copyUnderLock();
  bool clashed = false;
  if (changed != nullptr && *changed) {
    bool whole = true, idsRepeated = false;
    const auto theirs = decoded(**changed, whole, idsRepeated);
    // Their file goes aside whole; what could be read of it is joined.
    if (!whole) file_.markUnreadable();
    auto merge = [&] {
      const std::lock_guard lock(baseLock_);
      return TaskMerge::of(base_, tasks, theirs, whole);
    }();
    tasks = std::move(merge.tasks);
    clashed = merge.clashed;
    if (!merge.theirs.empty()) takeTheirs(std::move(merge.theirs));
  }
  written->assign(tasks);
  return {fileText(tasks), clashed, [this, written] {
            const std::lock_guard lock(baseLock_);
            base_ = std::move(*written);
          }};
}

void TaskStore::takeTheirs(TaskMerge::Theirs theirs) {
  {
    const std::lock_guard lock(listLock_);
    unapplied_.push_back(std::move(theirs));
  }
  MainThread::post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) applyTheirs();
  });
}

// The file holds their changes already (or the next write carries them): nothing is saved.
void TaskStore::applyTheirs() {
  tasks_.modify([&](std::vector<ProjectTask>& tasks) {
    const std::lock_guard lock(listLock_);
    if (unapplied_.empty()) return;
    unapplied_.front().applyTo(tasks);
    unapplied_.pop_front();
    openCount_ = openCountOf(tasks);
  });
}

std::size_t TaskStore::sizeUnderLock() const {
  const std::lock_guard lock(listLock_);
  std::size_t size = tasks_.get().size();
  for (const auto& theirs : unapplied_) size += theirs.added.size();
  return size;
}

// Their changes not yet made in the list are made in the copy: a write never takes back what
// the write before it joined.
std::vector<ProjectTask> TaskStore::copyUnderLock() const {
  const std::lock_guard lock(listLock_);
  auto tasks = tasks_.get();
  for (const auto& theirs : unapplied_) theirs.applyTo(tasks);
  return tasks;
}

template <class Change>
void TaskStore::changeList(Change&& change) {
  // Views told of the change may change the list again: the lock is let go before they are.
  tasks_.modify([&](std::vector<ProjectTask>& tasks) {
    const std::lock_guard lock(listLock_);
    change(tasks);
  });
  save();
}

template <class Change>
void TaskStore::changeTask(const std::string& id, Change&& change) {
  const auto& list = tasks_.get();
  const auto found = std::ranges::find(list, id, &ProjectTask::id);
  if (found == list.end()) return;
  const auto index = static_cast<std::size_t>(found - list.begin());
  changeList([&](std::vector<ProjectTask>& tasks) {
    auto& task = tasks[index];
    openCount_ -= task.isDone() ? 0 : 1;
    change(task);
    openCount_ += task.isDone() ? 0 : 1;
  });
}

ProjectTask TaskStore::add(const std::string& title, const std::string& notes,
                           const std::string& projectID, const std::string& projectName) {
  ProjectTask task{Uuid::random(), projectID, projectName, title, notes, Timestamp::now(), std::nullopt};
  changeList([&](std::vector<ProjectTask>& tasks) {
    tasks.push_back(task);
    ++openCount_;
  });
  return task;
}

void TaskStore::setDone(const std::string& id, bool done, Timestamp at) {
  changeTask(id, [&](ProjectTask& task) { task.doneAt = done ? std::optional(at) : std::nullopt; });
}

void TaskStore::rename(const std::string& id, const std::string& title, const std::string& notes) {
  changeTask(id, [&](ProjectTask& task) {
    task.title = title;
    task.notes = notes;
  });
}

void TaskStore::deleteTask(const std::string& id) {
  const auto named = [&](const ProjectTask& task) { return task.id == id; };
  if (std::ranges::none_of(tasks_.get(), named)) return save();
  changeList([&](std::vector<ProjectTask>& tasks) {
    openCount_ -= static_cast<std::size_t>(std::ranges::count_if(tasks, [&](const auto& task) { return named(task) && !task.isDone(); }));
    std::erase_if(tasks, named);
  });
}

std::vector<ProjectTask> TaskStore::tasks(const std::string& projectID) const {
  std::vector<ProjectTask> result;
  std::ranges::copy_if(tasks_.get(), std::back_inserter(result),
                       [&](const auto& task) { return task.projectID == projectID; });
  return result;
}

std::vector<ProjectTask> TaskStore::recentlyDone(std::size_t limit) const { return newestDone(tasks_.get(), limit); }

}  // namespace quor
