#pragma once
#include <gtkmm.h>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/CardGrid.hpp"
#include "QuorUI/design/HeroBanner.hpp"

namespace quor {

// The page of a collection folder: a hero that names it, counts the projects below it and
// offers a terminal in its folder, then a card per child, apps and nested collections alike.
// The window's page chrome adds the breadcrumbs and the back button around it.
class CollectionView : public Gtk::ScrolledWindow {
 public:
  CollectionView(AppModel& model, ProjectNode node);
  ~CollectionView() override;

  // Where "Terminal here" leads: the collection's folder page, on its Terminal tab.
  void openTerminal();
  CardGrid& grid() { return grid_; }
  const std::string& subtitle() const { return subtitle_; }

 private:
  AppModel& model_;
  ProjectNode node_;
  std::string subtitle_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 24};
  HeroBanner hero_;
  CardGrid grid_;
};

}  // namespace quor
