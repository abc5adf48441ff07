#include "QuorCore/projects/OverrideStore.hpp"

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <system_error>
#include <utility>

#include "QuorKit/FileURL.hpp"
#include "QuorKit/JSONText.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorKit/ThreeWayMerge.hpp"
#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

bool isPort(long long value) { return value >= 1 && value <= 65535; }

// A whole decimal number with an optional sign, taken only as a port (1...65535).
std::optional<int> portFromText(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !isPort(value)) return std::nullopt;
  return static_cast<int>(value);
}

bool present(const nlohmann::json& object, const char* name) {
  return object.contains(name) && !object[name].is_null();
}

// One entry of the file; none when any field has the wrong shape.
std::optional<Override> overrideFromJSON(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  Override value;
  if (present(json, "kind")) {
    if (!json["kind"].is_string()) return std::nullopt;
    value.kind = fromRaw<ServiceKind>(json["kind"].get<std::string>());
    if (!value.kind) return std::nullopt;
  }
  if (present(json, "command")) {
    if (!json["command"].is_string()) return std::nullopt;
    value.command = json["command"].get<std::string>();
  }
  if (present(json, "port")) {
    const auto& port = json["port"];
    if (!port.is_number_integer()) return std::nullopt;
    const bool inRange = port.is_number_unsigned() ? port.get<std::uint64_t>() - 1 < 65535
                                                   : isPort(port.get<std::int64_t>());
    if (!inRange) return std::nullopt;
    value.port = port.get<int>();
  }
  return value;
}

bool isUTF8(std::string_view text) { return lossyUTF8(text) == text; }

// JSON holds only UTF-8 text: a folder named in another encoding is keyed by its file URL, as the
// pins keep it. A command in another encoding keeps its entry in memory but not in the file, so
// it cannot stop every later write of the others.
bool fitsTheFile(const Override& value) { return !value.command || isUTF8(*value.command); }

nlohmann::ordered_json toJSON(const Override& value) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  if (value.kind) json["kind"] = rawValue(*value.kind);
  if (value.command) json["command"] = *value.command;
  if (value.port) json["port"] = *value.port;
  return json;
}

}  // namespace

std::optional<Override> Override::edited(std::string_view command, std::string_view port,
                                         std::string_view defaultCommand) {
  Override value;
  const auto typedCommand = trimmingWhitespace(command);
  if (!typedCommand.empty() && typedCommand != defaultCommand) value.command = std::string(typedCommand);
  value.port = portFromText(trimmingSpacesAndTabs(port));
  if (!value.command && !value.port) return std::nullopt;
  return value;
}

bool Override::isUnusablePort(std::string_view port) {
  const auto text = trimmingSpacesAndTabs(port);
  return !text.empty() && !portFromText(text);
}

OverrideStore::OverrideStore(std::filesystem::path fileURL, std::size_t cap)
    : fileURL_(std::move(fileURL)), file_(fileURL_, cap) {
  const auto bytes = file_.read();
  if (!bytes) return;
  bool whole = true;
  values_ = entriesIn(*bytes, whole).value_or(Entries());
  if (!whole) file_.markUnreadable();
  shared_ = values_;
}

// A bad entry costs only itself; the file keeps it, moved aside at the next write.
std::optional<OverrideStore::Entries> OverrideStore::entriesIn(const std::string& bytes, bool& whole) {
  const auto json = parsedMarkingBadValues(bytes);
  if (!json.is_object()) {
    whole = false;
    return std::nullopt;
  }
  Entries entries;
  for (const auto& [key, entry] : json.items()) {
    if (auto value = overrideFromJSON(entry)) entries.emplace(projectIDFromStored(key), std::move(*value));
    else whole = false;
  }
  return entries;
}

std::string OverrideStore::key(const std::filesystem::path& directory, ServiceKind kind) {
  std::error_code error;
  auto resolved = std::filesystem::canonical(directory, error);
  if (error) resolved = withoutTrailingSlash(directory);
  return resolved.string() + "|" + std::string(rawValue(kind));
}

std::optional<Override> OverrideStore::override(const std::string& path) const {
  std::lock_guard guard(lock_);
  const auto found = values_.find(path);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void OverrideStore::set(const std::optional<Override>& value, const std::string& path) {
  std::lock_guard writing(writeLock_);
  {
    std::lock_guard guard(lock_);
    if (value) values_.insert_or_assign(path, *value);
    else values_.erase(path);
    ++version_;
  }
  file_.write([this](const std::optional<std::string>* changed) { return contents(changed); });
}

// The table is copied, joined and written without the lock, which lookups take meanwhile: a
// join of a file another program filled takes seconds, and may run on the file's thread. A change
// made meanwhile stays over what the join made.
StoreFile::Contents OverrideStore::contents(const std::optional<std::string>* changed) {
  std::optional<Entries> theirs;
  bool whole = true;
  if (changed != nullptr && *changed) theirs = entriesIn(**changed, whole);
  // Their file goes aside whole. An entry it holds that could not be read counts as one they
  // left as it was, never as one they deleted.
  if (!whole) file_.markUnreadable();
  if (theirs && !whole) theirs->insert(shared_.begin(), shared_.end());
  auto [ours, version] = [&] {
    std::lock_guard guard(lock_);
    return std::pair(values_, version_);
  }();
  bool clashed = false;
  if (theirs) {
    auto joined = ThreeWayMerge::mergedByKey(shared_, ours, *theirs);
    clashed = joined.clashed;
    auto shown = joined.values;
    {
      std::lock_guard guard(lock_);
      if (version_ != version) shown = ThreeWayMerge::mergedByKey(ours, values_, shown).values;
      std::swap(values_, shown);
    }  // the table it replaced goes here, without the lock
    ours = std::move(joined.values);
  }
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // Appended, not looked up: an ordered object finds a key by going through all the others, and
  // another program may have left a hundred thousand. Each key is another folder's.
  auto& members = json.get_ref<nlohmann::ordered_json::object_t&>();
  members.reserve(ours.size());
  Entries written;
  for (const auto& [key, entry] : ours) {
    if (!fitsTheFile(entry)) {
      std::fprintf(stderr, "Brantic: %s keeps no override whose command is not UTF-8\n", fileURL_.c_str());
      continue;
    }
    members.emplace_back(storedProjectID(key), toJSON(entry));
    written.emplace_hint(written.end(), key, entry);
  }
  return {json.dump(), clashed, [this, written = std::move(written)] { shared_ = written; }};
}

}  // namespace quor
