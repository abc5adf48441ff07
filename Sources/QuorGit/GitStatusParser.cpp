#include "QuorGit/GitStatusParser.hpp"

#include <charconv>
#include <optional>

#include "QuorKit/TextCut.hpp"
#include "QuorKit/Utf8.hpp"

namespace quor {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// An ordinary, unmerged or renamed entry: the record split at single spaces, at most `splits`
// times (the last field keeps its spaces); letters from the second field, path from the last.
// Read in place: a status may hold hundreds of thousands of entries.
std::optional<FileChange> entry(std::string_view record, int splits) {
  std::string_view letters;
  int split = 0;
  for (; split < splits; ++split) {
    const auto space = record.find(' ');
    if (space == std::string_view::npos) break;
    if (split == 1) letters = record.substr(0, space);
    record.remove_prefix(space + 1);
  }
  if (split == 0) return std::nullopt;
  if (split == 1) letters = record;
  if (letters.size() < 2) return std::nullopt;
  return FileChange{std::string(record), letters[0], letters[1], std::nullopt};
}

// "+3" or "-1" without its sign; empty or not a number gives 0.
int count(std::string_view piece) {
  piece.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  return error == std::errc() && end == piece.data() + piece.size() ? value : 0;
}

void readAheadBehind(std::string_view rest, RepoStatus& status) {
  const auto pieces = nonEmptyPieces(rest, ' ');
  if (pieces.size() != 2) return;
  status.ahead = count(pieces[0]);
  status.behind = count(pieces[1]);
}

// A "# branch." header.
void readHeader(std::string_view record, RepoStatus& status) {
  if (startsWith(record, "# branch.oid")) {
    status.hasCommits = !record.ends_with("(initial)");
  } else if (startsWith(record, "# branch.head ")) {
    const auto head = record.substr(14);
    if (head == "(detached)") status.isDetached = true;
    else status.branch = lossyUTF8(head);
  } else if (startsWith(record, "# branch.upstream ")) {
    status.upstream = lossyUTF8(record.substr(18));
  } else if (startsWith(record, "# branch.ab ")) {
    readAheadBehind(record.substr(12), status);
  }
}

}  // namespace

RepoStatus GitStatusParser::parse(std::string_view output) {
  RepoStatus status;
  const auto records = nonEmptyPieces(output, '\0');
  status.changes.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto record = records[i];
    // A record's kind is its first letter, then a space: "#" for a header, else an entry's.
    const char kind = record.size() >= 2 && record[1] == ' ' ? record[0] : '\0';
    switch (kind) {
      case '#':
        readHeader(record, status);
        break;
      case '?':
        status.changes.push_back(FileChange{std::string(record.substr(2)), '?', '?', std::nullopt});
        break;
      case '1':
        if (auto change = entry(record, 8)) status.changes.push_back(std::move(*change));
        break;
      case 'u':
        if (auto change = entry(record, 10)) status.changes.push_back(std::move(*change));
        break;
      case '2': {
        auto change = entry(record, 9);
        // The next record is the path before the rename: never parsed as a record of its own.
        if (++i < records.size() && change) change->originalPath = std::string(records[i]);
        if (change) status.changes.push_back(std::move(*change));
        break;
      }
      default:
        break;
    }
  }
  return status;
}

}  // namespace quor
