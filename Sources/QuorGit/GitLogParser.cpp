#include "QuorGit/GitLogParser.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

std::vector<std::string_view> unitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto stop = line.find('\x1f');
    fields.push_back(line.substr(0, stop));
    if (stop == std::string_view::npos) return fields;
    line.remove_prefix(stop + 1);
  }
}

std::optional<double> seconds(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

std::vector<CommitInfo> GitLogParser::parse(std::string_view output) {
  std::vector<CommitInfo> commits;
  for (const auto& line : nonEmptyPieces(output, '\n')) {
    const auto fields = unitFields(line);
    if (fields.size() != 4) continue;
    const auto date = seconds(fields[3]);
    if (!date) continue;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(*date));
    commits.push_back(CommitInfo{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                                 std::chrono::system_clock::time_point(sinceEpoch)});
  }
  return commits;
}

}  // namespace quor
