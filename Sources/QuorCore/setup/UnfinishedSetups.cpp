/*
 * Keeps install plans in a map mirrored to a JSON array: the constructor loads the file, and a
 * change made by `remember` or `forget` writes the whole map back. A plan's value is the marker
 * state its install left, or none when no state was taken. `isUnfinished` compares that state with
 * the markers as they look now and may fill in or drop the entry, so even asking can write the
 * file.
 */
#include "QuorCore/setup/UnfinishedSetups.hpp"

#include <nlohmann/json.hpp>

#include "QuorKit/FileURL.hpp"
#include "QuorKit/JSONText.hpp"

namespace quor {
namespace {

// A list of times, null for a marker that did not exist; none when absent or malformed.
std::optional<InstallMarkerState> markerState(const nlohmann::json& record) {
  // `value` throws on anything but an object, so `load` calls this only after checking the record.
  const auto markers = record.value("markers", nlohmann::json());
  if (!markers.is_array()) return std::nullopt;
  InstallMarkerState state;
  for (const auto& marker : markers) {
    // A null keeps its place, because states are compared marker by marker in order: [5, null] is
    // a first marker changed at 5 ns and a second that was missing.
    if (marker.is_number_integer()) state.newestChanges.emplace_back(marker.get<std::int64_t>());
    else if (marker.is_null()) state.newestChanges.emplace_back(std::nullopt);
    else return std::nullopt;
  }
  return state;
}

nlohmann::ordered_json markerJSON(const InstallMarkerState& state) {
  auto markers = nlohmann::ordered_json::array();
  for (const auto& change : state.newestChanges)
    markers.push_back(change ? nlohmann::ordered_json(*change) : nlohmann::ordered_json());
  return markers;
}

}  // namespace

UnfinishedSetups::UnfinishedSetups(std::filesystem::path file, std::size_t cap) : file_(std::move(file), cap) {
  load();
}

void UnfinishedSetups::load() {
  const auto bytes = file_.read();
  if (!bytes) return;
  const auto json = parsedMarkingBadValues(*bytes);
  if (!json.is_array()) return file_.markUnreadable();
  for (const auto& record : json) {
    const auto folder = record.is_object() && record.value("folder", nlohmann::json()).is_string()
                            ? pathFromURLString(record["folder"].get<std::string>())
                            : std::nullopt;
    const auto command = record.is_object() ? record.value("command", nlohmann::json()) : nlohmann::json();
    // A bad record costs only itself; the ones after it are still loaded.
    if (!folder || !command.is_string()) {
      file_.markUnreadable();
      continue;
    }
    // The slash is dropped so that "/a/b/" in the file finds the plan for "/a/b". Of two records
    // for one plan the later wins, and a malformed marker list keeps the plan with no state.
    plans_[{withoutTrailingSlash(*folder), command.get<std::string>()}] = markerState(record);
  }
}

void UnfinishedSetups::save() {
  auto json = nlohmann::ordered_json::array();
  for (const auto& [plan, left] : plans_) {
    nlohmann::ordered_json record{{"folder", fileURLString(plan.folder)}, {"command", plan.command}};
    if (left) record["markers"] = markerJSON(*left);
    json.push_back(std::move(record));
  }
  // Without `replace`, `dump` would throw on a command that is not valid UTF-8.
  file_.write(json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

bool UnfinishedSetups::isUnfinished(const CommandBuilder::InstallPlan& plan,
                                    const std::vector<std::filesystem::path>& markers) {
  const auto found = plans_.find(plan);
  if (found == plans_.end()) return false;
  const auto now = InstallMarkerState::of(markers);
  if (!found->second) {
    // The program ended while the install ran: the markers as that install left them are
    // taken now, so an install made some other way from here on still ends the memory.
    remember(plan, now);
    return true;
  }
  // Any difference ends the memory, not just a newer time: a marker deleted since counts too.
  if (*found->second == now) return true;
  forget(plan);
  return false;
}

void UnfinishedSetups::remember(const CommandBuilder::InstallPlan& plan, std::optional<InstallMarkerState> left) {
  auto [entry, added] = plans_.try_emplace(plan, left);
  // `try_emplace` was given a copy, so `left` is still whole here. A new entry is saved even
  // though it already equals `left`; only an old, unchanged one skips the write.
  if (!added && entry->second == left) return;
  entry->second = std::move(left);
  save();
}

void UnfinishedSetups::forget(const CommandBuilder::InstallPlan& plan) {
  if (plans_.erase(plan) > 0) save();
}

}  // namespace quor
