#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "QuorKit/Uuid.hpp"
#include "QuorUI/app/AppPage.hpp"

namespace quor {

// A transient message shown inline on the AI page and in the general settings section when it
// is raised while they show (`isShownInPlace`, `MessageInPlace`), and as a toast over any other
// page, done once the toast goes: a page opened later never shows it. Each message gets a
// fresh id, so two messages with the same text are told apart.
struct StatusMessage {
  std::string id;
  std::string text;
  bool isError = false;

  static StatusMessage make(std::string text, bool isError) { return {Uuid::random(), std::move(text), isError}; }
  // What a store that could not write its file says: what is lost, and why.
  static std::string unsaved(const std::string& what, const std::string& reason) {
    return "Couldn't save your " + what + ": " + reason + ". Changes last only until Brantic quits.";
  }
  // What a store says once it has set aside a file it could not read whole: what it holds and
  // where the file is now, as the user can find it.
  static std::string setAside(const std::string& what, const std::filesystem::path& aside);
  // What a store says once another program changed the same things as it in its file: that
  // its own are kept, and where the other program's file is now.
  static std::string keptBeside(const std::string& what, const std::filesystem::path& kept);
  // A store's file that was not read whole at start, still where it was.
  struct UnreadFile {
    std::string what;
    std::filesystem::path file;
  };
  // What the window says at start of every such file in one text (it shows one message at a
  // time): what each holds, where it is, and that it is kept.
  static std::string unread(const std::vector<UnreadFile>& files);
  bool operator==(const StatusMessage&) const = default;

  static bool isShownInPlace(const AppPage& page) {
    return page.kind == AppPage::Kind::ai ||
           (page.kind == AppPage::Kind::settings && page.section == SettingsSection::general);
  }
};

}  // namespace quor
