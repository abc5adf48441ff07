#pragma once
#include <string>

namespace quor {

// The tab the add-project sheet opens on.
enum class AddProjectMode { newFolder, clone };

// A sheet over the main window: the add-project sheet in one of its modes, or the widgets guide.
struct AppSheet {
  enum class Kind { addProject, widgetsHowTo };
  Kind kind = Kind::widgetsHowTo;
  AddProjectMode mode = AddProjectMode::newFolder;  // addProject only

  static AppSheet addProject(AddProjectMode mode) { return {Kind::addProject, mode}; }
  static AppSheet widgetsHowTo() { return {Kind::widgetsHowTo, AddProjectMode::newFolder}; }

  // "add-newFolder", "add-clone" or "widgets".
  std::string id() const {
    if (kind == Kind::widgetsHowTo) return "widgets";
    return mode == AddProjectMode::clone ? "add-clone" : "add-newFolder";
  }

  bool operator==(const AppSheet& other) const {
    return kind == other.kind && (kind == Kind::widgetsHowTo || mode == other.mode);
  }
};

}  // namespace quor
