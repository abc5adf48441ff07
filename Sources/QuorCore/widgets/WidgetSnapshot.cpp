/*
 * Turns the widget snapshot into JSON and back. Reading goes through `fromJSON`, where `rowsAt`
 * hands each array element to a row decoder that returns nothing for a bad row. `decoded` and
 * `decodedWhole` both end there, but the second first requires all four keys. Keys written by
 * `toJSON` and read by the row decoders must be changed together.
 */
#include "QuorCore/widgets/WidgetSnapshot.hpp"

#include <algorithm>

#include "QuorKit/JSONText.hpp"
#include "QuorCore/projects/Project.hpp"

namespace quor {
namespace {

using Json = nlohmann::json;

std::optional<std::string> stringAt(const Json& row, const char* key) {
  auto found = row.find(key);
  if (found == row.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// Only real ports are taken from the file; anything else makes the row bad like a wrong type.
bool portAt(const Json& row, std::optional<int>& port) {
  auto found = row.find("port");
  // True here means the row is acceptable, not that a port was found: `port` stays unset.
  if (found == row.end() || found->is_null()) return true;
  auto number = jsonInteger(*found);
  // Both 0 and 65536 fail, and through `rowsAt` one such row empties the whole running list.
  if (!number || *number < 1 || *number > 65535) return false;
  port = static_cast<int>(*number);
  return true;
}

std::optional<WidgetSnapshot::Running> runningRow(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  auto projectName = stringAt(row, "projectName");
  auto kindText = stringAt(row, "kind");
  // A kind that `fromRaw` does not know rejects the row just as a missing one does.
  auto kind = kindText ? fromRaw<ServiceKind>(*kindText) : std::nullopt;
  std::optional<int> port;
  if (!projectName || !kind || !portAt(row, port)) return std::nullopt;
  // `service` is optional: a value of the wrong type reads as unset and does not reject the row.
  return WidgetSnapshot::Running{*projectName, *kind, port, stringAt(row, "service")};
}

std::optional<WidgetSnapshot::PinnedProject> pinnedRow(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  auto id = stringAt(row, "id");
  auto name = stringAt(row, "name");
  if (!id || !name) return std::nullopt;
  const auto running = row.find("running");
  // Undoes what `storedProjectID` did in `toJSON`, so the two calls belong together. A missing or
  // non-boolean "running" reads as false, because the writer leaves the key out when false.
  return WidgetSnapshot::PinnedProject{projectIDFromStored(*id), *name,
                                       running != row.end() && running->is_boolean() && running->get<bool>()};
}

std::optional<WidgetSnapshot::TaskSummary> taskRow(const Json& row) {
  if (!row.is_object()) return std::nullopt;
  auto title = stringAt(row, "title");
  auto projectName = stringAt(row, "projectName");
  auto done = row.find("done");
  // Unlike "running" of a pinned project, "done" is always written, so a row without it is bad.
  if (!title || !projectName || done == row.end() || !done->is_boolean()) return std::nullopt;
  return WidgetSnapshot::TaskSummary{*title, *projectName, done->get<bool>()};
}

// One bad row empties its whole list, as a list that does not decode takes its default.
template <class Row, class Decode>
std::vector<Row> rowsAt(const Json& object, const char* key, Decode decode) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return {};
  std::vector<Row> rows;
  for (const auto& element : *found) {
    auto row = decode(element);
    // Rows already gathered are dropped too: of three rows with a bad second one, none is
    // returned.
    if (!row) return {};
    rows.push_back(std::move(*row));
  }
  return rows;
}

}  // namespace

// The ordered type keeps keys as inserted, so equal snapshots give their members in the same
// order.
nlohmann::ordered_json WidgetSnapshot::toJSON() const {
  nlohmann::ordered_json json;
  json["running"] = nlohmann::ordered_json::array();
  for (const auto& row : running) {
    nlohmann::ordered_json item{{"projectName", row.projectName}, {"kind", rawValue(row.kind)}};
    // An unset port is left out, not written as null; `portAt` accepts either.
    if (row.port) item["port"] = *row.port;
    if (row.service) item["service"] = *row.service;
    json["running"].push_back(std::move(item));
  }
  json["pinned"] = nlohmann::ordered_json::array();
  for (const auto& row : pinned) {
    nlohmann::ordered_json item{{"id", storedProjectID(row.id)}, {"name", row.name}};
    if (row.isRunning) item["running"] = true;
    json["pinned"].push_back(std::move(item));
  }
  json["tasks"] = nlohmann::ordered_json::array();
  for (const auto& row : tasks)
    json["tasks"].push_back({{"title", row.title}, {"projectName", row.projectName}, {"done", row.done}});
  json["openTaskCount"] = openTaskCount;
  return json;
}

std::string WidgetSnapshot::encoded() const { return compactJSON(toJSON()); }

WidgetSnapshot WidgetSnapshot::fromJSON(const nlohmann::json& json) {
  WidgetSnapshot snapshot;
  if (!json.is_object()) return snapshot;
  snapshot.running = rowsAt<Running>(json, "running", runningRow);
  snapshot.pinned = rowsAt<PinnedProject>(json, "pinned", pinnedRow);
  snapshot.tasks = rowsAt<TaskSummary>(json, "tasks", taskRow);
  // A count below zero counts nothing: it reads as none, as a count of the wrong type does.
  if (auto count = json.find("openTaskCount"); count != json.end())
    snapshot.openTaskCount = std::max<std::int64_t>(jsonInteger(*count).value_or(0), 0);
  return snapshot;
}

WidgetSnapshot WidgetSnapshot::decoded(std::string_view bytes) {
  // With exceptions turned off, malformed text parses to a discarded value. That is no object, so
  // `fromJSON` returns the empty snapshot.
  return fromJSON(nlohmann::json::parse(bytes, nullptr, false));
}

WidgetSnapshot WidgetSnapshot::decodedWhole(std::string_view bytes) {
  const auto json = nlohmann::json::parse(bytes, nullptr, false);
  // Only the presence of a key counts here. A "tasks" that is null passes, and `fromJSON` then
  // reads it as an empty list while the other keys keep their values.
  for (const char* key : {"running", "pinned", "tasks", "openTaskCount"})
    if (!json.is_object() || !json.contains(key)) return {};
  return fromJSON(json);
}

}  // namespace quor
