#pragma once
#include <gtkmm.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/CardGrid.hpp"
#include "QuorUI/browser/ServiceStatusList.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// The Overview tab of a project or folder page. A project shows its live services, a card per
// service target with a terminal into that folder, and the apps found inside it; a plain
// folder explains why nothing can run there.
class DetailOverview : public Gtk::Box {
 public:
  DetailOverview(AppModel& model, std::optional<Project> project, std::filesystem::path folder);

  // The children of the project's node in the tree: the apps and collections inside it.
  static std::vector<ProjectNode> nested(const AppModel& model, const std::optional<Project>& project);

  std::size_t targetCards() const { return targetCards_.size(); }
  bool showsAppsInside() const { return appsSection_.get_visible(); }
  CardGrid* appsGrid() { return appsGrid_.get(); }
  Gtk::Button* targetTerminalButton(std::size_t card);

 private:
  void buildProject(const Project& project);
  void buildFolder();
  void syncNested();

  AppModel& model_;
  Gtk::Box* column_;  // a managed child of the view, which outlives the members below
  std::optional<Project> project_;
  std::filesystem::path folder_;
  std::unique_ptr<ServiceStatusList> status_;
  std::vector<Gtk::Widget*> targetCards_;
  std::vector<Gtk::Button*> terminals_;
  std::vector<Badge*> kindBadges_;
  Gtk::Box appsSection_{Gtk::Orientation::VERTICAL, 22};
  std::unique_ptr<CardGrid> appsGrid_;
  ThemeFollower theme_;
};

}  // namespace quor
