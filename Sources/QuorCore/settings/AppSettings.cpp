/*
 * Turns the user's preferences into settings.json text and back, and works out the values of a
 * first start. Reading goes from bytes to parsed JSON to fromJSON, where each value passes through
 * the convert overload for its field's type; a failure there throws for a required key and leaves
 * the default for an optional one. Writing runs the other way, through toJSON to compact text.
 * Both directions must agree on keys and stored forms: the scan folder is held as a path but
 * written as a file URL, and project ids change form on the way in and out.
 */
#include "QuorCore/settings/AppSettings.hpp"

#include <glib.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "QuorKit/FileURL.hpp"
#include "QuorKit/HomeFolder.hpp"
#include "QuorKit/JSONText.hpp"
#include "QuorKit/PasswordEntry.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorKit/Utf8.hpp"
#include "QuorCore/projects/Project.hpp"

namespace quor {
namespace {

using Json = nlohmann::json;

// Each convert() takes a JSON value into a field's type; false when the value is unusable.
bool convert(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool convert(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

// Takes the URL text that toJSON writes with fileURLString; text that yields no path is unusable.
bool convert(const Json& value, std::filesystem::path& out) {
  if (!value.is_string()) return false;
  auto path = pathFromURLString(value.get<std::string>());
  if (!path) return false;
  out = *path;
  return true;
}

// Enums are stored by their raw text, so a text outside the type's table, such as a theme "neon",
// is unusable. The constraint keeps this template away from the other field types.
template <class Enum>
  requires std::is_enum_v<Enum>
bool convert(const Json& value, Enum& out) {
  if (!value.is_string()) return false;
  auto item = fromRaw<Enum>(value.get<std::string>());
  if (!item) return false;
  out = *item;
  return true;
}

// One element that is no string makes the whole list unusable: ["a", 1] gives nothing, not "a".
// Items are gathered aside, so a failure leaves `out` untouched. Inserting at the end suits both
// containers: it appends to a vector and is only a position hint to a set, which drops duplicates.
template <class Strings>
bool convertStrings(const Json& value, Strings& out) {
  if (!value.is_array()) return false;
  Strings items;
  for (const auto& element : value) {
    if (!element.is_string()) return false;
    items.insert(items.end(), element.get<std::string>());
  }
  out = std::move(items);
  return true;
}

bool convert(const Json& value, std::vector<std::string>& out) { return convertStrings(value, out); }
bool convert(const Json& value, std::set<std::string>& out) { return convertStrings(value, out); }

// Both keys must be usable, and `out` is assigned only then, so no half-read run gets through. The
// id is still in its stored form here; fromJSON changes it afterwards.
bool convert(const Json& value, LastRun& out) {
  if (!value.is_object()) return false;
  LastRun run;
  auto projectID = value.find("projectID");
  auto action = value.find("action");
  if (projectID == value.end() || action == value.end() || !convert(*projectID, run.projectID) ||
      !convert(*action, run.action))
    return false;
  out = std::move(run);
  return true;
}

// An optional field takes a usable value; an unusable one leaves it as it was.
template <class T>
bool convert(const Json& value, std::optional<T>& out) {
  T item{};
  if (!convert(value, item)) return false;
  out = std::move(item);
  return true;
}

// A missing key and a wrong type end in the same exception, which names the key.
template <class T>
T readRequired(const Json& object, const char* key) {
  T value{};
  auto found = object.find(key);
  if (found == object.end() || !convert(*found, value))
    throw SettingsDecodingError(std::string("settings.json: unusable \"") + key + "\"");
  return value;
}

// A missing, null or unusable value leaves the field at its default, and costs nothing else.
template <class T>
void readOptional(const Json& object, const char* key, T& field) {
  auto found = object.find(key);
  // Converted into a temporary, so a failed conversion cannot disturb the default already in the
  // field.
  T value{};
  if (found != object.end() && convert(*found, value)) field = std::move(value);
}

// Works on its own copy of the list and keeps its order and length; toJSON applies the opposite
// change when writing.
std::vector<std::string> idsFromStored(std::vector<std::string> texts) {
  for (auto& text : texts) text = projectIDFromStored(text);
  return texts;
}

// The full name of the password database: the first comma field of the GECOS entry.
std::string fullUserName() {
  auto entry = PasswordEntry::current();
  if (!entry) return {};
  std::string_view gecos = entry->gecos;
  // Without a comma, find gives npos and the whole entry is taken; "Ada B,Room 1" gives "Ada B".
  return lossyUTF8(gecos.substr(0, gecos.find(',')));
}

// Unicode white space; GLib leaves out the vertical tab and NEXT LINE.
bool isWhiteSpace(gunichar c) { return g_unichar_isspace(c) || c == 0x0B || c == 0x85; }

}  // namespace

AppSettings::AppSettings(std::string displayName, std::filesystem::path scanRoot, bool showDockIcon,
                         std::vector<std::string> pinnedProjectIDs)
    : displayName(std::move(displayName)),
      scanRoot(std::move(scanRoot)),
      showDockIcon(showDockIcon),
      pinnedProjectIDs(std::move(pinnedProjectIDs)) {}

AppSettings AppSettings::defaults() {
  return AppSettings(firstName(fullUserName()), documentsFolder() / "Tolvane", true, {});
}

std::string AppSettings::firstName(std::string_view fullName) {
  // For "  Ada B", start is 2, the rest is "Ada B" and the result "Ada". Only the space separates
  // words here, so a tab stays inside the word, unlike in initials.
  const auto start = fullName.find_first_not_of(' ');
  if (start == std::string_view::npos) return "there";
  const auto rest = fullName.substr(start);
  return std::string(rest.substr(0, rest.find(' ')));
}

std::string AppSettings::initials(std::string_view name) {
  // GLib's stepping functions below need valid UTF-8, so the name is converted before the walk.
  const std::string text = lossyUTF8(name);
  const char* position = text.c_str();
  const char* const end = position + text.size();
  std::string letters;
  int taken = 0;
  bool inWord = false;
  // Each change from white space to a word adds one character, and the walk stops after the
  // second: "ada b c" collects "ab" and returns "AB".
  while (position < end && taken < 2) {
    const char* next = g_utf8_next_char(position);
    if (isWhiteSpace(g_utf8_get_char(position))) {
      inWord = false;
    } else if (!inWord) {
      // A user-perceived character: a letter with its marks, an emoji with its joiners.
      const std::string first = prefixCharacters(std::string_view(position, static_cast<std::size_t>(end - position)), 1);
      letters += first;
      next = position + first.size();
      ++taken;
      inWord = true;
    }
    position = next;
  }
  if (letters.empty()) return "?";
  // GLib allocates the upper-cased text, so it is copied and then released with g_free. It can be
  // longer than the input: "ß" becomes "SS".
  gchar* upper = g_utf8_strup(letters.c_str(), static_cast<gssize>(letters.size()));
  std::string result = upper;
  g_free(upper);
  return result;
}

std::filesystem::path AppSettings::realHome() { return realHomeFolder(); }

std::filesystem::path AppSettings::supportDirectory() { return supportFolder(); }

nlohmann::ordered_json AppSettings::toJSON() const {
  // The ordered type keeps keys in the order they are assigned, so that order is the file's order.
  nlohmann::ordered_json json;
  json["displayName"] = displayName;
  json["scanRoot"] = fileURLString(scanRoot);
  json["showDockIcon"] = showDockIcon;
  std::vector<std::string> pins;
  pins.reserve(pinnedProjectIDs.size());
  for (const auto& id : pinnedProjectIDs) pins.push_back(storedProjectID(id));
  json["pinnedProjectIDs"] = pins;
  json["appearance"] = rawValue(appearance);
  json["theme"] = rawValue(theme);
  json["viewMode"] = rawValue(viewMode);
  json["dismissedCTAs"] = dismissedCTAs;
  if (avatarColorHex) json["avatarColorHex"] = *avatarColorHex;
  if (avatarPhotoPath) json["avatarPhotoPath"] = *avatarPhotoPath;
  // The JSON library reads a list of pairs that each start with text as an object, which gives the
  // two keys that the LastRun conversion looks for.
  if (lastRun) json["lastRun"] = {{"projectID", storedProjectID(lastRun->projectID)}, {"action", lastRun->action}};
  json["defaultBranch"] = defaultBranch;
  json["defaultPullStrategy"] = rawValue(defaultPullStrategy);
  json["widgetsConfirmed"] = widgetsConfirmed;
  json["onboardingCompleted"] = onboardingCompleted;
  json["notificationsEnabled"] = notificationsEnabled;
  json["notifyReady"] = notifyReady;
  json["notifyCrash"] = notifyCrash;
  json["notifyAdded"] = notifyAdded;
  json["notifyOnlyInBackground"] = notifyOnlyInBackground;
  json["notifyAgents"] = notifyAgents;
  json["defaultAgent"] = rawValue(defaultAgent);
  json["agentAutonomy"] = rawValue(agentAutonomy);
  json["customAgentCommand"] = customAgentCommand;
  json["quickPanelShortcutEnabled"] = quickPanelShortcutEnabled;
  return json;
}

std::string AppSettings::encoded() const { return compactJSON(toJSON()); }

AppSettings AppSettings::fromJSON(const nlohmann::json& json) {
  if (!json.is_object()) throw SettingsDecodingError("settings.json: not a JSON object");
  // The language leaves the order of evaluating these arguments open, so with several bad keys the
  // exception may name any one of them.
  AppSettings settings(readRequired<std::string>(json, "displayName"),
                       readRequired<std::filesystem::path>(json, "scanRoot"),
                       readRequired<bool>(json, "showDockIcon"),
                       idsFromStored(readRequired<std::vector<std::string>>(json, "pinnedProjectIDs")));
  // The lambda hides the template of the same name, so the call inside it must be qualified to
  // reach the template.
  const auto readOptional = [&](const char* key, auto& field) { ::quor::readOptional(json, key, field); };
  // A new field needs a line here, one in toJSON under the same key and one in
  // SettingsStore::merged. A key spelled differently on the two sides raises no error: the field
  // just comes back at its default.
  readOptional("appearance", settings.appearance);
  readOptional("theme", settings.theme);
  readOptional("viewMode", settings.viewMode);
  readOptional("dismissedCTAs", settings.dismissedCTAs);
  readOptional("avatarColorHex", settings.avatarColorHex);
  readOptional("avatarPhotoPath", settings.avatarPhotoPath);
  readOptional("lastRun", settings.lastRun);
  readOptional("defaultBranch", settings.defaultBranch);
  readOptional("defaultPullStrategy", settings.defaultPullStrategy);
  readOptional("widgetsConfirmed", settings.widgetsConfirmed);
  readOptional("onboardingCompleted", settings.onboardingCompleted);
  readOptional("notificationsEnabled", settings.notificationsEnabled);
  readOptional("notifyReady", settings.notifyReady);
  readOptional("notifyCrash", settings.notifyCrash);
  readOptional("notifyAdded", settings.notifyAdded);
  readOptional("notifyOnlyInBackground", settings.notifyOnlyInBackground);
  readOptional("notifyAgents", settings.notifyAgents);
  readOptional("defaultAgent", settings.defaultAgent);
  readOptional("agentAutonomy", settings.agentAutonomy);
  readOptional("customAgentCommand", settings.customAgentCommand);
  readOptional("quickPanelShortcutEnabled", settings.quickPanelShortcutEnabled);
  // Only now is the id put into the form held in memory, because the conversion of a LastRun
  // copies it as plain text.
  if (settings.lastRun) settings.lastRun->projectID = projectIDFromStored(settings.lastRun->projectID);
  return settings;
}

AppSettings AppSettings::decoded(std::string_view bytes) { return fromJSON(parsedMarkingBadValues(bytes)); }

}  // namespace quor
