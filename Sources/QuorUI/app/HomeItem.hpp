#pragma once
#include <string>
#include <variant>

#include "QuorCore/projects/Project.hpp"

namespace quor {

// One tile of the home grid: a project, or a collection node. Ids are folder paths, unique in
// one list.
struct HomeItem {
  std::variant<Project, ProjectNode> value;

  static HomeItem project(Project project) { return {std::move(project)}; }
  static HomeItem collection(ProjectNode node) { return {std::move(node)}; }

  bool isCollection() const { return std::holds_alternative<ProjectNode>(value); }
  const std::string& id() const {
    return isCollection() ? std::get<ProjectNode>(value).id : std::get<Project>(value).id;
  }
  const std::string& title() const {
    return isCollection() ? std::get<ProjectNode>(value).name : std::get<Project>(value).name;
  }

  bool operator==(const HomeItem&) const = default;
};

// What the home page shows in place of an empty grid: nothing was found, or the filters leave
// nothing.
enum class EmptyStateKind { noProjects, noResults };

// What left a page without results, so that its empty state names it and undoes just that: a
// search typed on one page stays on the others, where nothing else would say it is there.
struct NoResultsCause {
  std::string search;      // the search, trimmed; empty when there is none
  bool filters = false;    // the filter panel drops projects
  int hiddenBySearch = 0;  // the projects the page would list without the search

  bool operator==(const NoResultsCause&) const = default;
};

// Plural texts of cards and the collection page.
namespace HomeText {
// "1 app inside", else "<n> apps inside".
std::string appsInside(int count);
// "1 project", else "<n> projects".
std::string projectsIn(int count);
}  // namespace HomeText

}  // namespace quor
