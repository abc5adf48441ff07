/*
 * Trims text into a string of its own and splits text into views that need the source kept alive.
 */
#include "QuorGit/GitText.hpp"

#include "QuorCore/TextCut.hpp"

namespace quor::GitText {

std::string trimmed(std::string_view text) { return std::string(trimmingWhitespace(text)); }

std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t stop = text.find(separator, start);
    if (stop == std::string_view::npos) stop = text.size();
    if (stop > start) pieces.push_back(text.substr(start, stop - start));
    // After the last piece this lands past the end and stops the loop.
    start = stop + 1;
  }
  return pieces;
}

}  // namespace quor::GitText
