/*
 * Joins two edited copies of a task list against the keys of the list both started from. `Base`
 * reduces each task to two 64-bit hashes, so `of` can tell whether a task was kept, changed or
 * deleted without holding the old texts. `of` walks our tasks first and then those found only in
 * theirs, lets `ThreeWayMerge::pick` decide each from three content keys, and records in `theirs`
 * what was taken from the other side. `Theirs::applyTo` replays that record on another copy of the
 * list.
 */
#include "QuorCore/tasks/TaskMerge.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "QuorKit/ThreeWayMerge.hpp"

namespace quor {
namespace {

// The standard promises equal hashes for equal texts only within one run of the program, so these
// keys must stay in memory and never be stored.
std::uint64_t textKey(std::string_view text) { return std::hash<std::string_view>{}(text); }

// Order matters: the same fields in another order make another key.
std::uint64_t combined(std::uint64_t seed, std::uint64_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
}

using Key = std::optional<std::uint64_t>;

}  // namespace

TaskMerge::Base::Base(const std::vector<ProjectTask>& tasks) {
  keys_.reserve(tasks.size());
  assign(tasks);
}

void TaskMerge::Base::assign(const std::vector<ProjectTask>& tasks) {
  // Clearing keeps the capacity, so the keys go into the room an earlier `reserve` made.
  keys_.clear();
  for (const auto& task : tasks) keys_.emplace_back(textKey(task.id), contentKey(task));
  // `contentOf` searches by halves and relies on this order.
  std::sort(keys_.begin(), keys_.end());
}

std::optional<std::uint64_t> TaskMerge::Base::contentOf(const std::string& id) const {
  const auto idKey = textKey(id);
  // Pairs compare by first part, then second; with 0, the lowest content key, the search lands on
  // the first entry of this id.
  const auto found = std::lower_bound(keys_.begin(), keys_.end(), std::pair<std::uint64_t, std::uint64_t>{idKey, 0});
  if (found == keys_.end() || found->first != idKey) return std::nullopt;
  return found->second;
}

std::uint64_t TaskMerge::Base::contentKey(const ProjectTask& task) {
  std::uint64_t key = textKey(task.projectID);
  for (std::string_view text : {std::string_view(task.projectName), std::string_view(task.title), std::string_view(task.notes)})
    key = combined(key, textKey(text));
  key = combined(key, std::bit_cast<std::uint64_t>(task.createdAt.secondsSinceReferenceDate));
  // The 1 added keeps a task done at moment 0.0, whose bits are all zero, apart from an open one:
  // 1 against 0.
  return combined(key, task.doneAt ? std::bit_cast<std::uint64_t>(task.doneAt->secondsSinceReferenceDate) + 1 : 0);
}

void TaskMerge::Theirs::applyTo(std::vector<ProjectTask>& tasks) const {
  if (!deleted.empty()) {
    const std::unordered_set<std::string_view> gone(deleted.begin(), deleted.end());
    std::erase_if(tasks, [&](const ProjectTask& task) { return gone.contains(task.id); });
  }
  // Room for what is added first: the ids below are views into the list's tasks.
  tasks.reserve(tasks.size() + added.size());
  std::unordered_set<std::string_view> present;
  if (!changed.empty() || !added.empty()) {
    std::unordered_map<std::string_view, const ProjectTask*> newer;
    for (const auto& task : changed) newer.emplace(task.id, &task);
    for (auto& task : tasks) {
      // A changed task the list no longer holds is passed over, not brought back.
      if (const auto found = newer.find(task.id); found != newer.end()) task = *found->second;
      // The view is taken after the assignment, which may replace the buffer of the id's text.
      present.insert(task.id);
    }
  }
  for (const auto& task : added)
    if (!present.contains(task.id)) tasks.push_back(task);
}

TaskMerge TaskMerge::of(const Base& base, const std::vector<ProjectTask>& ours, const std::vector<ProjectTask>& theirs,
                        bool theirsWhole) {
  std::unordered_map<std::string_view, const ProjectTask*> theirsByID;
  theirsByID.reserve(theirs.size());
  for (const auto& task : theirs) theirsByID.emplace(task.id, &task);
  std::unordered_set<std::string_view> oursIDs;
  oursIDs.reserve(ours.size());

  TaskMerge merge;
  merge.tasks.reserve(std::max(ours.size(), theirs.size()));
  for (const auto& task : ours) {
    oursIDs.insert(task.id);
    const auto found = theirsByID.find(task.id);
    const ProjectTask* other = found == theirsByID.end() ? nullptr : found->second;
    const Key inBase = base.contentOf(task.id);
    const Key inOurs = Base::contentKey(task);
    // With no task of theirs, a whole file means they deleted it. Otherwise the base key stands
    // in, so their side counts as unchanged and our edit or deletion decides.
    const Key inTheirs = other ? Key(Base::contentKey(*other)) : (theirsWhole ? std::nullopt : inBase);
    const auto chosen = ThreeWayMerge::pick(inBase, inOurs, inTheirs);
    merge.clashed = merge.clashed || chosen.clashed;
    if (chosen.side == ThreeWayMerge::Side::ours) {
      merge.tasks.push_back(task);
    } else if (other) {
      merge.tasks.push_back(*other);
      merge.theirs.changed.push_back(*other);
    } else {
      merge.theirs.deleted.push_back(task.id);
    }
  }
  for (const auto& task : theirs) {
    if (oursIDs.contains(task.id)) continue;
    // We lack this task, so either they added it (no base key) or we deleted it. In the second
    // case our deletion stands.
    const auto chosen = ThreeWayMerge::pick(base.contentOf(task.id), Key(), Key(Base::contentKey(task)));
    merge.clashed = merge.clashed || chosen.clashed;
    if (chosen.side == ThreeWayMerge::Side::ours) continue;
    merge.tasks.push_back(task);
    merge.theirs.added.push_back(task);
  }
  return merge;
}

}  // namespace quor
