/*
 * Builds the longer texts about trouble with a store's file. Each function takes the name of what
 * the file holds and its path, quotes the path through one shared helper and returns a plain
 * string; giving it an id and an error flag is left to `make`.
 */
#include "QuorUI/app/StatusMessage.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor {
namespace {

// "a", "a and b", "a, b and c".
std::string listedWithAnd(const std::vector<std::string>& parts) {
  std::string text;
  // The first place is tested before the last, so a lone part gets no " and ". Three parts get "",
  // ", " and " and " in turn.
  for (std::size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

std::string inCurlyQuotes(const std::filesystem::path& path) { return "“" + shownText(path.string()) + "”"; }

}  // namespace

std::string StatusMessage::setAside(const std::string& what, const std::filesystem::path& aside) {
  return "Couldn't read all of your " + what + ". Their file was set aside as " + inCurlyQuotes(aside) + ".";
}

std::string StatusMessage::keptBeside(const std::string& what, const std::filesystem::path& kept) {
  return "Your " + what + " were also changed by another program, in the same places. Yours are kept; the other version is saved as " +
         inCurlyQuotes(kept) + ".";
}

std::string StatusMessage::unread(const std::vector<UnreadFile>& files) {
  std::vector<std::string> whats, places;
  for (const auto& [what, file] : files) {
    whats.push_back(what);
    places.push_back(inCurlyQuotes(file));
  }
  // With one file the new name is spelled out from the file name alone, without its folder:
  // /x/tasks.json gives “tasks.json.unreadable-<time>”. An empty list would take the plural
  // wording.
  const std::string kept = files.size() == 1
                               ? "The file is kept: the next save renames it " +
                                     inCurlyQuotes(files[0].file.filename().string() + ".unreadable-<time>") + "."
                               : "The files are kept: the next save renames each “<name>.unreadable-<time>”.";
  return "Couldn't read all of your " + listedWithAnd(whats) + " in " + listedWithAnd(places) + ". " + kept;
}

}  // namespace quor
