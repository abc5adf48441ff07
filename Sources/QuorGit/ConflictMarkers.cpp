#include "QuorGit/ConflictMarkers.hpp"

#include "QuorKit/BoundedFile.hpp"

namespace quor::ConflictMarkers {
namespace {

constexpr std::size_t markerSize = 7;
// A conflicted file larger than this is no text a person fixes by hand in an editor.
constexpr std::size_t conflictedFileCap = 64 * BoundedFile::mebibyte;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

bool isMarkerLine(std::string_view line) {
  if (line.size() < markerSize) return false;
  const char first = line.front();
  if (first != '<' && first != '|' && first != '=' && first != '>') return false;
  if (line.substr(0, markerSize).find_first_not_of(first) != std::string_view::npos) return false;
  return line.size() == markerSize || isSpace(line[markerSize]);
}

bool holds(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    const auto end = text.find('\n', start);
    const auto line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (isMarkerLine(line)) return true;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return false;
}

bool fileHolds(const std::filesystem::path& path) {
  const auto file = BoundedFile::read(path, conflictedFileCap);
  return file.wasRead() && holds(file.bytes);
}

}  // namespace quor::ConflictMarkers
