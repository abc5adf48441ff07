#pragma once
#include <gtkmm.h>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/CardRows.hpp"
#include "QuorUI/design/HeroBanner.hpp"

namespace quor {

// The page of a collection folder: a hero that names it, counts the projects below it and
// offers a terminal in its folder, then a card per child, apps and nested collections alike,
// made only as they scroll into view. The window's page chrome adds the breadcrumbs and the
// back button around it.
class CollectionView : public Gtk::Box {
 public:
  CollectionView(AppModel& model, ProjectNode node);

  // Where "Terminal here" leads: the collection's folder page, on its Terminal tab.
  void openTerminal();
  CardRows& rows() { return rows_; }
  const std::string& subtitle() const { return subtitle_; }

 private:
  AppModel& model_;
  ProjectNode node_;
  // The children that have a card: an app node without a project has none.
  std::vector<ProjectNode> carded_;
  std::string subtitle_;
  // Outlives the rows that show it.
  HeroBanner hero_;
  CardRows rows_;
};

}  // namespace quor
