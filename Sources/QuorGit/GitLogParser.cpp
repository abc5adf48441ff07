#include "QuorGit/GitLogParser.hpp"

#include <charconv>
#include <cmath>
#include <optional>

#include "QuorKit/TextCut.hpp"
#include "QuorKit/Timestamp.hpp"
#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

// The NUL-ended fields of the output; a last piece without its NUL is dropped.
std::vector<std::string_view> logFields(std::string_view output) {
  std::vector<std::string_view> result;
  for (auto end = output.find('\0'); end != std::string_view::npos; end = output.find('\0')) {
    result.push_back(output.substr(0, end));
    output.remove_prefix(end + 1);
  }
  return result;
}

bool isHash(std::string_view text) {
  return (text.size() == 40 || text.size() == 64) &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<double> seconds(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The clock holds about 292 years either side of 1970; a date past that is as unknown as a
// missing one, not the clock's end.
std::optional<std::chrono::system_clock::time_point> commitDate(std::string_view text) {
  const auto value = seconds(text);
  const double limit = std::chrono::duration<double>(std::chrono::system_clock::duration::max()).count();
  if (!value || std::abs(*value) >= limit) return std::nullopt;
  return systemTimePoint(*value);
}

}  // namespace

std::vector<CommitInfo> GitLogParser::parse(std::string_view output) {
  std::vector<CommitInfo> commits;
  const auto all = logFields(output);
  for (std::size_t at = 0; at + fieldsPerCommit <= all.size(); at += fieldsPerCommit) {
    // Between commits git may write a line feed; it is no part of the next id.
    const auto id = trimmingWhitespace(all[at]);
    if (!isHash(id)) continue;
    commits.push_back(
        CommitInfo{std::string(id), lossyUTF8(all[at + 1]), lossyUTF8(all[at + 2]), commitDate(all[at + 3])});
  }
  return commits;
}

}  // namespace quor
