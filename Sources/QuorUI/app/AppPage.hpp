#pragma once
#include <string>
#include <utility>

#include "QuorUI/app/SettingsSection.hpp"

namespace quor {

// The page the main window shows. `collection` and `project` carry the id of a scanned node
// (its folder path); `folder` carries any absolute folder path. Equal when the case and the
// payload are equal; never persisted.
struct AppPage {
  enum class Kind { home, tasks, ai, settings, collection, project, folder };
  Kind kind = Kind::home;
  SettingsSection section = SettingsSection::profile;  // settings only
  std::string id;                                      // collection, project: node id; folder: path

  static AppPage home() { return {}; }
  static AppPage tasks() { return {Kind::tasks, {}, {}}; }
  static AppPage ai() { return {Kind::ai, {}, {}}; }
  static AppPage settings(SettingsSection section) { return {Kind::settings, section, {}}; }
  static AppPage collection(std::string id) { return {Kind::collection, {}, std::move(id)}; }
  static AppPage project(std::string id) { return {Kind::project, {}, std::move(id)}; }
  static AppPage folder(std::string path) { return {Kind::folder, {}, std::move(path)}; }

  bool operator==(const AppPage& other) const {
    if (kind != other.kind) return false;
    if (kind == Kind::settings) return section == other.section;
    return id == other.id;
  }
};

}  // namespace quor
