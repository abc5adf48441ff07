#include "QuorCore/agents/ClaudeStreamParser.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "QuorKit/FileURL.hpp"
#include "QuorKit/JSONText.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentCommandBuilder.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"

namespace quor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t detailLength = 80;

// A member of the expected type, else none: a value of another type counts as missing.
std::optional<std::string> stringMember(const json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

const json& objectMember(const json& object, const char* key) {
  static const json empty = json::object();
  auto found = object.find(key);
  return found != object.end() && found->is_object() ? *found : empty;
}

// As a file manager names a path's last component: trailing slashes do not count.
std::string lastPathComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return "/";
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Whether `path` names something in `project`: the agent works there, so a relative path starts
// there. What counts is where the path really leads, its links resolved, as the agent's read or
// write goes: "<project>/escape/shadow" with `escape` a link to /etc is /etc/shadow. The project
// may be named through a link itself. Without a project, everything is.
bool isInside(std::string_view path, const fs::path& project) {
  if (project.empty()) return true;
  const auto realOrAsWritten = [](const fs::path& written) {
    // A path the system cannot follow (a name too long, a folder it may not enter) leads
    // nowhere through a link either: it stands as written.
    std::error_code error;
    fs::path real = fs::weakly_canonical(written, error);
    return error ? written.lexically_normal() : real;
  };
  const fs::path base = withoutTrailingSlash(project).lexically_normal();
  const fs::path given(path);
  const auto relative = realOrAsWritten(given.is_absolute() ? given : base / given).lexically_relative(realOrAsWritten(base));
  return !relative.empty() && *relative.begin() != "..";
}

// A file of the project is known by its name; one elsewhere (/etc/passwd) only by its whole path.
std::string toolDetail(const json& input, const fs::path& project) {
  for (const char* key : {"file_path", "path"})
    if (auto value = stringMember(input, key)) return isInside(*value, project) ? lastPathComponent(*value) : *value;
  for (const char* key : {"command", "pattern", "url", "description", "query"})
    if (auto value = stringMember(input, key)) return prefixCharacters(*value, detailLength);
  return {};
}

std::optional<AgentEvent> contentEvent(const json& item, const fs::path& project) {
  const auto type = stringMember(item, "type");
  if (type == "text") {
    const std::string text(trimmingWhitespace(stringMember(item, "text").value_or("")));
    if (text.empty()) return std::nullopt;
    return AgentEvent::text(text);
  }
  if (type == "tool_use")
    return AgentEvent::tool(stringMember(item, "name").value_or("Tool"), toolDetail(objectMember(item, "input"), project));
  return std::nullopt;
}

std::vector<AgentEvent> assistantEvents(const json& line, const fs::path& project) {
  std::vector<AgentEvent> events;
  const json& message = objectMember(line, "message");
  auto content = message.find("content");
  // Content that is not an array of objects (one stray item is enough) counts as empty.
  if (content == message.end() || !content->is_array() ||
      !std::all_of(content->begin(), content->end(), [](const json& item) { return item.is_object(); }))
    return events;
  for (const auto& item : *content)
    if (auto event = contentEvent(item, project)) events.push_back(std::move(*event));
  return events;
}

// A price is never below nothing, and a run costs cents, seldom dollars: a negative sum, or one
// of a million dollars or more (a faulty or hostile stream, a number too large for a double), is
// no cost at all, never shown in hundreds of digits.
constexpr double implausibleCost = 1e6;
bool isPlausibleCost(double usd) { return usd >= 0 && usd < implausibleCost; }

AgentEvent resultEvent(const json& line) {
  auto isError = line.find("is_error");
  const bool failed = isError != line.end() && isError->is_boolean() && isError->get<bool>();
  const auto subtype = stringMember(line, "subtype").value_or("");
  std::string summary(trimmingWhitespace(stringMember(line, "result").value_or("")));
  if (summary.empty()) summary = subtype;
  std::optional<double> cost;
  auto total = line.find("total_cost_usd");
  if (total != line.end() && total->is_number() && isPlausibleCost(total->get<double>())) cost = total->get<double>();
  return AgentEvent::result(!failed && subtype == "success", std::move(summary), cost);
}

// A line of the stream, which claude writes as one JSON object per line starting with its first
// key; a program's stray output, even an object a script printed ("{ code: 'ENOENT' }"), does
// not start so.
bool looksLikeStreamLine(std::string_view line) {
  constexpr std::string_view jsonSpace = " \t\r\n";
  const auto first = line.find_first_not_of(jsonSpace);
  if (first == std::string_view::npos || line[first] != '{') return false;
  const auto second = line.find_first_not_of(jsonSpace, first + 1);
  return second != std::string_view::npos && line[second] == '"';
}

std::string unreadableLineText() {
  return std::string(displayName(AgentKind::claude)) + " printed a line that could not be read.";
}

// Only a line in braces can hold an object. Any other (a line cut at its cap, stray output) is
// text without a parse, which would read it whole and copy it into its error first.
bool mayBeObject(std::string_view line) {
  constexpr std::string_view jsonSpace = " \t\r\n";
  const auto first = line.find_first_not_of(jsonSpace);
  return first != std::string_view::npos && line[first] == '{' && line[line.find_last_not_of(jsonSpace)] == '}';
}

}  // namespace

ClaudeStreamParser::Line ClaudeStreamParser::read(std::string_view rawLine, const fs::path& project) {
  const std::string_view line = trimmingSpacesAndTabs(rawLine);
  Line result;
  if (line.empty()) return result;
  const json parsed = mayBeObject(line) ? parsedAllowingHugeNumbers(line) : json();
  // An id of another form (one that reads as an option) is never resumed: it is dropped here.
  if (parsed.is_object())
    if (auto id = stringMember(parsed, "session_id"); id && AgentCommandBuilder::isSessionID(*id)) result.sessionID = id;
  if (!parsed.is_object()) {
    // A line of the stream cut short or garbled says nothing readable: its raw JSON would only
    // fill a step, so the step says that a line was lost.
    result.events.push_back(AgentEvent::text(looksLikeStreamLine(line) ? unreadableLineText() : std::string(line)));
    return result;
  }
  // An object of a type not read here, or of none, gives no steps.
  const auto type = stringMember(parsed, "type");
  if (type == "assistant") result.events = assistantEvents(parsed, project);
  else if (type == "result") result.events.push_back(resultEvent(parsed));
  return result;
}

}  // namespace quor
