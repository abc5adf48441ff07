#include "QuorProcess/CrashedParts.hpp"

#include <algorithm>
#include <array>

#include "QuorProcess/FailureLine.hpp"
#include "QuorProcess/LineLabel.hpp"
#include "QuorProcess/PortParser.hpp"
#include "QuorProcess/ServiceLog.hpp"

namespace quor {
namespace {

// nodemon labels its own lines; they belong to the part it watches.
constexpr std::string_view nodemonLabel = "[nodemon] ";

// Each phrase a line that starts, ends or tells of a crash holds, for the look over a whole read.
constexpr auto tellingPhrases = std::to_array<std::string_view>(
    {"app crashed", "Failed running '", "exited with ", "restarting due to changes", "starting `", "Restarting '"});

// How far back the lines above a crash are looked through for its part's own: a part that
// crashed at once printed its cause just before, whatever its neighbours print meanwhile.
constexpr std::size_t causeReach = 1000;

enum class Said { nothing, crashed, runsAgain };

// A line read for a part: whose it is, by the labels before the watcher's own, and what it says.
struct PartLine {
  std::string part;
  std::string_view said;
};

PartLine partLine(std::string_view plain) {
  PartLine line{{}, plain};
  for (std::string_view label = LineLabel::leading(line.said); !label.empty() && label != nodemonLabel;
       label = LineLabel::leading(line.said)) {
    line.part += label;
    line.said.remove_prefix(label.size());
  }
  return line;
}

// A code other than 0 at the end of an exit's report: "127", "1.", "SIGKILL".
bool isFailingCode(std::string_view code) {
  if (code.ends_with('.')) code.remove_suffix(1);
  return !code.empty() && code != "0" && code.find(' ') == std::string_view::npos;
}

// concurrently's "npm run client exited with code 127"; npm-run-all's "ERROR: "client" exited
// with 1.".
bool saysCommandFailed(std::string_view said) {
  constexpr std::string_view concurrently = " exited with code ";
  if (const auto at = said.rfind(concurrently); at != std::string_view::npos && at > 0)
    return isFailingCode(said.substr(at + concurrently.size()));
  constexpr std::string_view runAll = "\" exited with ";
  if (!said.starts_with("ERROR: \"")) return false;
  const auto at = said.find(runAll);
  return at != std::string_view::npos && isFailingCode(said.substr(at + runAll.size()));
}

Said whatItSays(std::string_view said) {
  if (said.starts_with("[nodemon] app crashed") || said.starts_with("Failed running '") || saysCommandFailed(said))
    return Said::crashed;
  if (said.starts_with("[nodemon] restarting") || said.starts_with("[nodemon] starting `") ||
      said.starts_with("Restarting '"))
    return Said::runsAgain;
  return Said::nothing;
}

}  // namespace

bool CrashedParts::mayChange(std::string_view text) const {
  if (!crashes_.empty() && PortParser::mayHoldPort(text)) return true;
  return std::ranges::any_of(tellingPhrases,
                             [&](std::string_view phrase) { return text.find(phrase) != std::string_view::npos; });
}

void CrashedParts::read(const ServiceLog& log, std::size_t count) {
  const std::size_t first = log.size() - std::min(count, log.size());
  for (std::size_t at = first; at < log.size(); ++at) {
    const std::string plain = ServiceLog::plainText(log[at]);
    const PartLine line = partLine(plain);
    const auto held = std::ranges::find(crashes_, line.part, &std::pair<std::string, std::string>::first);
    switch (whatItSays(line.said)) {
      case Said::crashed: crashed(log, at, line.part); break;
      case Said::runsAgain:
        if (held != crashes_.end()) crashes_.erase(held);
        break;
      case Said::nothing:
        if (held != crashes_.end() && PortParser::announcedPort(plain)) crashes_.erase(held);
        break;
    }
  }
}

void CrashedParts::crashed(const ServiceLog& log, std::size_t at, const std::string& part) {
  std::vector<std::string> own;
  const std::size_t reach = at > causeReach ? at - causeReach : 0;
  for (std::size_t index = at; index-- > reach && own.size() < FailureLine::lookBack;) {
    std::string plain = ServiceLog::plainText(log[index]);
    const PartLine line = partLine(plain);
    if (line.part != part) continue;
    if (whatItSays(line.said) != Said::nothing) break;
    own.push_back(std::move(plain));
  }
  std::vector<std::string_view> oldestFirst(own.rbegin(), own.rend());
  std::string text = FailureLine::errorText(oldestFirst).value_or(ServiceLog::plainText(log[at]));
  std::erase_if(crashes_, [&](const auto& crash) { return crash.first == part; });
  crashes_.emplace_back(part, std::move(text));
}

std::optional<std::string> CrashedParts::text() const {
  if (crashes_.empty()) return std::nullopt;
  return crashes_.back().second;
}

}  // namespace quor
