/*
 * Holds back the bytes after the last break until more arrive, so a line, or a character, cut
 * between two chunks is decoded whole.
 */
#include "QuorGit/GitLineSplitter.hpp"

#include "QuorKit/Utf8.hpp"

namespace quor {

std::vector<std::string> GitLineSplitter::split(std::string_view bytes) {
  pending_.append(bytes);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // CR LF leaves an empty piece between the two, which is skipped.
  for (std::size_t stop; (stop = pending_.find_first_of("\r\n", start)) != std::string::npos; start = stop + 1)
    if (stop > start) lines.push_back(lossyUTF8(std::string_view(pending_).substr(start, stop - start)));
  pending_.erase(0, start);
  return lines;
}

std::optional<std::string> GitLineSplitter::rest() {
  if (pending_.empty()) return std::nullopt;
  auto line = lossyUTF8(pending_);
  pending_.clear();
  return line;
}

}  // namespace quor
