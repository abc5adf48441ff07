/*
 * Turns navigation state into strings that can be compared: of() joins all its parts, while
 * modal() picks a single dialog by priority.
 */
#include "QuorUI/window/PageKey.hpp"

namespace quor::PageKey {
namespace {

std::string pageText(const AppPage& page) {
  switch (page.kind) {
    case AppPage::Kind::home: return "home";
    case AppPage::Kind::tasks: return "tasks";
    case AppPage::Kind::ai: return "ai";
    // The section or id is part of the text, so going from one project to another changes the key
    // though the kind stays the same.
    case AppPage::Kind::settings: return "settings(" + std::string(rawValue(page.section)) + ")";
    case AppPage::Kind::collection: return "collection(" + page.id + ")";
    case AppPage::Kind::project: return "project(" + page.id + ")";
    case AppPage::Kind::folder: return "folder(" + page.id + ")";
  }
  return "home";
}

}  // namespace

std::string of(const AppPage& page, ProjectFilter filter, bool showOnlyUncommitted) {
  return pageText(page) + "|" + std::string(rawValue(filter)) + "|" + (showOnlyUncommitted ? "true" : "false");
}

std::optional<std::string> modal(const std::optional<std::string>& setupProjectID,
                                 const std::optional<AppSheet>& sheet, const std::optional<std::string>& modalID) {
  // The first request present wins: with setup "p1" and modal "m2" both set, the key is
  // "setup-p1".
  if (setupProjectID) return "setup-" + *setupProjectID;
  if (sheet) return sheet->id();
  if (modalID) return "modal-" + *modalID;
  return std::nullopt;
}

}  // namespace quor::PageKey
